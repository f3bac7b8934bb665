#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/gdi/codec/bmp_dib.h"
#include "platform/gdi/codec/image_limits.h"
#include "platform/gdi/row_bands.h"
#include "platform/gdi/wide_vectors.h"

namespace gdi::codec {
namespace {

constexpr std::size_t kFileHeaderSize = 14;

// One stored row of palette indexes, 1, 2, 4 or 8 bits each, high bits first.
void DecodeIndexRow(const std::uint8_t* row, const DibInfo& info, std::uint32_t* out) {
  const std::uint32_t bpp = info.bitsPerPixel;
  const std::uint32_t mask = (1u << bpp) - 1;
  for (std::int32_t x = 0; x < info.width; ++x) {
    // 64 bits, because x times the depth can pass 32 bits in a very wide row.
    const auto bit = static_cast<std::uint64_t>(x) * bpp;
    // At 4 bits, pixel 2 starts at bit 8 and is shifted by 4, the high half of byte 1; pixel 3
    // starts at bit 12 and is shifted by 0, the low half.
    const std::uint32_t shift = 8 - bpp - static_cast<std::uint32_t>(bit % 8);
    out[x] = info.palette[(row[bit / 8] >> shift) & mask];
  }
}

// Pictures at least this large are written past the caches: they are far
// larger than the caches, and a store that first fetches what it replaces
// doubles the memory traffic.
constexpr std::int64_t kStreamFrom = std::int64_t{1} << 20;

#if defined(__x86_64__)
// 24-bit pixels eight at a time: each half of a 256-bit vector takes twelve
// bytes, four pixels, into four 32-bit lanes with the top byte cleared. A
// step reads sixteen bytes from each half's start, so the last pixels of
// the row are left to the loop after it; returns how many it did.
__attribute__((target("avx2"))) inline __m256i Spread24(const std::uint8_t* at) {
  const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                          0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 12));
  return _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1), spread);
}

__attribute__((target("avx2"))) std::int32_t DecodeRow24Wide(const std::uint8_t* row, std::int32_t width,
                                                              std::uint32_t* out, bool stream) {
  const auto at = [row](std::int32_t x) { return row + 3 * static_cast<std::size_t>(x); };
  std::int32_t x = 0;
  if (stream && reinterpret_cast<std::uintptr_t>(out) % 32 == 0) {
    for (; x + 10 <= width; x += 8) _mm256_stream_si256(reinterpret_cast<__m256i*>(out + x), Spread24(at(x)));
    _mm_sfence();
  } else {
    for (; x + 10 <= width; x += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), Spread24(at(x)));
  }
  return x;
}
#endif

void DecodeRow(const std::uint8_t* row, const DibInfo& info, std::uint32_t* out) {
  switch (info.bitsPerPixel) {
    case 16:
      for (std::int32_t x = 0; x < info.width; ++x, row += 2) {
        out[x] = info.fields.Convert(static_cast<std::uint32_t>(row[0] | (row[1] << 8)));
      }
      break;
    case 24: {
      std::int32_t x = 0;
#if defined(__x86_64__)
      if (detail::HasWideVectors()) {
        x = DecodeRow24Wide(row, info.width, out, std::int64_t{info.width} * info.height >= kStreamFrom);
        row += 3 * static_cast<std::size_t>(x);
      }
#endif
      if constexpr (std::endian::native == std::endian::little) {
        // Blue, green, red and the next pixel's blue in one load, that last
        // byte masked off; the row's last pixel by bytes, as the data may
        // end with it.
        for (; x + 1 < info.width; ++x, row += 3) {
          std::uint32_t word;
          std::memcpy(&word, row, sizeof word);
          out[x] = word & 0xFFFFFFu;
        }
      }
      for (; x < info.width; ++x, row += 3) {
        out[x] = (std::uint32_t{row[2]} << 16) | (std::uint32_t{row[1]} << 8) | row[0];
      }
      break;
    }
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

// A fresh image for what `decode` puts through its target.
template <typename Decode>
Decoded IntoImage(Decode decode) {
  Image image;
  // Allocation waits until the decoder calls back with a shape, which it does after its checks.
  // The pointer stays valid during decoding because nothing resizes the image meanwhile.
  const PixelTarget target = [&](const ImageShape& shape) {
    image = NewImage(shape.width, shape.height, shape.bitsPerPixel);
    image.hasAlpha = shape.hasAlpha;
    return image.pixels.data();
  };
  if (auto error = decode(target)) return *error;
  return image;
}

}  // namespace

std::optional<DecodeError> DecodeDibPixelsInto(Bytes bytes, const DibInfo& info, std::size_t pixelsAt,
                                               const Limits& limits, const PixelTarget& target,
                                               const ReadBytes& read) {
  if (auto error = CheckImageSize("BMP", info.width, info.height, limits)) return *error;
  const bool rle = info.encoding == DibEncoding::Rle8 || info.encoding == DibEncoding::Rle4;
  const std::uint64_t stride = DibStride(info.width, info.bitsPerPixel);
  // Checked before allocating, so a small file cannot claim a huge picture.
  if (rle && pixelsAt >= bytes.size()) return DecodeError{"BMP: the pixel data is missing"};
  if (!rle && !Fits(bytes, pixelsAt, stride * static_cast<std::uint64_t>(info.height))) {
    return DecodeError{"BMP: the pixel data is truncated"};
  }
  const ImageShape shape{info.width, info.height, info.bitsPerPixel,
                         !rle && info.bitsPerPixel > 8 && info.fields.hasAlpha};
  std::uint32_t* pixels = target(shape);
  if (!pixels) return DecodeError{"BMP: no memory for the picture"};
  const auto width = static_cast<std::size_t>(info.width);
  if (rle) {
    std::fill_n(pixels, width * static_cast<std::size_t>(info.height), info.palette[0]);
    return DecodeRle(bytes, pixelsAt, info, pixels, read);
  }
  // The stored rows in file order, whichever way up they are, a stretch of
  // whole rows at a time; a large picture in bands side by side, since one
  // core cannot pull megabytes of file and pixels through memory as fast.
  const auto rowsPerStretch = static_cast<std::int32_t>(
      std::clamp<std::uint64_t>(kReadStretch / stride, 1, static_cast<std::uint64_t>(info.height)));
  const auto rowAt = [&](std::int32_t r) { return pixelsAt + static_cast<std::size_t>(r) * stride; };
  detail::RunInBands(info.height, info.width, [&](std::int32_t begin, std::int32_t end) {
    for (std::int32_t first = begin; first < end; first += rowsPerStretch) {
      const std::int32_t last = std::min(end, first + rowsPerStretch);
      const std::uint8_t* rows = read ? read(rowAt(first), rowAt(last)) : bytes.data() + rowAt(first);
      for (std::int32_t r = first; r < last; ++r) {
        const std::int32_t y = info.topDown ? r : info.height - 1 - r;
        DecodeRow(rows + (rowAt(r) - rowAt(first)), info, pixels + static_cast<std::size_t>(y) * width);
      }
    }
  });
  return std::nullopt;
}

Decoded DecodeDibPixels(Bytes bytes, const DibInfo& info, std::size_t pixelsAt, const Limits& limits) {
  return IntoImage([&](const PixelTarget& target) { return DecodeDibPixelsInto(bytes, info, pixelsAt, limits, target); });
}

std::optional<DecodeError> DecodeBmpInto(std::span<const std::uint8_t> bytes, const PixelTarget& target,
                                         const Limits& limits, const ReadBytes& read) {
  if (bytes.size() < kFileHeaderSize) return DecodeError{"BMP: the file is too short"};
  if (bytes[0] != 'B' || bytes[1] != 'M') return DecodeError{"BMP: no 'BM' signature"};
  // The file size and reserved fields are often wrong in files that are
  // otherwise sound, so only the pixel data offset is used.
  const std::size_t pixelsAt = ReadU32(bytes, 10);
  auto parsed = ParseDibInfo(bytes, kFileHeaderSize, pixelsAt);
  if (auto* error = std::get_if<DecodeError>(&parsed)) return *error;
  return DecodeDibPixelsInto(bytes, std::get<DibInfo>(parsed), pixelsAt, limits, target, read);
}

Decoded DecodeBmp(std::span<const std::uint8_t> bytes, const Limits& limits) {
  return IntoImage([&](const PixelTarget& target) { return DecodeBmpInto(bytes, target, limits); });
}

}  // namespace gdi::codec
