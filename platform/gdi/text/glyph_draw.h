#pragma once
// Drawing one glyph into a surface, by each of the paths the processor may
// have. DrawText picks the path once per run: per pixel for smooth fonts,
// the solid one for monochrome fonts. Exposed so that tests can hold
// the paths against each other.
#include <cstdint>

#include "platform/gdi/surface.h"
#include "platform/gdi/text/glyph.h"

namespace gdi::text {

// A rectangle of surface pixels, right and bottom exclusive.
struct PixelBox {
  std::int64_t left, top, right, bottom;
  bool Empty() const { return left >= right || top >= bottom; }
};

enum class GlyphPath {
  kPerPixel,  // blends every pixel by its coverage
  kAvx2,      // solid: the mask's pixels take the colour, eight a step
};

// Whether this processor can take the path.
bool HasGlyphPath(GlyphPath path);

// Draws the glyph with its top-left pixel at (x, y), inside `clip`, which
// lies inside the surface. The solid path draws the pixels of glyph.mask
// (a glyph without one is drawn per pixel); for coverage 0 and 255 only, it
// gives what the per-pixel path gives. A path the processor lacks is taken
// per pixel.
void DrawGlyph(GlyphPath path, const SurfaceView& surface, const PixelBox& clip, const Glyph& glyph,
               std::int64_t x, std::int64_t y, std::uint32_t pixel);

// The path DrawText takes for monochrome fonts: by default AVX2 where the
// processor has it, per pixel otherwise (and when set to a path it lacks).
// For tests.
GlyphPath SolidGlyphPath();
void SetSolidGlyphPath(GlyphPath path);

}  // namespace gdi::text
