/*
 * Answers a glyph lookup that the recent-glyph table missed, by asking a cache bounded in bytes
 * and rendering with FreeType when that has no entry. A rendered bitmap becomes one coverage byte
 * a pixel, plus a bit mask for monochrome fonts, and then moves into the cache. The recent table
 * points into cache entries, so hits refill it and insertions empty it.
 */
#include "platform/gdi/text/glyph_cache.h"

#include <cstdlib>

#include "platform/gdi/text/lru_cache.h"

namespace gdi::text {
namespace {

// Per-entry bookkeeping counted against the budget, so that blank glyphs
// are bounded too: the glyph's own fields (the mask's among them) and the
// cache's list and index nodes around it.
constexpr std::size_t kEntryOverhead = sizeof(Glyph) + 64;

LruCache<std::uint64_t, Glyph>& Cache() {
  static LruCache<std::uint64_t, Glyph> cache{kMaxGlyphBytes};
  return cache;
}

// Copies a rendered FreeType bitmap into coverage bytes.
void CopyBitmap(const FT_Bitmap& bitmap, Glyph& glyph) {
  const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;  // other modes draw nothing
  glyph.width = static_cast<std::int32_t>(bitmap.width);
  glyph.rows = static_cast<std::int32_t>(bitmap.rows);
  glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.rows), 0);
  // The top gray level, scaled to 255 below: with 5 levels it is 4, and a sample of 2 becomes 127.
  // A count of 0 or 1 falls back to 255, which also avoids dividing by zero.
  const int grays = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
  // With an upward flow the buffer starts at the bottom row.
  const unsigned char* top = bitmap.buffer;
  // A pitch of -4 with 3 rows moves 8 bytes on, to the top row; the loop then steps back.
  if (bitmap.pitch < 0) top -= static_cast<std::ptrdiff_t>(bitmap.pitch) * (glyph.rows - 1);
  for (std::int32_t r = 0; r < glyph.rows; ++r) {
    const unsigned char* src = top + static_cast<std::ptrdiff_t>(bitmap.pitch) * r;
    std::uint8_t* dst = glyph.coverage.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(glyph.width);
    for (std::int32_t c = 0; c < glyph.width; ++c) {
      if (mono) {
        dst[c] = (src[c >> 3] & (0x80 >> (c & 7))) != 0 ? 255 : 0;
      } else {
        dst[c] = static_cast<std::uint8_t>(grays == 255 ? src[c] : src[c] * 255 / grays);
      }
    }
  }
}

// A failed step returns the glyph as filled so far, without pixels, and FindGlyph caches it like
// any other.
Glyph Render(const Font& font, char32_t character) {
  Glyph glyph;
  FaceEntry& entry = *font.face;
  FT_Face face = entry.face;
  if (entry.activeSize != font.size) {
    // At 72 dpi a point is one pixel, so the size in 1/64 pixel passes unchanged.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(font.size), 72, 72) != 0) return glyph;
    entry.activeSize = font.size;
  }
  // Index 0 is the face's own missing-glyph shape.
  const FT_UInt index = FT_Get_Char_Index(face, character);
  const FT_Int32 load = font.monochrome ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
  if (FT_Load_Glyph(face, index, load) != 0) return glyph;
  FT_GlyphSlot slot = face->glyph;
  // Rounds 1/64 pixels to whole ones: 608 (9.5 pixels) gives 10. Set before rendering, so the pen
  // still moves if that fails.
  glyph.advance = static_cast<std::int32_t>((slot->advance.x + 32) >> 6);
  if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
      FT_Render_Glyph(slot, font.monochrome ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) {
    return glyph;
  }
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  CopyBitmap(slot->bitmap, glyph);
  if (font.monochrome) AddSolidMask(glyph);
  return glyph;
}

}  // namespace

void AddSolidMask(Glyph& glyph) {
  glyph.mask.clear();
  glyph.maskStride = (glyph.width + 7) / 8;
  if (glyph.width <= 0 || glyph.rows <= 0) return;
  const auto stride = static_cast<std::size_t>(glyph.maskStride);
  const auto width = static_cast<std::size_t>(glyph.width);
  glyph.mask.assign(stride * static_cast<std::size_t>(glyph.rows) + 1, 0);
  for (std::size_t r = 0; r < static_cast<std::size_t>(glyph.rows); ++r) {
    const std::uint8_t* from = glyph.coverage.data() + r * width;
    std::uint8_t* to = glyph.mask.data() + r * stride;
    // Column 10 lands in bit 2 of byte 1.
    for (std::size_t c = 0; c < width; ++c) to[c / 8] |= static_cast<std::uint8_t>((from[c] >> 7) << (c % 8));
  }
}

namespace detail {

const Glyph& FindGlyph(const Font& font, std::uint64_t key, char32_t character) {
  RecentGlyph& recent = recentGlyphs[key % recentGlyphs.size()];
  if (const Glyph* found = Cache().Find(key)) {
    recent = RecentGlyph{key, found};
    return *found;
  }
  Glyph glyph = Render(font, character);
  // Measured before the move below empties the glyph's vectors.
  const std::size_t cost = GlyphBytes(glyph) + kEntryOverhead;
  recentGlyphs.fill(RecentGlyph{});
  return Cache().Insert(key, std::move(glyph), cost);
}

}  // namespace detail

std::size_t CachedGlyphCount() { return Cache().size(); }
std::size_t CachedGlyphBytes() { return Cache().cost(); }

}  // namespace gdi::text
