// Sizes and layout of the design-time pictures of the unit map's children.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "unitmap/design/button_icons.h"
#include "unitmap/design/corner_arrows.h"
#include "unitmap/design/default_units.h"
#include "unitmap/design/legend_balloon.h"
#include "unitmap/design/plan_surface.h"
#include "unitmap/design/zoom_pictures.h"

namespace marvessa::design {
namespace {

// `make` holds either a plain function or a lambda that binds the arguments of a picture with
// variants, so one loop can build them all.
struct SizeCase {
  std::string name;
  std::function<Image()> make;
  int width;
  int height;
};

TEST(DesignPictures, EachHasItsSizeAndIsA24BitBuffer) {
  const SizeCase cases[] = {
      {"corner up-left", [] { return CornerArrowPicture(Corner::UpLeft); }, 25, 25},
      {"corner down-right", [] { return CornerArrowPicture(Corner::DownRight); }, 25, 25},
      {"mark plus shaded", [] { return MarkZoomPicture(ZoomSign::Plus, MarkBackdrop::ShadedBlue); }, 25, 25},
      {"mark minus plain", [] { return MarkZoomPicture(ZoomSign::Minus, MarkBackdrop::Plain); }, 25, 25},
      {"zoom in", ZoomInPicture, 25, 25},
      {"actual size", ActualSizePicture, 25, 25},
      {"zoom out", ZoomOutPicture, 25, 25},
      {"printer", PrinterIcon, 16, 16},
      {"diskette", DiskIcon, 16, 16},
      {"information balloon", InfoBalloonIcon, 16, 16},
      {"monitor", MonitorIcon, 17, 16},
      {"plan surface", PlanSurfacePicture, 20, 20},
      {"unit state 1", DefaultUnitPicture, 27, 15},
      {"unit other states", DefaultOtherStatePicture, 27, 15},
      {"unit selection", DefaultSelectionPicture, 27, 15},
      {"unit mask", DefaultUnitMask, 27, 15},
      {"unit inverse mask", DefaultUnitInverseMask, 27, 15},
      {"legend", LegendBalloon, 255, 300},
      {"legend mask", LegendBalloonMask, 255, 300},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Image image = c.make();
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_EQ(image.bitsPerPixel, 24);
    EXPECT_FALSE(image.hasAlpha);
    // One entry per pixel, with no padding at the end of a row: the 17 x 16 monitor must hold
    // exactly 272.
    EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height));
    // The top byte has to stay clear, because the tests compare whole values with 24-bit colours
    // and a stray bit there would make equal colours differ.
    for (Rgb pixel : image.pixels) ASSERT_EQ(pixel & 0xFF000000u, 0u);
  }
}

// Squared distance from the corner point to the nearest arrowhead pixel.
int NearestArrowPixel(const Image& image, int cornerX, int cornerY) {
  // Stays at INT_MAX if the whole picture is button face; otherwise any pixel of another colour
  // lowers it.
  int best = INT_MAX;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (PixelAt(image, x, y) != kButtonFace)
        best = std::min(best, (x - cornerX) * (x - cornerX) + (y - cornerY) * (y - cornerY));
  return best;
}

TEST(DesignPictures, CornerArrowPointsIntoItsCorner) {
  struct Case {
    Corner corner;
    int x, y;  // the corner pointed to
  };
  // The pictures are 25 x 25, so coordinates are 0 or 24 and 24 minus each gives the opposite
  // corner: up-right (24, 0) is opposed by (0, 24).
  const Case cases[] = {
      {Corner::UpLeft, 0, 0}, {Corner::UpRight, 24, 0}, {Corner::DownLeft, 0, 24}, {Corner::DownRight, 24, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.corner));
    const Image image = CornerArrowPicture(c.corner);
    // The corner behind the arrow must be bare background.
    EXPECT_EQ(PixelAt(image, 24 - c.x, 24 - c.y), kButtonFace);
    // The tip sits much nearer its corner than the arrowhead's back does to
    // the opposite one.
    EXPECT_LT(2 * NearestArrowPixel(image, c.x, c.y), NearestArrowPixel(image, 24 - c.x, 24 - c.y));
  }
}

// Samples the four corners and the middle of each side of the 20 x 20 picture: the rounding may
// cut only the corners, which show the teal behind, while the white reaches every edge.
TEST(DesignPictures, PlanSurfacePictureIsARoundedWhiteSquare) {
  const Image image = PlanSurfacePicture();
  for (auto [x, y] : {std::pair{0, 0}, {19, 0}, {0, 19}, {19, 19}}) EXPECT_EQ(PixelAt(image, x, y), 0x008080u);
  for (auto [x, y] : {std::pair{10, 0}, {0, 10}, {10, 10}, {19, 10}, {10, 19}}) EXPECT_EQ(PixelAt(image, x, y), kWhite);
}

// Each comparison changes one argument and keeps the other, so a picture that ignored its sign or
// its backdrop would fail. The loop at the end covers only the 6 x 6 block from 8 to 13, inside
// the glass, where the backdrop must not show through.
TEST(DesignPictures, MarkingPicturesDifferBySignAndBackdrop) {
  const Image plus = MarkZoomPicture(ZoomSign::Plus, MarkBackdrop::ShadedBlue);
  const Image minus = MarkZoomPicture(ZoomSign::Minus, MarkBackdrop::ShadedBlue);
  const Image plain = MarkZoomPicture(ZoomSign::Plus, MarkBackdrop::Plain);
  EXPECT_NE(plus.pixels, minus.pixels);
  EXPECT_NE(plus.pixels, plain.pixels);
  // The glass and its sign are the same on both backdrops.
  for (int y = 8; y < 14; ++y)
    for (int x = 8; x < 14; ++x) EXPECT_EQ(PixelAt(plus, x, y), PixelAt(plain, x, y)) << x << "," << y;
}

}  // namespace
}  // namespace marvessa::design
