#pragma once
// A 5 x 7 pixel font of the digits and the colon, for picture captions such
// as "1:1". Glyphs are set proportionally: each takes the columns it uses and
// one pixel of space after it.
#include <string_view>

#include "unitmap/design/raster.h"

namespace marvessa::design {

// Width in pixels of the text at the given scale (characters outside the
// font take no room).
int GlyphTextWidth(std::string_view text, int scale);
// Draws the text with its top-left corner at (x, y), each font pixel a
// scale x scale block.
void DrawGlyphText(Image& image, int x, int y, std::string_view text, int scale, Rgb colour);

}  // namespace marvessa::design
