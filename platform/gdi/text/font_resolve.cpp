// Font descriptions to fonts: face lookup, the size rule of the height
// field, cell metrics and the cache that makes a font created and deleted
// per short run cost one hash lookup.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <string>

#include "platform/gdi/text/engine_lock.h"
#include "platform/gdi/text/font.h"
#include "platform/gdi/text/glyph_cache.h"
#include "platform/gdi/text/lru_cache.h"
#include "platform/ole/string.h"

namespace gdi::text {
namespace {

// 524288, which fits the 24 bits that the glyph cache key reserves for the size.
constexpr std::int64_t kMaxSize = std::int64_t{4} * kMaxCellHeight * 64;

// n / d rounded to nearest, halves away from zero; d > 0.
std::int64_t RoundDiv(std::int64_t n, std::int64_t d) {
  // Integer division truncates toward zero, so a negative n is mirrored first: 5 / 2 gives 3 and
  // -5 / 2 gives -3.
  return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
}

std::int32_t Narrow(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// Holds just the fields that change the result, so descriptions differing in width or escapement
// share one font.
struct FontKey {
  std::int32_t height;
  std::int32_t weight;
  std::uint8_t flags;
  std::string face;  // lower case
  friend bool operator==(const FontKey&, const FontKey&) = default;
};
struct FontKeyHash {
  std::size_t operator()(const FontKey& k) const {
    std::size_t h = std::hash<std::string>{}(k.face);
    h = h * 31 + static_cast<std::size_t>(static_cast<std::uint32_t>(k.height));
    h = h * 31 + static_cast<std::size_t>(k.weight);
    return h * 31 + k.flags;
  }
};
constexpr std::uint8_t kItalic = 1, kUnderline = 2, kStrikeout = 4, kMonochrome = 8;

FontKey KeyOf(const LOGFONT& d) {
  FontKey key;
  key.height = d.lfHeight;
  key.weight = d.lfWeight <= 0 ? FW_NORMAL : std::min<std::int32_t>(d.lfWeight, 1000);
  const bool mono = d.lfQuality == DRAFT_QUALITY || d.lfQuality == NONANTIALIASED_QUALITY;
  key.flags = static_cast<std::uint8_t>((d.lfItalic != 0 ? kItalic : 0) | (d.lfUnderline != 0 ? kUnderline : 0) |
                                        (d.lfStrikeOut != 0 ? kStrikeout : 0) | (mono ? kMonochrome : 0));
  key.face = ole::AsciiLower(std::string_view(d.lfFaceName, strnlen(d.lfFaceName, sizeof d.lfFaceName)));
  return key;
}

// A band inside the cell, moved in when rounding pushes it past an edge.
Band BandInCell(std::int64_t top, std::int64_t height, std::int32_t cellHeight) {
  // In a cell of 16, a band of height 3 at top 15 moves up to 13. The inner maxima keep each
  // clamp's lower bound from exceeding its upper one, even for a cell of height 0.
  const std::int64_t h = std::clamp<std::int64_t>(height, 1, std::max(cellHeight, 1));
  const std::int64_t t = std::clamp<std::int64_t>(top, 0, std::max<std::int64_t>(cellHeight - h, 0));
  return Band{Narrow(t), Narrow(h)};
}

// Positive height: the cell (ascent + descent) is that many pixels and the
// em scales with it. Negative: the em is that many pixels and the cell
// follows from the face. Zero: the default cell height.
void ApplySize(Font& font, std::int32_t lfHeight) {
  const FaceEntry& f = *font.face;
  const std::int64_t cellUnits = std::int64_t{f.cellAscent} + f.cellDescent;
  const std::int64_t upem = f.unitsPerEm;
  FontMetrics& m = font.metrics;
  std::int64_t em = 0;
  if (lfHeight >= 0) {
    const std::int64_t cell = lfHeight == 0 ? kDefaultCellHeight : std::min<std::int64_t>(lfHeight, kMaxCellHeight);
    // For a cell of 16 and a face with ascent 1854, descent 434 and em 2048, the size is 16 * 64 *
    // 2048 / 2288, or 917: about 14.3 pixels. The ascent becomes 13, the descent 3 and the
    // internal leading 2.
    font.size = std::clamp<std::int64_t>(RoundDiv(cell * 64 * upem, cellUnits), 1, kMaxSize);
    m.ascent = Narrow(RoundDiv(cell * f.cellAscent, cellUnits));
    // Taken as the remainder, because rounding both parts separately could miss the requested cell
    // height by a pixel.
    m.descent = Narrow(cell - m.ascent);
    em = RoundDiv(font.size, 64);
  } else {
    // Widened before negating, since the negative of INT32_MIN does not fit 32 bits. With the same
    // face, -16 gives ascent 14, descent 3 and a cell of 17.
    em = std::min<std::int64_t>(-std::int64_t{lfHeight}, kMaxCellHeight);
    font.size = em * 64;
    m.ascent = Narrow(RoundDiv(em * f.cellAscent, upem));
    m.descent = Narrow(RoundDiv(em * f.cellDescent, upem));
  }
  m.height = m.ascent + m.descent;
  m.internalLeading = Narrow(m.height - em);
  const auto pixels = [&](std::int64_t units) { return RoundDiv(units * font.size, 64 * upem); };
  m.averageCharWidth = Narrow(pixels(f.averageWidth));
  m.maxCharWidth = Narrow(pixels(f.maxAdvance));

  const std::int64_t underline = std::max<std::int64_t>(1, pixels(f.underlineThickness));
  // The position is the line's centre and is negative below the baseline, so subtracting it moves
  // down and half the thickness leads back to the top edge. At size 917, position -217 and
  // thickness 150 become -2 and 1, so the band starts at 13 + 2 - 0 = 15.
  font.underlineBand = BandInCell(m.ascent - pixels(f.underlinePosition) - underline / 2, underline, m.height);
  const std::int64_t strikeout = std::max<std::int64_t>(1, pixels(f.strikeoutThickness));
  // This position already names the top edge, so no half thickness is taken off.
  font.strikeoutBand = BandInCell(m.ascent - pixels(f.strikeoutPosition), strikeout, m.height);
}

// Without a face the font keeps the cell size asked for and draws nothing.
void ApplySizeWithoutFace(Font& font, std::int32_t lfHeight) {
  const std::int64_t cell = lfHeight == 0 ? kDefaultCellHeight
                                          : std::min<std::int64_t>(lfHeight > 0 ? lfHeight : -std::int64_t{lfHeight},
                                                                   kMaxCellHeight);
  font.metrics.height = Narrow(cell);
  font.metrics.ascent = Narrow(RoundDiv(cell * 4, 5));
  font.metrics.descent = font.metrics.height - font.metrics.ascent;
}

// Needs the engine lock, because LookupFace reads and changes the shared catalog. A missing face
// still yields a font, so callers get no null reference.
FontRef Build(const FontKey& key) {
  auto font = std::make_shared<Font>();
  font->monochrome = (key.flags & kMonochrome) != 0;
  font->underline = (key.flags & kUnderline) != 0;
  font->strikeout = (key.flags & kStrikeout) != 0;
  font->metrics.weight = key.weight;
  font->metrics.italic = (key.flags & kItalic) != 0;
  font->face = LookupFace(key.face, key.weight, font->metrics.italic);
  if (font->face == nullptr) {
    ApplySizeWithoutFace(*font, key.height);
  } else {
    font->metrics.faceName = font->face->family;
    ApplySize(*font, key.height);
  }
  return font;
}

LruCache<FontKey, FontRef, FontKeyHash>& FontCache() {
  static LruCache<FontKey, FontRef, FontKeyHash> cache{kMaxCachedFonts};
  return cache;
}

// The description this thread resolved last, byte for byte: callers that
// create the same font for every short run skip the lock, building and
// hashing its key. It stays right while the cache takes in nothing, since
// only an insertion evicts: every insertion counts, under the lock.
std::atomic<std::uint64_t> insertions{0};

struct LastResolved {
  LOGFONT description{};
  FontRef font;
  std::uint64_t insertionsThen = 0;
};
LastResolved& Last() {
  thread_local LastResolved last;
  return last;
}

}  // namespace

FontRef ResolveFont(const LOGFONT& description) {
  LastResolved& last = Last();
  if (last.font && last.insertionsThen == insertions.load(std::memory_order_acquire) &&
      std::memcmp(&last.description, &description, sizeof description) == 0) {
    return last.font;
  }
  std::lock_guard lock(EngineMutex());
  FontKey key = KeyOf(description);
  const FontRef* found = FontCache().Find(key);
  if (found == nullptr) {
    insertions.fetch_add(1, std::memory_order_release);
    FontRef font = Build(key);
    found = &FontCache().Insert(std::move(key), std::move(font));
  }
  last.description = description;
  last.font = *found;
  last.insertionsThen = insertions.load(std::memory_order_relaxed);
  return last.font;
}

std::uint64_t FontCacheGeneration() { return insertions.load(std::memory_order_acquire); }

// Takes no lock: the metrics do not change once Build has returned the font.
FontMetrics GetMetrics(const Font& font) { return font.metrics; }

FaceInfo GetFaceInfo(const Font& font) {
  FaceInfo info;
  if (font.face == nullptr) return info;
  info.file = font.face->file;
  info.index = font.face->index;
  info.family = font.face->family;
  info.weight = font.face->weight;
  info.italic = font.face->italic;
  return info;
}

// One lock covers all the counts, so they describe the same moment; the helpers called here do not
// lock, as the mutex is not recursive.
CacheStats GetCacheStats() {
  std::lock_guard lock(EngineMutex());
  CacheStats stats;
  stats.fonts = FontCache().size();
  stats.lookups = CachedLookupCount();
  stats.faces = LoadedFaceCount();
  stats.glyphs = CachedGlyphCount();
  stats.glyphBytes = CachedGlyphBytes();
  return stats;
}

}  // namespace gdi::text
