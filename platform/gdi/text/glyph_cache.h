#pragma once
// Rasterised glyphs by face, size, rendering mode and character, kept in a
// cache bounded by the bytes they hold. Needs EngineMutex().
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/text/font.h"

namespace gdi::text {

struct Glyph {
  std::int32_t left = 0;     // bitmap's left edge from the pen position
  std::int32_t top = 0;      // bitmap's top row above the baseline
  std::int32_t width = 0;
  std::int32_t rows = 0;
  std::int32_t advance = 0;  // whole pixels
  std::vector<std::uint8_t> coverage;  // width x rows, 0 to 255; monochrome uses 0 and 255
};

// The glyph of a character in a font with a face; valid until the next call.
const Glyph& GetGlyph(const Font& font, char32_t character);

std::size_t CachedGlyphCount();
std::size_t CachedGlyphBytes();

}  // namespace gdi::text
