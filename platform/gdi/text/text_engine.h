#pragma once
// Text rendering through fontconfig and FreeType: resolving a font
// description to a face at a pixel size, measuring and drawing runs of
// UTF-16 text into a SurfaceView. Faces, sizes and glyphs are cached, because
// callers create and delete a font for every short run they draw.
#include <cstdint>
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
  std::int32_t weight = 400;
  bool italic = false;
  std::string faceName;              // the face actually used
};

// A resolved font: immutable and shared; cheap to copy around.
class Font;
using FontRef = std::shared_ptr<const Font>;

// Resolves a font description (LOGFONT rules: positive height is the cell
// height, negative the character height, 0 a default size; weight 0 means
// normal; an empty face name means the default face). Never fails: an unknown
// face falls back to a similar installed one. "Arial" resolves to a
// metric-compatible face, "Haettenschweiler" to a condensed bold one.
FontRef ResolveFont(const LOGFONT& description);

FontMetrics GetMetrics(const Font& font);

// Width and height of the run as TextOut would draw it.
SIZE MeasureText(const Font& font, std::u16string_view text);

struct DrawOptions {
  COLORREF textColor = 0;
  bool opaque = false;       // fill the text's cell box with backColor first
  COLORREF backColor = 0xFFFFFF;
  RECT clip{};               // in surface pixels; drawing never leaves it
};

// Draws the run with the top-left corner of its cell box at (x, y).
// Quality DRAFT or NONANTIALIASED draws solid pixels; other qualities blend
// grey levels against the surface.
void DrawText(const Font& font, std::u16string_view text, const SurfaceView& surface,
              std::int32_t x, std::int32_t y, const DrawOptions& options);

}  // namespace gdi::text
