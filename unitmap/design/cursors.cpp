/*
 * Draws the mouse cursors of the plan, each as a picture, a mask of the same size and a hot spot.
 * A cursor's outline is first joined into one Shape from simple parts; HandCursor or ArrowCursor
 * then derives both images from that shape, so picture and mask can't drift apart.
 */
#include "unitmap/design/cursors.h"

#include <initializer_list>

namespace marvessa::design {
namespace {

constexpr int kSide = kCursorSide;

struct Line {
  int x0, y0, x1, y1;
};

// A white hand with a black outline; `creases` are drawn in black inside it
// to part the fingers.
Cursor HandCursor(const Shape& hand, std::initializer_list<Line> creases, int hotX, int hotY) {
  // The mask is black where the cursor covers the screen and white where the screen shows through;
  // there the picture must be black, or it would invert what lies below.
  Cursor cursor{ShapePicture(hand, kWhite, kBlack), ShapePicture(hand, kBlack, kWhite), hotX, hotY};
  Paint(cursor.picture, Edge(hand), kBlack);
  for (const Line& line : creases) DrawLine(cursor.picture, line.x0, line.y0, line.x1, line.y1, kBlack);
  return cursor;
}

// Black arrows with a white rim, so they show on dark and light plans alike.
Cursor ArrowCursor(const Shape& arrows) {
  // The widened shape is laid down in white and the arrows in black on top, so what remains
  // visible of it is the rim.
  const Shape opaque = Grown(arrows);
  Cursor cursor{ShapePicture(opaque, kWhite, kBlack), ShapePicture(opaque, kBlack, kWhite), 15, 15};
  Paint(cursor.picture, arrows, kBlack);
  return cursor;
}

// Four diagonal arrows about the centre of pixel (15, 15).
Shape DiagonalArrows(double nearCentre, double nearCorner, bool inwards) {
  // Pixel 15 spans 15 to 16, so its centre is 15.5.
  constexpr double kMid = 15.5;
  Shape arrows(kSide, kSide);
  for (int sx : {-1, 1}) {
    for (int sy : {-1, 1}) {
      // With 2.5 and 13, the upper left arrow runs between (13, 13) and (2.5, 2.5).
      const PointF inner{kMid + sx * nearCentre, kMid + sy * nearCentre};
      const PointF outer{kMid + sx * nearCorner, kMid + sy * nearCorner};
      // The head sits at the second point, so swapping the two turns the arrow round.
      if (inwards) arrows.AddArrow(outer, inner, 1.3, 3.8, 5.5);
      else arrows.AddArrow(inner, outer, 1.3, 3.8, 5.5);
    }
  }
  return arrows;
}

}  // namespace

Cursor ClosedHandCursor() {
  Shape hand(kSide, kSide);
  hand.AddRoundRect(9, 9, 14, 18, 2.2)
      .AddRoundRect(13, 8, 18, 18, 2.2)
      .AddRoundRect(17, 9, 22, 18, 2.2)
      .AddRoundRect(21, 10, 25, 18, 2)
      .AddRoundRect(8, 13, 25, 27, 3.5)
      .AddCapsule({7, 16}, {10, 20}, 2.2);
  // The fingers overlap in the joined shape and its edge follows only the outside; these lines
  // separate them again. The hot spot lies inside the fist.
  return HandCursor(hand, {{13, 9, 13, 12}, {17, 9, 17, 12}, {21, 10, 21, 12}, {10, 18, 16, 18}}, 16, 14);
}

Cursor OpenHandCursor() {
  Shape hand(kSide, kSide);
  hand.AddRoundRect(10, 1, 14, 17, 2)
      .AddRoundRect(14, 2, 18, 17, 2)
      .AddRoundRect(18, 4, 22, 17, 2)
      .AddRoundRect(22, 8, 25, 18, 1.5)
      .AddRoundRect(9, 14, 25, 29, 4)
      .AddCapsule({4, 11}, {10, 20}, 2.2);
  // The hot spot is the tip of the first finger, which spans x 10 to 14 and starts at y 1.
  return HandCursor(hand, {{14, 3, 14, 15}, {18, 5, 18, 15}, {22, 9, 22, 16}}, 12, 1);
}

Cursor PointingHandCursor() {
  Shape hand(kSide, kSide);
  hand.AddRoundRect(10, 1, 15, 19, 2.5)
      .AddRoundRect(15, 11, 19, 20, 2)
      .AddRoundRect(19, 12, 23, 20, 2)
      .AddRoundRect(23, 14, 26, 21, 1.5)
      .AddRoundRect(10, 16, 26, 29, 3.5)
      .AddCapsule({5, 16}, {11, 23}, 2.2);
  // The creases start lower than on the open hand, since only the first finger is stretched out.
  return HandCursor(hand, {{15, 12, 15, 17}, {19, 13, 19, 17}, {23, 15, 23, 18}}, 12, 1);
}

Cursor ZoomInCursor() { return ArrowCursor(DiagonalArrows(2.5, 13, true)); }

Cursor ZoomOutCursor() {
  Shape shape = DiagonalArrows(4.5, 13.5, false);
  // The square spans 13 to 18 about the centre 15.5; the arrows begin outside it, at 15.5 - 4.5 =
  // 11 and 15.5 + 4.5 = 20.
  shape.AddRect(13, 13, 18, 18);
  return ArrowCursor(shape);
}

}  // namespace marvessa::design
