#pragma once
// Rasterised glyphs by face, size, rendering mode and character, kept in a
// cache bounded by the bytes they hold. Needs EngineMutex().
#include <cstddef>
#include <cstdint>

#include "platform/gdi/text/font.h"
#include "platform/gdi/text/glyph.h"

namespace gdi::text {

// The glyph of a character in a font with a face; valid until the next call.
const Glyph& GetGlyph(const Font& font, char32_t character);

std::size_t CachedGlyphCount();
std::size_t CachedGlyphBytes();

}  // namespace gdi::text
