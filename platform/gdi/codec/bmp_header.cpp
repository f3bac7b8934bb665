/*
 * Turns the header in front of a bitmap's pixels into a DibInfo, or into an error that says what
 * is wrong. ParseDibInfo sorts the header by its size, reads the dimensions and depth, and lets
 * ReadEncoding match the compression with the depth. For bit fields it then gathers the colour
 * masks and has ReadMasks turn them into channels; for depths up to 8 bits it loads the palette.
 * The headerEnd it leaves is where DecodeIco looks for the pixels, while DecodeBmpInto goes by the
 * offset in the file header.
 */
#include <algorithm>
#include <limits>
#include <string>

#include "platform/gdi/codec/bmp_dib.h"

namespace gdi::codec {
namespace {

// The header families, told apart by their size.
enum class HeaderKind {
  Core,     // 12 bytes, 16-bit sizes, 3-byte palette entries (OS/2 1.x)
  Windows,  // 40, 52, 56, 108 or 124 bytes
  Os2v2,    // any other size from 16 to 64 bytes; missing fields read as 0
};

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;  // Huffman 1D in OS/2 2.x headers
constexpr std::uint32_t kJpeg = 4;       // RLE24 in OS/2 2.x headers
constexpr std::uint32_t kPng = 5;
// Differs from kBitFields in that a fourth mask, for alpha, is read when the masks follow the
// header.
constexpr std::uint32_t kAlphaBitFields = 6;

DecodeError Error(const std::string& what) { return DecodeError{"BMP: " + what}; }

// The exact sizes must be matched before the range: 40, 52 and 56 also lie between 16 and 64 but
// are Windows headers, while 64 falls through to Os2v2.
std::optional<HeaderKind> KindOfSize(std::uint32_t size) {
  switch (size) {
    case 12: return HeaderKind::Core;
    case 40:
    case 52:
    case 56:
    case 108:
    case 124: return HeaderKind::Windows;
    default: break;
  }
  if (size >= 16 && size <= 64) return HeaderKind::Os2v2;
  return std::nullopt;
}

// DecodeIndexRow relies on this list: its depths up to 8 divide a byte evenly, so no palette index
// straddles two bytes, as a 3-bit one would.
bool ValidUncompressedDepth(std::uint16_t bpp) {
  switch (bpp) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: return true;
    default: return false;
  }
}

// Returns nullopt on success and sets encoding only then. The header kind matters because the
// values 3 and 4 name different compressions in the two families.
std::optional<DecodeError> ReadEncoding(std::uint32_t compression, HeaderKind kind,
                                        std::uint16_t bpp, DibEncoding& encoding) {
  const std::string depth = std::to_string(bpp) + " bits per pixel";
  switch (compression) {
    case kRgb:
      if (!ValidUncompressedDepth(bpp)) return Error("unsupported depth of " + depth);
      encoding = DibEncoding::Rgb;
      return std::nullopt;
    case kRle8:
      if (bpp != 8) return Error("RLE8 compression with " + depth);
      encoding = DibEncoding::Rle8;
      return std::nullopt;
    case kRle4:
      if (bpp != 4) return Error("RLE4 compression with " + depth);
      encoding = DibEncoding::Rle4;
      return std::nullopt;
    case kBitFields:
    case kAlphaBitFields:
      if (kind == HeaderKind::Os2v2 && compression == kBitFields) {
        return Error("Huffman-compressed bitmaps are not supported");
      }
      if (bpp != 16 && bpp != 32) return Error("bit field masks with " + depth);
      encoding = DibEncoding::BitFields;
      return std::nullopt;
    case kJpeg:
      if (kind == HeaderKind::Os2v2) return Error("RLE24-compressed bitmaps are not supported");
      return Error("bitmaps holding a JPEG picture are not supported");
    case kPng: return Error("bitmaps holding a PNG picture are not supported");
    default: return Error("unknown compression " + std::to_string(compression));
  }
}

std::optional<DecodeError> ReadMasks(std::uint32_t red, std::uint32_t green, std::uint32_t blue,
                                     std::uint32_t alpha, std::uint16_t bpp, BitFields& fields) {
  const std::uint32_t all = red | green | blue | alpha;
  // For 16-bit pixels a red mask of 0xF800 passes, while 0x1F0000 leaves 0x1F after the shift and
  // is refused.
  if (bpp == 16 && (all >> 16) != 0) return Error("a colour mask lies outside the 16-bit pixel");
  const auto r = ChannelOfMask(red);
  const auto g = ChannelOfMask(green);
  const auto b = ChannelOfMask(blue);
  const auto a = ChannelOfMask(alpha);
  if (!r || !g || !b || !a) return Error("a colour mask is not one run of bits");
  // Alpha counts as present only when its mask is non-zero, so a bitmap with three masks, whose
  // fourth stayed 0, gets none.
  fields = BitFields{*r, *g, *b, *a, alpha != 0};
  return std::nullopt;
}

}  // namespace

std::variant<DibInfo, DecodeError> ParseDibInfo(Bytes bytes, std::size_t at,
                                                std::optional<std::size_t> pixelsAt) {
  if (!Fits(bytes, at, 4)) return Error("the file ends before the bitmap header");
  const std::uint32_t size = ReadU32(bytes, at);
  const auto kind = KindOfSize(size);
  if (!kind) return Error("unsupported bitmap header size " + std::to_string(size));
  // With the whole header known to be present, the fixed reads below stay inside it: they end at
  // byte 12 for Core and at byte 16 for the others, the smallest size of each.
  if (!Fits(bytes, at, size)) return Error("the file ends inside the bitmap header");
  // Fields past the end of a short OS/2 2.x header read as 0.
  auto field = [&](std::size_t offset) -> std::uint32_t {
    // In a 16-byte header field(16) is 0, which is kRgb, and field(32) is 0, which asks for a full
    // palette.
    return offset + 4 <= size ? ReadU32(bytes, at + offset) : 0;
  };

  DibInfo info;
  // 64 bits wide, so that negating a stored height of -2147483648 below does not overflow.
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint16_t planes = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t colorsUsed = 0;
  if (*kind == HeaderKind::Core) {
    width = ReadU16(bytes, at + 4);
    height = ReadU16(bytes, at + 6);
    planes = ReadU16(bytes, at + 8);
    info.bitsPerPixel = ReadU16(bytes, at + 10);
  } else {
    width = ReadS32(bytes, at + 4);
    height = ReadS32(bytes, at + 8);
    planes = ReadU16(bytes, at + 12);
    info.bitsPerPixel = ReadU16(bytes, at + 14);
    compression = field(16);
    colorsUsed = field(32);
  }
  if (planes != 1) return Error("the bitmap has " + std::to_string(planes) + " planes, not 1");
  if (width <= 0) return Error("bad width " + std::to_string(width));
  if (height == 0) return Error("the height is 0");
  info.topDown = height < 0;
  height = info.topDown ? -height : height;
  // INT32_MIN has no positive counterpart; no limit would allow it anyway.
  if (height > std::numeric_limits<std::int32_t>::max()) return Error("bad height");
  info.width = static_cast<std::int32_t>(width);
  info.height = static_cast<std::int32_t>(height);

  if (auto error = ReadEncoding(compression, *kind, info.bitsPerPixel, info.encoding)) {
    return *error;
  }
  const bool rle = info.encoding == DibEncoding::Rle8 || info.encoding == DibEncoding::Rle4;
  // DecodeRle places its rows from the bottom up without looking at topDown.
  if (rle && info.topDown) return Error("a compressed bitmap cannot be stored top-down");

  std::size_t paletteAt = at + size;
  if (info.encoding == DibEncoding::BitFields) {
    std::uint32_t masks[4] = {};
    // A 52-byte header ends after the blue mask, so field(52) gives 0 for alpha; from 56 bytes on
    // the alpha mask is read.
    if (*kind == HeaderKind::Windows && size >= 52) {
      // Version 2 headers and later hold the masks themselves.
      for (std::size_t i = 0; i < 4; ++i) masks[i] = field(40 + 4 * i);
    } else {
      const std::size_t count = compression == kAlphaBitFields ? 4 : 3;
      if (!Fits(bytes, paletteAt, 4 * count)) return Error("the file ends inside the colour masks");
      for (std::size_t i = 0; i < count; ++i) masks[i] = ReadU32(bytes, paletteAt + 4 * i);
      // The masks sit between the header and whatever comes next, so the palette or pixel position
      // moves on by 12 or 16 bytes.
      paletteAt += 4 * count;
    }
    if (auto error = ReadMasks(masks[0], masks[1], masks[2], masks[3], info.bitsPerPixel,
                               info.fields)) {
      return *error;
    }
  } else if (info.bitsPerPixel == 16) {
    // Five bits for each colour, red highest: 0x7C00 is pure red, and the top bit is ignored.
    info.fields = BitFields{{10, 5}, {5, 5}, {0, 5}, {}, false};
  } else if (info.bitsPerPixel == 32) {
    info.fields = BitFields{{16, 8}, {8, 8}, {0, 8}, {}, false};
  }

  if (pixelsAt && *pixelsAt < paletteAt) {
    return Error("the pixel data offset points into the header");
  }
  info.headerEnd = paletteAt;
  if (info.bitsPerPixel > 8) return info;  // a colour table here is only a display hint

  // The table holds colorsUsed entries (all 2^bpp when 0), never more than
  // the pixels can index, and no more than fit before the pixel rows.
  const std::size_t full = std::size_t{1} << info.bitsPerPixel;
  const std::size_t entrySize = *kind == HeaderKind::Core ? 3 : 4;
  std::size_t count = colorsUsed == 0 ? full : std::min<std::size_t>(colorsUsed, full);
  const std::size_t end = std::min(pixelsAt.value_or(bytes.size()), bytes.size());
  // With a 40-byte header in a file, the table starts at 54. If the pixels start at 310 and
  // colorsUsed is 0 at 8 bits, the 256 entries are cut to (310 - 54) / 4 = 64.
  count = std::min(count, end > paletteAt ? (end - paletteAt) / entrySize : 0);
  if (count == 0) return Error("the colour table is missing");
  // Sized for every index the depth can express, since the row decoders look colours up without a
  // bounds check. Entries the file does not supply stay black.
  info.palette.assign(full, 0);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t e = paletteAt + i * entrySize;
    // Entries are stored blue, green, red; a fourth byte, where there is one, is skipped.
    info.palette[i] = (std::uint32_t{bytes[e + 2]} << 16) | (std::uint32_t{bytes[e + 1]} << 8) |
                      bytes[e];
  }
  info.headerEnd = paletteAt + count * entrySize;
  return info;
}

}  // namespace gdi::codec
