// The raster kit's figures: which pixels a figure covers decides whether
// masks and pictures built from it line up, so the boundaries are pinned here.
#include <gtest/gtest.h>

#include <string>

#include "unitmap/design/glyphs.h"
#include "unitmap/design/raster.h"

namespace marvessa::design {
namespace {

int Count(const Shape& shape) {
  int n = 0;
  for (auto cell : shape.cells) n += cell != 0;
  return n;
}

// Far edges are exclusive, since a pixel belongs to a figure when its centre does: the rectangle
// 2,2 to 6,5 covers 4 x 3 = 12.
TEST(DesignRaster, FiguresCoverThePixelsWhoseCentresTheyHold) {
  struct Case {
    std::string name;
    Shape shape;
    int count;
  };
  const PointF square[] = {{2, 2}, {6, 2}, {6, 5}, {2, 5}};
  const PointF reversed[] = {{2, 5}, {6, 5}, {6, 2}, {2, 2}};
  const PointF clipped[] = {{-5, -5}, {3, -5}, {3, 3}, {-5, 3}};
  // Radius 3 drops only the corner pixel, whose centre lies 3.54 from the arc's centre; the next
  // one is at 2.92. The capsule has 6 x 2 pixels along its line plus 2 at each end. The overlap
  // counts once: 16 + 16 - 4. The edge of a 5 x 5 square is 25 - 9, or 25 - 1 when two thick, and
  // growing 2 x 2 by one pixel all round, diagonals included, gives 4 x 4.
  const Case cases[] = {
      {"rect", Shape(10, 10).AddRect(2, 2, 6, 5), 12},
      {"polygon square", Shape(10, 10).AddPolygon(square), 12},
      {"polygon either winding", Shape(10, 10).AddPolygon(reversed), 12},
      {"polygon clipped", Shape(10, 10).AddPolygon(clipped), 9},
      {"round rect radius 0", Shape(10, 10).AddRoundRect(2, 2, 6, 5, 0), 12},
      {"round rect cuts corners", Shape(10, 10).AddRoundRect(0, 0, 10, 10, 3), 100 - 4},
      {"ellipse", Shape(10, 10).AddEllipse(5, 5, 2, 2), 12},
      {"capsule", Shape(10, 10).AddCapsule({2, 5}, {8, 5}, 1), 16},
      {"overlap unites", Shape(10, 10).AddRect(0, 0, 4, 4).AddRect(2, 2, 6, 6), 28},
      {"edge of a square", Edge(Shape(10, 10).AddRect(2, 2, 7, 7)), 16},
      {"edge two thick", Edge(Shape(10, 10).AddRect(2, 2, 7, 7), 2), 24},
      {"grown square", Grown(Shape(10, 10).AddRect(3, 3, 5, 5)), 16},
  };
  for (const Case& c : cases) EXPECT_EQ(Count(c.shape), c.count) << c.name;
}

TEST(DesignRaster, MirrorsComeOutExactlySymmetric) {
  // Two pixels reflected across both axes of an odd-sized shape make four separate pairs, hence 8
  // in all.
  const Shape shape = WithMirrors(Shape(7, 5).AddRect(0, 0, 2, 1));
  for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {5, 0}, {6, 0}, {0, 4}, {6, 4}}) EXPECT_TRUE(shape.Has(x, y)) << x << y;
  EXPECT_EQ(Count(shape), 8);
}

TEST(DesignRaster, GlyphTextIsSetProportionally) {
  // "1" uses three columns, ":" one, with a pixel of space between glyphs.
  EXPECT_EQ(GlyphTextWidth("1:1", 1), 3 + 1 + 1 + 1 + 3);
  // The scale doubles the glyph columns but not the one-pixel gaps.
  EXPECT_EQ(GlyphTextWidth("1:1", 2), 6 + 1 + 2 + 1 + 6);
  // A character without a glyph takes no width.
  EXPECT_EQ(GlyphTextWidth("x", 2), 0);
  // Exactly as wide as the text: the colon falls in column 4 and the second "1" in columns 6 to 8.
  Image image = Blank(9, 7, kBlack);
  DrawGlyphText(image, 0, 0, "1:1", 1, kWhite);
  EXPECT_EQ(PixelAt(image, 4, 2), kWhite);  // the colon's dots
  EXPECT_EQ(PixelAt(image, 4, 3), kBlack);
  EXPECT_EQ(PixelAt(image, 4, 4), kWhite);
  EXPECT_EQ(PixelAt(image, 7, 0), kWhite);  // the second "1"'s top
}

}  // namespace
}  // namespace marvessa::design
