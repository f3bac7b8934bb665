#pragma once
// The five 32 x 32 pointer shapes of the unit map (the cursor list
// `ListCursores`, items 1 to 5).
//
// Each is a picture and an AND mask in the usual cursor convention: the
// screen is ANDed with the mask and XORed with the picture. The mask is white
// where the pointer is transparent and black where it is opaque, and the
// picture is black wherever the mask is white, so those pixels leave the
// screen as it was.
#include "unitmap/design/raster.h"

namespace marvessa::design {

inline constexpr int kCursorSide = 32;

struct Cursor {
  Image picture;
  Image mask;
  int hotX = 0;
  int hotY = 0;
};

Cursor ClosedHandCursor();    // item 1, dragging the plan; hot spot (16, 14)
Cursor OpenHandCursor();      // item 2; hot spot (12, 1)
Cursor PointingHandCursor();  // item 3; hot spot (12, 1)
Cursor ZoomInCursor();        // item 4, four arrows pointing inwards; hot spot (15, 15)
Cursor ZoomOutCursor();       // item 5, four arrows pointing out of a small square; hot spot (15, 15)

}  // namespace marvessa::design
