/*
 * Builds five small pictures from one ellipse: three shaded ones that differ in their tones, and
 * two flat black and white masks. Each call rebuilds the shape and returns a new image, with no
 * shared state. In the shaded ones the order of painting counts: shading first, then the rim over
 * its outermost pixels, then a question mark on top.
 */
#include "unitmap/design/default_units.h"

#include <array>
#include <cmath>
#include <string_view>

namespace marvessa::design {
namespace {

Shape UnitShape() {
  Shape shape(kDefaultUnitWidth, kDefaultUnitHeight);
  shape.AddEllipse(kDefaultUnitWidth / 2.0, kDefaultUnitHeight / 2.0, kDefaultUnitWidth / 2.0,
                   kDefaultUnitHeight / 2.0);
  return shape;
}

struct Tones {
  Rgb light;  // towards the upper left; never white, which would read as outside
  Rgb dark;
  Rgb rim;
};

Image UnitPicture(const Tones& tones) {
  const Shape shape = UnitShape();
  Image image = Blank(kDefaultUnitWidth, kDefaultUnitHeight, kWhite);
  PaintShaded(image, shape, [&tones](int x, int y) {
    // The lightest point is (9, 4), up and left of the middle. At pixel (26, 7) the distance comes
    // to about 1.03, which Mix clamps to the full dark tone.
    const double dx = (x + 0.5 - 9.0) / 18.0;
    const double dy = (y + 0.5 - 4.0) / 10.0;
    return Mix(tones.light, tones.dark, std::sqrt(dx * dx + dy * dy));
  });
  Paint(image, Edge(shape), tones.rim);

  constexpr std::array<std::string_view, 9> kQuestionMark = {
      ".###.", "##.##", "...##", "..##.", "..#..", "..#..", ".....", "..#..", "..#..",
  };
  for (std::size_t row = 0; row < kQuestionMark.size(); ++row)
    for (std::size_t col = 0; col < kQuestionMark[row].size(); ++col)
      if (kQuestionMark[row][col] == '#')
        PutPixel(image, 11 + static_cast<int>(col), 3 + static_cast<int>(row), 0x000080);
  return image;
}

}  // namespace

Image DefaultUnitPicture() { return UnitPicture({0xD6ECFF, 0x5E9EE0, 0x2E64A8}); }
Image DefaultOtherStatePicture() { return UnitPicture({0xEEFFEE, 0xA6E3A6, 0x5EA85E}); }
Image DefaultSelectionPicture() { return UnitPicture({0xFFE2D6, 0xF4806C, 0xB84C3C}); }
Image DefaultUnitMask() { return ShapePicture(UnitShape(), kWhite, kBlack); }
Image DefaultUnitInverseMask() { return ShapePicture(UnitShape(), kBlack, kWhite); }

}  // namespace marvessa::design
