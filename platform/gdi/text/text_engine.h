#pragma once
// Text rendering through fontconfig and FreeType: resolving a font
// description to a face at a pixel size, measuring and drawing runs of
// UTF-16 text into a SurfaceView. Faces, sizes and glyphs are cached, because
// callers create and delete a font for every short run they draw.
//
// Every entry point may be called from any thread: one mutex guards the
// caches and FreeType. The controls draw from one thread, so it is never
// contended there.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gdi/surface.h"
#include "platform/gdi/types.h"

namespace gdi::text {

struct FontMetrics {
  std::int32_t height = 0;           // cell height in pixels: ascent + descent
  std::int32_t ascent = 0;
  std::int32_t descent = 0;
  std::int32_t internalLeading = 0;  // cell height minus character height
  std::int32_t averageCharWidth = 0;
  std::int32_t maxCharWidth = 0;
  std::int32_t weight = 400;         // as asked (0 reads 400), not the face's own
  bool italic = false;
  std::string faceName;              // family actually used; empty when no face was found
};

// Which installed face a font uses, for diagnostics and tests.
struct FaceInfo {
  std::string file;                  // empty when no face was found
  std::int32_t index = 0;            // face index inside the file
  std::string family;
  std::int32_t weight = 400;         // the face's own weight, 100 to 900 scale
  bool italic = false;               // the face itself is italic or oblique
};

// A resolved font: immutable and shared; cheap to copy around.
struct Font;
using FontRef = std::shared_ptr<const Font>;

// The face used for an empty face name and the cell height used for height 0.
inline constexpr std::string_view kDefaultFamily = "Liberation Sans";
inline constexpr std::int32_t kDefaultCellHeight = 16;
// Heights beyond this many pixels are drawn at this size.
inline constexpr std::int32_t kMaxCellHeight = 2048;

// Resolves a font description (LOGFONT rules: positive height is the cell
// height, negative the character height, 0 the default size; weight 0 means
// normal; an empty face name means the default face; the face name is UTF-8).
// Never fails: an unknown face falls back to a similar installed one, and when
// no face at all can be loaded the font measures zero widths and draws
// nothing (FaceInfo::file is then empty). "Arial" resolves to a
// metric-compatible face, "Haettenschweiler" to a condensed bold one.
// Width, escapement, orientation and character set are not used.
// Resolving the same description again returns the same shared font.
FontRef ResolveFont(const LOGFONT& description);

// A count that moves on whenever the font cache takes in a font, and so may
// let another go: a font resolved after the count read n is still the one
// ResolveFont gives for its description while the count reads n.
std::uint64_t FontCacheGeneration();

FontMetrics GetMetrics(const Font& font);
FaceInfo GetFaceInfo(const Font& font);

// Width (sum of the characters' advances, no kerning) and cell height of the
// run as TextOut would draw it.
SIZE MeasureText(const Font& font, std::u16string_view text);

struct DrawOptions {
  COLORREF textColor = 0;
  bool opaque = false;       // fill the text's cell box with backColor first
  COLORREF backColor = 0xFFFFFF;
  // In surface pixels; drawing never leaves it nor the surface. The default
  // is the whole surface.
  RECT clip{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min(),
            std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()};
};

// Draws the run with the top-left corner of its cell box at (x, y); the
// baseline lies at y + ascent. Quality DRAFT or NONANTIALIASED draws solid
// pixels; other qualities blend grey levels against the surface. A
// character the face lacks draws the face's missing-glyph shape; an unpaired
// surrogate counts as U+FFFD. Underline and strikeout are solid lines across
// the run's advance width.
void DrawText(const Font& font, std::u16string_view text, const SurfaceView& surface,
              std::int32_t x, std::int32_t y, const DrawOptions& options);

// Cache occupancy and bounds, for tests and benchmarks.
struct CacheStats {
  std::size_t fonts = 0;        // resolved font descriptions
  std::size_t lookups = 0;      // fontconfig answers by (face name, weight, italic)
  std::size_t faces = 0;        // loaded font files; bounded by the installed faces
  std::size_t glyphs = 0;       // rasterised glyphs
  std::size_t glyphBytes = 0;   // bytes they hold, bookkeeping included
};
inline constexpr std::size_t kMaxCachedFonts = 256;
inline constexpr std::size_t kMaxCachedLookups = 64;
inline constexpr std::size_t kMaxGlyphBytes = std::size_t{4} << 20;
CacheStats GetCacheStats();

}  // namespace gdi::text
