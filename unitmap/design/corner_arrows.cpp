#include "unitmap/design/corner_arrows.h"

namespace marvessa::design {

Image CornerArrowPicture(Corner corner) {
  constexpr int kSide = 25;
  // A dart pointing up-left; the other corners are its mirror images. The
  // button shows about the middle 16 pixels, so the dart stays inside them.
  const PointF dart[] = {{4.5, 4.5}, {19.5, 8.5}, {12, 12}, {8.5, 19.5}};
  Shape shape(kSide, kSide);
  shape.AddPolygon(dart);
  Image image = Blank(kSide, kSide, kButtonFace);
  PaintShaded(image, shape, [](int x, int y) { return Mix(0x3070FF, 0x0020B0, (x + y - 10) / 24.0); });
  Paint(image, Edge(shape), 0x000060);

  switch (corner) {
    case Corner::UpLeft: return image;
    case Corner::UpRight: return MirrorLeftRight(image);
    case Corner::DownLeft: return MirrorTopBottom(image);
    case Corner::DownRight: return MirrorTopBottom(MirrorLeftRight(image));
  }
  return image;
}

}  // namespace marvessa::design
