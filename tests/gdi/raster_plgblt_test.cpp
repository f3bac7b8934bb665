// Parallelogram copies: the turned unit pictures land with their corners on
// the given points, axis-aligned cases equal plain copies, and both bitmaps
// clip.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gdi_fixture.h"

namespace gdi {
namespace {

using testing::BasicColor;
using testing::BasicLegend;
using testing::MemDC;

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

// A w x h picture, white, with 3 x 3 blocks of red, green and blue in its
// upper-left, upper-right and lower-left corners.
void PaintCorners(MemDC& m) {
  for (std::int32_t y = 0; y < 3; ++y) {
    for (std::int32_t x = 0; x < 3; ++x) {
      SetPixel(m.dc, x, y, kRed);
      SetPixel(m.dc, m.width - 1 - x, y, kGreen);
      SetPixel(m.dc, x, m.height - 1 - y, kBlue);
    }
  }
}

COLORREF At(const MemDC& m, double x, double y) {
  return m.At(static_cast<std::int32_t>(std::floor(x)), static_cast<std::int32_t>(std::floor(y)));
}

TEST(RasterPlgBlt, TurnedUnitsLandOnTheirPoints) {
  struct Case {
    const char* name;
    std::int32_t width, height, side;
    POINT points[3];
  };
  const Case cases[] = {
      {"27 x 15 at 45", 27, 15, 37, {{14, 2}, {35, 23}, {2, 14}}},
      {"27 x 15 at 90", 27, 15, 37, {{27, 4}, {27, 33}, {10, 4}}},
      {"27 x 15 at 225", 27, 15, 37, {{35, 14}, {14, 35}, {23, 2}}},
      {"27 x 15 at 300", 27, 15, 37, {{4, 27}, {19, 2}, {18, 35}}},
      {"20 x 20 at 45", 20, 20, 35, {{17, 3}, {32, 17}, {3, 18}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemDC source(c.width, c.height);
    PaintCorners(source);
    MemDC canvas(c.side, c.side);
    ASSERT_TRUE(PlgBlt(canvas.dc, c.points, source.dc, 0, 0, c.width, c.height, 0, 0, 0));

    // One source pixel along each edge, as a step in the destination.
    const double ux = (c.points[1].x - c.points[0].x) / double(c.width), uy = (c.points[1].y - c.points[0].y) / double(c.width);
    const double vx = (c.points[2].x - c.points[0].x) / double(c.height), vy = (c.points[2].y - c.points[0].y) / double(c.height);
    const auto& p = c.points;
    // Inside each corner block, next to the point: the corner's colour.
    EXPECT_EQ(At(canvas, p[0].x + 1.5 * (ux + vx), p[0].y + 1.5 * (uy + vy)), kRed);
    EXPECT_EQ(At(canvas, p[1].x + 1.5 * (vx - ux), p[1].y + 1.5 * (vy - uy)), kGreen);
    EXPECT_EQ(At(canvas, p[2].x + 1.5 * (ux - vx), p[2].y + 1.5 * (uy - vy)), kBlue);
    // Just outside the upper-left corner: untouched (or off the canvas).
    EXPECT_NE(At(canvas, p[0].x - 1.5 * (ux + vx), p[0].y - 1.5 * (uy + vy)), kRed);
    // Only the parallelogram is drawn: the coloured pixels are the three blocks' share of its area.
    int coloured = 0;
    for (std::int32_t y = 0; y < c.side; ++y)
      for (std::int32_t x = 0; x < c.side; ++x) coloured += canvas.At(x, y) != kWhite;
    const double blockArea = std::abs(ux * vy - uy * vx) * 27;
    EXPECT_NEAR(coloured, blockArea, blockArea * 0.35);
  }
}

TEST(RasterPlgBlt, AxisAlignedEqualsPlainCopies) {
  MemDC source(3, 2);
  source.Paint({"rg#", "b.."}, BasicColor);
  struct Case {
    const char* name;
    POINT points[3];
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"straight", {{1, 1}, {4, 1}, {1, 3}}, {".....", ".rg#.", ".b...", "....."}},
      {"mirrored", {{4, 1}, {1, 1}, {4, 3}}, {".....", ".#gr.", "...b.", "....."}},
      {"doubled in y", {{1, 0}, {4, 0}, {1, 4}}, {".rg#.", ".rg#.", ".b...", ".b..."}},
      {"quarter turn", {{3, 0}, {3, 3}, {1, 0}}, {".br..", "..g..", "..#..", "....."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemDC dest(5, 4);
    ASSERT_TRUE(PlgBlt(dest.dc, c.points, source.dc, 0, 0, 3, 2, 0, 0, 0));
    EXPECT_EQ(dest.Picture(BasicLegend), c.want);
  }
}

TEST(RasterPlgBlt, ClipsAtBothBitmapsAndRefusesFlatShapes) {
  MemDC source(2, 2, kRed);
  {
    // Reaching past the canvas: cut at its edges.
    MemDC dest(3, 3);
    const POINT points[3] = {{-1, -1}, {3, -1}, {-1, 3}};
    ASSERT_TRUE(PlgBlt(dest.dc, points, source.dc, 0, 0, 2, 2, 0, 0, 0));
    EXPECT_EQ(dest.Picture(BasicLegend), (std::vector<std::string>{"rrr", "rrr", "rrr"}));
  }
  {
    // A source rectangle half off its bitmap: those destination pixels stay.
    MemDC dest(4, 2);
    const POINT points[3] = {{0, 0}, {4, 0}, {0, 2}};
    ASSERT_TRUE(PlgBlt(dest.dc, points, source.dc, 1, 0, 4, 2, 0, 0, 0));
    EXPECT_EQ(dest.Picture(BasicLegend), (std::vector<std::string>{"r...", "r..."}));
  }
  MemDC dest(3, 3);
  const POINT flat[3] = {{0, 0}, {2, 2}, {1, 1}};
  EXPECT_FALSE(PlgBlt(dest.dc, flat, source.dc, 0, 0, 2, 2, 0, 0, 0));
}

TEST(RasterPlgBlt, MaskSelectsPixels) {
  MemDC source(2, 1, kBlue);
  const std::uint8_t bits[2] = {0x40, 0};  // second pixel white
  const HBITMAP mask = CreateBitmap(2, 1, 1, 1, bits);
  MemDC dest(2, 1, kGreen);
  const POINT points[3] = {{0, 0}, {2, 0}, {0, 1}};
  ASSERT_TRUE(PlgBlt(dest.dc, points, source.dc, 0, 0, 2, 1, mask, 0, 0));
  EXPECT_EQ(dest.Picture(BasicLegend)[0], "gb");
  DeleteObject(mask);
}

}  // namespace
}  // namespace gdi
