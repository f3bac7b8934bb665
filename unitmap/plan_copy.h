#pragma once
// Stretched copies of a rectangle of the whole plan, whatever tiles hold it.
#include <cstdint>

#include "platform/gdi/gdi.h"

namespace marvessa {

// StretchBlt with SRCCOPY from the plan rectangle (sx, sy, sw, sh), in plan
// pixels, to (x, y, w, h) of `destino`, in its stretch mode. A rectangle
// that one tile holds alone (always so for a plan given as one picture) is
// copied straight from that tile, as from any bitmap; otherwise the tiles
// that meet it are first put together at their places, the parts of the
// plan no tile covers in `colorHueco`. Error 9 while no tile table exists.
void CopiarDelPlano(gdi::HDC destino, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                    std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh, gdi::COLORREF colorHueco);

}  // namespace marvessa
