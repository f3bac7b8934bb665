// The format of a picture file by its first bytes, whatever it is called.
#include "platform/gdi/codec/image.h"

namespace gdi::codec {
namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> magic) {
  // Checked first because the loop below indexes bytes without a bound of its own.
  if (bytes.size() < magic.size()) return false;
  std::size_t i = 0;
  for (std::uint8_t m : magic) {
    if (bytes[i++] != m) return false;
  }
  return true;
}

}  // namespace

Format Sniff(std::span<const std::uint8_t> bytes) {
  if (StartsWith(bytes, {'B', 'M'})) return Format::Bmp;
  // Reserved 0, type 1 (icon), then a non-zero image count.
  if (StartsWith(bytes, {0, 0, 1, 0}) && bytes.size() >= 6 && (bytes[4] | bytes[5]) != 0) {
    // Either count byte may be the non-zero one: 256 images are stored as 0, 1.
    return Format::Ico;
  }
  if (StartsWith(bytes, {'G', 'I', 'F', '8', '7', 'a'}) ||
      StartsWith(bytes, {'G', 'I', 'F', '8', '9', 'a'})) {
    return Format::Gif;
  }
  // FF D8 starts the image; the third FF begins the marker that must follow it.
  if (StartsWith(bytes, {0xFF, 0xD8, 0xFF})) return Format::Jpeg;
  return Format::Unknown;
}

Decoded DecodeAny(std::span<const std::uint8_t> bytes, const Limits& limits) {
  switch (Sniff(bytes)) {
    case Format::Bmp: return DecodeBmp(bytes, limits);
    case Format::Ico: return DecodeIco(bytes, limits);
    case Format::Gif: return DecodeGif(bytes, limits);
    case Format::Jpeg: return DecodeJpeg(bytes, limits);
    // Naming Unknown instead of using a default lets a compiler warn when a new Format has no
    // reader here.
    case Format::Unknown: break;
  }
  return DecodeError{"not a picture in a known format (BMP, ICO, GIF or JPEG)"};
}

}  // namespace gdi::codec
