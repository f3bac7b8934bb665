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

std::optional<DecodeError> DecodeRle(Bytes bytes, std::size_t pixelsAt, const DibInfo& info, std::uint32_t* pixels,
                                     const ReadBytes& read) {
  const bool four = info.encoding == DibEncoding::Rle4;
  const std::int64_t width = info.width;
  const std::int64_t height = info.height;
  std::int64_t x = 0;
  std::int64_t y = 0;  // counted from the bottom row
  std::size_t at = pixelsAt;

  // The `count` bytes at `at`, which the caller has checked lie in the
  // file; through `read`, a window of a stretch is copied at a time. A
  // record is at most 258 bytes, far less than a stretch.
  const std::uint8_t* window = nullptr;
  std::size_t windowFrom = 0, windowTo = 0;
  const auto take = [&](std::size_t count) -> const std::uint8_t* {
    if (!read) return bytes.data() + at;
    if (at < windowFrom || at + count > windowTo) {
      windowFrom = at;
      windowTo = std::min(bytes.size(), at + kReadStretch);
      window = read(windowFrom, windowTo);
    }
    return window + (at - windowFrom);
  };

  // Pixel k of a run; in RLE4 the two halves of each byte alternate.
  auto put = [&](std::int64_t count, auto colourOf) {
    const std::int64_t visible = std::clamp<std::int64_t>(width - x, 0, count);
    std::uint32_t* row = pixels + (height - 1 - y) * width;
    for (std::int64_t k = 0; k < visible; ++k) row[x + k] = info.palette[colourOf(k)];
    x += count;
  };

  while (y < height) {
    if (!Fits(bytes, at, 2)) return DecodeError{"BMP: the compressed pixel data is truncated"};
    const std::uint8_t* pair = take(2);
    const std::uint8_t count = pair[0];
    const std::uint8_t value = pair[1];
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
        break;
      case 1:  // end of bitmap
        return std::nullopt;
      case 2: {  // delta
        if (!Fits(bytes, at, 2)) return DecodeError{"BMP: the compressed pixel data is truncated"};
        const std::uint8_t* delta = take(2);
        x += delta[0];
        y += delta[1];
        at += 2;
        break;
      }
      default: {  // pixels stored as they are
        const std::size_t stored = four ? (value + 1u) / 2 : value;
        const std::size_t padded = stored + stored % 2;
        if (!Fits(bytes, at, padded)) {
          return DecodeError{"BMP: the compressed pixel data is truncated"};
        }
        const std::uint8_t* run = take(padded);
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
