#pragma once
// Ternary raster operations over rows of pixels. The operation's low byte
// of its high word is the truth table: bit (P << 2 | S << 1 | D) of it is the
// result for pattern bit P, source bit S and destination bit D, applied to
// every bit of the 24 colour bits independently.
#include <cstddef>
#include <cstdint>

namespace gdi::detail {

constexpr std::uint8_t RopCode(std::uint32_t rop) { return static_cast<std::uint8_t>((rop >> 16) & 0xFF); }
constexpr bool RopUsesSource(std::uint8_t code) { return ((code >> 2) ^ code) & 0x33; }

// One pixel: the general formula, for tests and odd codes.
constexpr std::uint32_t ApplyRop(std::uint8_t code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  std::uint32_t result = 0;
  for (unsigned minterm = 0; minterm < 8; ++minterm) {
    if (!((code >> minterm) & 1)) continue;
    result |= ((minterm & 4) ? p : ~p) & ((minterm & 2) ? s : ~s) & ((minterm & 1) ? d : ~d);
  }
  return result & 0xFFFFFFu;
}

// dest[i] = rop(pattern, source[i], dest[i]) for i < count, on `rows` rows:
// row r starts at dest + r * destStride and source + r * sourceStride
// (strides in pixels; a negative source stride reads rows upwards). source
// may be null when the code does not use it, and never overlaps dest.
void RopRows(std::uint8_t code, std::uint32_t* dest, std::ptrdiff_t destStride, const std::uint32_t* source,
             std::ptrdiff_t sourceStride, std::uint32_t pattern, std::int32_t count, std::int32_t rows);
inline void RopRow(std::uint8_t code, std::uint32_t* dest, const std::uint32_t* source, std::uint32_t pattern,
                   std::int32_t count) {
  RopRows(code, dest, 0, source, 0, pattern, count, 1);
}

}  // namespace gdi::detail
