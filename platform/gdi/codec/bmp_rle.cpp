// Run-length encoded rows. The stream is pairs of bytes: a count and a
// colour repeat a run; a zero count starts an escape: 0 end of row,
// 1 end of bitmap, 2 delta (move right and up by the next two bytes),
// 3..255 that many pixels stored as they are, padded to an even byte count.
// Rows are stored bottom-up. Pixels the stream never writes (after an early
// end of row or bitmap, or jumped over by a delta) keep palette entry 0, as a
// zeroed bitmap would show them. Runs that pass the right edge are clipped.
#include <algorithm>

#include "platform/gdi/codec/bmp_dib.h"

namespace gdi::codec {

std::optional<DecodeError> DecodeRle(Bytes data, const DibInfo& info, std::uint32_t* pixels,
                                     const ReadProgress& progress) {
  const bool four = info.encoding == DibEncoding::Rle4;
  const std::int64_t width = info.width;
  const std::int64_t height = info.height;
  std::int64_t x = 0;
  std::int64_t y = 0;  // counted from the bottom row
  std::size_t at = 0;

  // Pixel k of a run; in RLE4 the two halves of each byte alternate.
  auto put = [&](std::int64_t count, auto colourOf) {
    const std::int64_t visible = std::clamp<std::int64_t>(width - x, 0, count);
    std::uint32_t* row = pixels + (height - 1 - y) * width;
    for (std::int64_t k = 0; k < visible; ++k) row[x + k] = info.palette[colourOf(k)];
    x += count;
  };

  while (y < height) {
    if (!Fits(data, at, 2)) return DecodeError{"BMP: the compressed pixel data is truncated"};
    const std::uint8_t count = data[at];
    const std::uint8_t value = data[at + 1];
    at += 2;
    if (count > 0) {
      put(count, [&](std::int64_t k) -> std::uint8_t {
        if (!four) return value;
        return static_cast<std::uint8_t>(k % 2 == 0 ? value >> 4 : value & 0x0F);
      });
      continue;
    }
    switch (value) {
      case 0:  // end of row
        x = 0;
        ++y;
        if (progress) progress(at);
        break;
      case 1:  // end of bitmap
        return std::nullopt;
      case 2:  // delta
        if (!Fits(data, at, 2)) return DecodeError{"BMP: the compressed pixel data is truncated"};
        x += data[at];
        y += data[at + 1];
        at += 2;
        break;
      default: {  // pixels stored as they are
        const std::size_t bytes = four ? (value + 1u) / 2 : value;
        const std::size_t padded = bytes + bytes % 2;
        if (!Fits(data, at, padded)) {
          return DecodeError{"BMP: the compressed pixel data is truncated"};
        }
        const std::uint8_t* run = data.data() + at;
        put(value, [&](std::int64_t k) -> std::uint8_t {
          if (!four) return run[k];
          const std::uint8_t b = run[k / 2];
          return static_cast<std::uint8_t>(k % 2 == 0 ? b >> 4 : b & 0x0F);
        });
        at += padded;
        break;
      }
    }
  }
  return std::nullopt;
}

}  // namespace gdi::codec
