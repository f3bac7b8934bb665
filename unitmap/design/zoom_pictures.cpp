/*
 * Composes each button picture in layers on a 25 x 25 image, where later figures cover earlier
 * ones, so the order of the paint calls is part of the design. Arrow pictures draw one arrow and
 * mirror it, and the caption is measured before it is placed. Every call starts from a new
 * backdrop and returns its own image.
 */
#include "unitmap/design/zoom_pictures.h"

#include "unitmap/design/glyphs.h"

namespace marvessa::design {
namespace {

constexpr int kSide = 25;
// 12.5 is the centre of pixel 12, the middle one, so figures built around it can be symmetric.
constexpr double kMid = kSide / 2.0;

Image BlueBackdrop() {
  Image image = Blank(kSide, kSide, kBlack);
  Shape all(kSide, kSide);
  all.AddRect(0, 0, kSide, kSide);
  // The divisor is the largest x + 2 * y, 24 + 48 = 72, so the bottom right corner just reaches
  // the dark end.
  PaintShaded(image, all, [](int x, int y) { return Mix(0x5C8FF0, 0x10389C, (x + 2 * y) / 72.0); });
  return image;
}

// Four diagonal arrows between the corners and the centre; `inwards` says
// which end carries the head.
Shape DiagonalArrows(double nearCentre, double nearCorner, bool inwards) {
  const PointF inner{kMid - nearCentre, kMid - nearCentre};
  const PointF outer{kMid - nearCorner, kMid - nearCorner};
  // Only the upper left arrow is drawn; WithMirrors supplies the other three. The distances count
  // per axis, so the arrow is about 1.4 times as long as their difference.
  Shape arrow(kSide, kSide);
  if (inwards) arrow.AddArrow(outer, inner, 1.1, 3.3, 4.8);
  else arrow.AddArrow(inner, outer, 1.1, 3.3, 4.8);
  return WithMirrors(arrow);
}

}  // namespace

Image MarkZoomPicture(ZoomSign sign, MarkBackdrop backdrop) {
  Image image = backdrop == MarkBackdrop::ShadedBlue ? BlueBackdrop() : Blank(kSide, kSide, 0xEEF2F8);

  // Handle first, so the rim of the glass lies over its end.
  Shape handle(kSide, kSide);
  handle.AddCapsule({15.5, 15.5}, {20, 20}, 1.9);
  Paint(image, handle, 0x5A3010);
  Shape rim(kSide, kSide);
  rim.AddEllipse(11, 11, 6.8, 6.8);
  Paint(image, rim, 0x202020);
  // Covers all but the outer 1.6 pixels of the rim's disc, which remain as the ring.
  Shape glass(kSide, kSide);
  glass.AddEllipse(11, 11, 5.2, 5.2);
  PaintShaded(image, glass, [](int x, int y) { return Mix(0xFFFFFF, 0xB8D8F0, (x + y - 12) / 12.0); });

  constexpr Rgb kSignColour = 0x0000A0;
  // Both strokes are two pixels thick and centred on (11, 11), the middle of the glass.
  FillRect(image, 8, 10, 6, 2, kSignColour);
  if (sign == ZoomSign::Plus) FillRect(image, 10, 8, 2, 6, kSignColour);
  return image;
}

Image ZoomInPicture() {
  Image image = BlueBackdrop();
  Paint(image, DiagonalArrows(1.6, 8.2, true), kWhite);
  return image;
}

Image ActualSizePicture() {
  Image image = BlueBackdrop();
  constexpr int kScale = 2;
  const int width = GlyphTextWidth("1:1", kScale);
  // The text is 16 wide and 14 high, so it starts at (4, 5).
  DrawGlyphText(image, (kSide - width) / 2, (kSide - 7 * kScale) / 2, "1:1", kScale, kWhite);
  return image;
}

Image ZoomOutPicture() {
  Image image = BlueBackdrop();
  Paint(image, DiagonalArrows(3.2, 8.4, false), kWhite);
  Shape square(kSide, kSide);
  // Spans 10 to 15 on both axes, which is 5 x 5 pixels; the arrows start 3.2 from the middle,
  // beyond its corners.
  square.AddRect(kMid - 2.5, kMid - 2.5, kMid + 2.5, kMid + 2.5);
  Paint(image, square, 0x0A1A40);
  Paint(image, Edge(square), 0xA0B8E0);
  return image;
}

}  // namespace marvessa::design
