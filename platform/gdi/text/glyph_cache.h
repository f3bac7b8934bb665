#pragma once
// Rasterised glyphs by face, size, rendering mode and character, kept in a
// cache bounded by the bytes they hold. Needs EngineMutex().
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/gdi/text/font.h"
#include "platform/gdi/text/glyph.h"

namespace gdi::text {

namespace detail {

// A glyph's cache key: face id (18 bits), mode (1), size (24) and character (21).
inline std::uint64_t GlyphKeyOfFont(const Font& font) {
  return (static_cast<std::uint64_t>(font.face->id & 0x3FFFFu) << 46) |
         (static_cast<std::uint64_t>(font.monochrome ? 1u : 0u) << 45) |
         (static_cast<std::uint64_t>(font.size & 0xFFFFFF) << 21);
}

// The glyphs found last, by the low bits of the character: unit numbers
// draw the same few digits over and over. Emptied on every insertion into
// the cache, which may evict what they point to.
struct RecentGlyph {
  std::uint64_t key = ~std::uint64_t{0};
  const Glyph* glyph = nullptr;
};
inline std::array<RecentGlyph, 64> recentGlyphs;

// The cache's answer when the recent glyphs do not have it.
const Glyph& FindGlyph(const Font& font, std::uint64_t key, char32_t character);

}  // namespace detail

// The glyphs of one font, for a run: the key's font part is worked out
// once, and a glyph found lately is answered without a call.
class FontGlyphs {
 public:
  explicit FontGlyphs(const Font& font) : font_(font), key_(detail::GlyphKeyOfFont(font)) {}

  // The glyph of a character; valid until the next lookup in any font.
  const Glyph& operator[](char32_t character) const {
    const std::uint64_t key = key_ | (character & 0x1FFFFFu);
    const detail::RecentGlyph& recent = detail::recentGlyphs[key % detail::recentGlyphs.size()];
    if (recent.key == key) return *recent.glyph;
    return detail::FindGlyph(font_, key, character);
  }

 private:
  const Font& font_;
  std::uint64_t key_;
};

// The glyph of a character in a font with a face; valid until the next call.
inline const Glyph& GetGlyph(const Font& font, char32_t character) { return FontGlyphs(font)[character]; }

std::size_t CachedGlyphCount();
std::size_t CachedGlyphBytes();

}  // namespace gdi::text
