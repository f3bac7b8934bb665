#pragma once
// One rasterised glyph: its coverage bytes and, for the glyphs of a
// monochrome font, the same pixels as a mask of bits that the solid paths
// draw from. Free of FreeType, so that tests can make glyphs of their own.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gdi::text {

struct Glyph {
  std::int32_t left = 0;     // bitmap's left edge from the pen position
  std::int32_t top = 0;      // bitmap's top row above the baseline
  std::int32_t width = 0;
  std::int32_t rows = 0;
  std::int32_t advance = 0;  // whole pixels
  std::vector<std::uint8_t> coverage;  // width x rows, 0 to 255; monochrome uses 0 and 255
  // Monochrome fonts only (empty otherwise, and for a glyph without
  // pixels): one bit a pixel, set where the coverage is 128 or more, lowest
  // bit leftmost, in rows of maskStride bytes (the bits past the width
  // zero), then one zero byte, so that the sixteen bits from any byte of a
  // row on can be read at once.
  std::vector<std::uint8_t> mask;
  std::int32_t maskStride = 0;
};

// Fills glyph.mask and glyph.maskStride from glyph.coverage.
void AddSolidMask(Glyph& glyph);

// What a glyph costs in the cache: the bytes it holds.
inline std::size_t GlyphBytes(const Glyph& glyph) { return glyph.coverage.size() + glyph.mask.size(); }

}  // namespace gdi::text
