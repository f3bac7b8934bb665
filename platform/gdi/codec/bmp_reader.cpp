#include "platform/gdi/codec/bmp_dib.h"
#include "platform/gdi/codec/image_limits.h"

namespace gdi::codec {
namespace {

constexpr std::size_t kFileHeaderSize = 14;

// One stored row of palette indexes, 1, 2, 4 or 8 bits each, high bits first.
void DecodeIndexRow(const std::uint8_t* row, const DibInfo& info, std::uint32_t* out) {
  const std::uint32_t bpp = info.bitsPerPixel;
  const std::uint32_t mask = (1u << bpp) - 1;
  for (std::int32_t x = 0; x < info.width; ++x) {
    const auto bit = static_cast<std::uint64_t>(x) * bpp;
    const std::uint32_t shift = 8 - bpp - static_cast<std::uint32_t>(bit % 8);
    out[x] = info.palette[(row[bit / 8] >> shift) & mask];
  }
}

void DecodeRow(const std::uint8_t* row, const DibInfo& info, std::uint32_t* out) {
  switch (info.bitsPerPixel) {
    case 16:
      for (std::int32_t x = 0; x < info.width; ++x, row += 2) {
        out[x] = info.fields.Convert(static_cast<std::uint32_t>(row[0] | (row[1] << 8)));
      }
      break;
    case 24:
      for (std::int32_t x = 0; x < info.width; ++x, row += 3) {
        out[x] = (std::uint32_t{row[2]} << 16) | (std::uint32_t{row[1]} << 8) | row[0];
      }
      break;
    case 32:
      for (std::int32_t x = 0; x < info.width; ++x, row += 4) {
        out[x] = info.fields.Convert(std::uint32_t{row[0]} | (std::uint32_t{row[1]} << 8) |
                                     (std::uint32_t{row[2]} << 16) |
                                     (std::uint32_t{row[3]} << 24));
      }
      break;
    default: DecodeIndexRow(row, info, out); break;
  }
}

}  // namespace

Decoded DecodeDibPixels(Bytes bytes, const DibInfo& info, std::size_t pixelsAt,
                        const Limits& limits) {
  if (auto error = CheckImageSize("BMP", info.width, info.height, limits)) return *error;
  const bool rle = info.encoding == DibEncoding::Rle8 || info.encoding == DibEncoding::Rle4;
  if (rle) {
    if (pixelsAt >= bytes.size()) return DecodeError{"BMP: the pixel data is missing"};
    Image image = NewImage(info.width, info.height, info.bitsPerPixel, info.palette[0]);
    if (auto error = DecodeRle(bytes.subspan(pixelsAt), info, image)) return *error;
    return image;
  }

  const std::uint64_t stride = DibStride(info.width, info.bitsPerPixel);
  // Checked before allocating, so a small file cannot claim a huge picture.
  if (!Fits(bytes, pixelsAt, stride * static_cast<std::uint64_t>(info.height))) {
    return DecodeError{"BMP: the pixel data is truncated"};
  }
  Image image = NewImage(info.width, info.height, info.bitsPerPixel);
  image.hasAlpha = info.bitsPerPixel > 8 && info.fields.hasAlpha;
  const auto width = static_cast<std::size_t>(info.width);
  for (std::int32_t r = 0; r < info.height; ++r) {
    const std::int32_t y = info.topDown ? r : info.height - 1 - r;
    DecodeRow(bytes.data() + pixelsAt + static_cast<std::size_t>(r) * stride, info,
              image.pixels.data() + static_cast<std::size_t>(y) * width);
  }
  return image;
}

Decoded DecodeBmp(std::span<const std::uint8_t> bytes, const Limits& limits) {
  if (bytes.size() < kFileHeaderSize) return DecodeError{"BMP: the file is too short"};
  if (bytes[0] != 'B' || bytes[1] != 'M') return DecodeError{"BMP: no 'BM' signature"};
  // The file size and reserved fields are often wrong in files that are
  // otherwise sound, so only the pixel data offset is used.
  const std::size_t pixelsAt = ReadU32(bytes, 10);
  auto parsed = ParseDibInfo(bytes, kFileHeaderSize, pixelsAt);
  if (auto* error = std::get_if<DecodeError>(&parsed)) return *error;
  return DecodeDibPixels(bytes, std::get<DibInfo>(parsed), pixelsAt, limits);
}

}  // namespace gdi::codec
