// Icon files: a directory of images, each a bitmap without its file header
// (twice as tall: the colour rows, then a 1-bit AND mask) or a PNG stream.
// The largest image is taken, then the deepest.
#include <string>

#include "platform/gdi/codec/bmp_dib.h"

namespace gdi::codec {
namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;

DecodeError Error(const std::string& what) { return DecodeError{"ICO: " + what}; }

bool IsPng(Bytes image) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (image.size() < sizeof kSignature) return false;
  for (std::size_t i = 0; i < sizeof kSignature; ++i) {
    if (image[i] != kSignature[i]) return false;
  }
  return true;
}

struct Candidate {
  Bytes data;
  DibInfo info;  // with the height of the colour rows, half the stored one
};

bool Better(const DibInfo& a, const DibInfo& b) {
  const auto areaA = std::int64_t{a.width} * a.height;
  const auto areaB = std::int64_t{b.width} * b.height;
  if (areaA != areaB) return areaA > areaB;
  return a.bitsPerPixel > b.bitsPerPixel;
}

// Where the mask bit is set the pixel is transparent.
void ApplyAndMask(Bytes mask, const DibInfo& info, Image& image) {
  const std::uint64_t stride = DibStride(info.width, 1);
  const auto width = static_cast<std::size_t>(info.width);
  for (std::int32_t r = 0; r < info.height; ++r) {
    const std::int32_t y = info.topDown ? r : info.height - 1 - r;
    const std::uint8_t* bits = mask.data() + static_cast<std::size_t>(r) * stride;
    std::uint32_t* row = image.pixels.data() + static_cast<std::size_t>(y) * width;
    for (std::size_t x = 0; x < width; ++x) {
      const bool clear = ((bits[x / 8] >> (7 - x % 8)) & 1) != 0;
      row[x] = (row[x] & 0x00FFFFFFu) | (clear ? 0u : 0xFF000000u);
    }
  }
  image.hasAlpha = true;
}

}  // namespace

Decoded DecodeIco(std::span<const std::uint8_t> bytes, const Limits& limits) {
  if (bytes.size() < kDirectorySize) return Error("the file is too short");
  if (ReadU16(bytes, 0) != 0 || ReadU16(bytes, 2) != 1) return Error("not an icon file");
  const std::size_t count = ReadU16(bytes, 4);
  if (count == 0) return Error("the icon holds no images");
  if (!Fits(bytes, kDirectorySize, count * kEntrySize)) return Error("the directory is truncated");

  // Each entry is judged by its own bitmap header; entries that cannot be
  // read are passed over in favour of those that can.
  std::optional<Candidate> best;
  std::optional<DecodeError> firstError;
  bool sawPng = false;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = kDirectorySize + i * kEntrySize;
    const std::uint32_t size = ReadU32(bytes, entry + 8);
    const std::uint32_t offset = ReadU32(bytes, entry + 12);
    if (!Fits(bytes, offset, size)) {
      if (!firstError) firstError = Error("an image lies outside the file");
      continue;
    }
    const Bytes data = bytes.subspan(offset, size);
    if (IsPng(data)) {
      sawPng = true;
      continue;
    }
    auto parsed = ParseDibInfo(data, 0, std::nullopt);
    if (auto* error = std::get_if<DecodeError>(&parsed)) {
      if (!firstError) firstError = Error(error->message);
      continue;
    }
    DibInfo info = std::move(std::get<DibInfo>(parsed));
    info.height /= 2;
    if (info.height == 0) {
      if (!firstError) firstError = Error("an image has no rows");
      continue;
    }
    if (info.encoding == DibEncoding::Rle8 || info.encoding == DibEncoding::Rle4) {
      if (!firstError) firstError = Error("compressed icon images are not supported");
      continue;
    }
    if (!best || Better(info, best->info)) best = Candidate{data, std::move(info)};
  }
  if (!best) {
    if (sawPng) return Error("PNG-compressed icon images are not supported");
    return *firstError;
  }

  DibInfo& info = best->info;
  // In icons the fourth byte of a 32-bit pixel is alpha.
  const bool alphaChannel = info.bitsPerPixel == 32 && info.encoding == DibEncoding::Rgb;
  if (alphaChannel) info.fields = BitFields{{16, 8}, {8, 8}, {0, 8}, {24, 8}, true};
  Decoded decoded = DecodeDibPixels(best->data, info, info.headerEnd, limits);
  auto* image = std::get_if<Image>(&decoded);
  if (!image) {
    return Error(std::get<DecodeError>(decoded).message);
  }
  if (alphaChannel) {
    for (std::uint32_t p : image->pixels) {
      if ((p >> 24) != 0) return decoded;  // a real alpha channel: the mask is redundant
    }
  }
  const std::uint64_t colourBytes = DibStride(info.width, info.bitsPerPixel) *
                                    static_cast<std::uint64_t>(info.height);
  const std::uint64_t maskBytes = DibStride(info.width, 1) * static_cast<std::uint64_t>(info.height);
  const std::size_t maskAt = info.headerEnd + static_cast<std::size_t>(colourBytes);
  if (Fits(best->data, maskAt, maskBytes)) {
    ApplyAndMask(best->data.subspan(maskAt), info, *image);
  } else {
    // Without a mask the image is opaque.
    for (std::uint32_t& p : image->pixels) p &= 0x00FFFFFFu;
    image->hasAlpha = false;
  }
  return decoded;
}

}  // namespace gdi::codec
