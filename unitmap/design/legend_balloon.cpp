#include "unitmap/design/legend_balloon.h"

namespace marvessa::design {
namespace {

Shape BalloonShape() {
  Shape shape(kLegendWidth, kLegendHeight);
  constexpr double kBodyBottom = 268;
  shape.AddRoundRect(1, 1, kLegendWidth - 1, kBodyBottom, 22);
  // The tail leans left from the body to a tip just past the bottom edge, so
  // that the last row still holds a few pixels of it.
  const PointF tail[] = {{48, kBodyBottom - 4}, {86, kBodyBottom - 4}, {kLegendTailX + 0.5, kLegendHeight + 2.0}};
  shape.AddPolygon(tail);
  return shape;
}

}  // namespace

Image LegendBalloon() {
  const Shape shape = BalloonShape();
  Image image = ShapePicture(shape, kLegendFill, kWhite);
  Paint(image, Edge(shape, 2), kBlack);
  return image;
}

Image LegendBalloonMask() { return ShapePicture(BalloonShape(), kWhite, kBlack); }

}  // namespace marvessa::design
