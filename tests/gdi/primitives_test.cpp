// Lines, rectangles, ellipses, arcs, rectangle fills and flood fills on
// small fixtures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi_fixture.h"

namespace gdi {
namespace {

using testing::BasicColor;
using testing::BasicLegend;
using testing::MemDC;
using Rows = std::vector<std::string>;

// Keeps an object selected into a device context for one scope and owns it, so callers can pass a
// handle straight from CreatePen or CreateSolidBrush. The destructor first puts back what was
// selected at construction, even if the test has selected something else since, and only then
// deletes the object. Declare it after its MemDC, so that it is destroyed while the device context
// still exists.
struct Selected {
  HDC dc;
  HGDIOBJ object, previous;
  Selected(HDC d, HGDIOBJ o) : dc(d), object(o), previous(SelectObject(d, o)) {}
  ~Selected() {
    SelectObject(dc, previous);
    DeleteObject(object);
  }
};

TEST(Primitives, LinesLeaveOutTheEndPoint) {
  struct Case {
    const char* name;
    int style, width;
    POINT from, to;
    Rows want;
  };
  // Going backwards from 5 to 1 paints columns 5 down to 2 and leaves column 1 white. The
  // diagonal's end, (3, 3), lies below the three rows. The wide line covers x = 2 and 3 along its
  // centre, and the round ends add one pixel each way, giving columns 1 to 4.
  const Case cases[] = {
      {"horizontal", PS_SOLID, 1, {1, 1}, {5, 1}, {"......", ".####.", "......"}},
      {"backwards", PS_SOLID, 1, {5, 1}, {1, 1}, {"......", "..####", "......"}},
      {"diagonal", PS_SOLID, 1, {0, 0}, {3, 3}, {"#.....", ".#....", "..#..."}},
      {"wide, round ends", PS_SOLID, 3, {2, 1}, {4, 1}, {".####.", ".####.", ".####."}},
      {"null pen", PS_NULL, 1, {0, 1}, {6, 1}, {"......", "......", "......"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemDC m(6, 3);
    Selected pen(m.dc, CreatePen(c.style, c.width, RGB(0, 0, 0)));
    POINT previous;
    MoveToEx(m.dc, c.from.x, c.from.y, nullptr);
    ASSERT_TRUE(LineTo(m.dc, c.to.x, c.to.y));
    EXPECT_EQ(m.Picture(BasicLegend), c.want);
    // MoveToEx hands back the position it replaces, which is how the test reads where LineTo
    // stopped. The null pen case shows that the position moves even when nothing is drawn.
    MoveToEx(m.dc, 0, 0, &previous);
    EXPECT_EQ(previous, c.to);  // LineTo moves the current position
  }
}

TEST(Primitives, StyledLinesAndTheirGaps) {
  struct Case {
    int style, backMode;
    const char* want;
  };
  // Dots run three pixels on and three off, so 14 pixels hold 3 + 3 + 3 + 3 + 2. A dash is 18
  // pixels long, so a line of 14 ends before its first gap and looks solid.
  const Case cases[] = {
      {PS_DOT, TRANSPARENT, "###...###...##"},
      {PS_DOT, OPAQUE, "###rrr###rrr##"},
      {PS_DASH, TRANSPARENT, "##############"},
  };
  for (const Case& c : cases) {
    MemDC m(14, 1);
    Selected pen(m.dc, CreatePen(c.style, 1, RGB(0, 0, 0)));
    SetBkMode(m.dc, c.backMode);
    // Set for both modes: red may show only in the gaps of the OPAQUE case, and a TRANSPARENT line
    // must ignore it.
    SetBkColor(m.dc, RGB(255, 0, 0));
    MoveToEx(m.dc, 0, 0, nullptr);
    LineTo(m.dc, 14, 0);
    EXPECT_EQ(m.Picture(BasicLegend)[0], c.want) << c.style << " " << c.backMode;
  }
  // Thirty pixels are enough to show the dash's gap: 18 on, 6 off, then 6 of the next dash.
  MemDC m(30, 1);
  Selected pen(m.dc, CreatePen(PS_DASH, 1, RGB(0, 0, 0)));
  SetBkMode(m.dc, TRANSPARENT);
  MoveToEx(m.dc, 0, 0, nullptr);
  LineTo(m.dc, 30, 0);
  EXPECT_EQ(m.Picture(BasicLegend)[0], std::string(18, '#') + std::string(6, '.') + std::string(6, '#'));
}

TEST(Primitives, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  MemDC m(6, 5);
  Selected brush(m.dc, CreateSolidBrush(RGB(255, 0, 0)));
  // The right and bottom edges are exclusive: 1 to 5 draws the outline on columns and rows 1 and
  // 4, with 2 and 3 inside.
  ASSERT_TRUE(Rectangle(m.dc, 1, 1, 5, 5));
  EXPECT_EQ(m.Picture(BasicLegend), (Rows{"......", ".####.", ".#rr#.", ".#rr#.", ".####."}));

  // A null pen draws no outline and fills one pixel less each way.
  m.Fill(RGB(255, 255, 255));
  SelectObject(m.dc, GetStockObject(NULL_PEN));
  Rectangle(m.dc, 1, 1, 5, 5);
  EXPECT_EQ(m.Picture(BasicLegend), (Rows{"......", ".rrr..", ".rrr..", ".rrr..", "......"}));

  // A hollow brush leaves the inside.
  m.Fill(RGB(0, 0, 255));
  SelectObject(m.dc, GetStockObject(BLACK_PEN));
  SelectObject(m.dc, GetStockObject(NULL_BRUSH));
  Rectangle(m.dc, 0, 0, 3, 3);
  EXPECT_EQ(m.Picture(BasicLegend), (Rows{"###bbb", "#b#bbb", "###bbb", "bbbbbb", "bbbbbb"}));
}

TEST(Primitives, EllipseAndArc) {
  MemDC m(9, 9);
  Selected brush(m.dc, CreateSolidBrush(RGB(255, 0, 0)));
  ASSERT_TRUE(Ellipse(m.dc, 0, 0, 9, 9));
  const Rows picture = m.Picture(BasicLegend);
  EXPECT_EQ(picture[4], "#rrrrrrr#");  // widest row touches both sides
  EXPECT_EQ(picture[0][4], '#');
  EXPECT_EQ(picture[8][4], '#');
  EXPECT_EQ(picture[0][0], '.');
  EXPECT_EQ(picture[4][4], 'r');
  // Nine pixels is an odd size, so row and column 4 are their own mirror images and row y pairs
  // with row 8 - y.
  for (std::size_t y = 0; y < 9; ++y) {  // symmetric both ways
    EXPECT_EQ(picture[y], std::string(picture[y].rbegin(), picture[y].rend()));
    EXPECT_EQ(picture[y], picture[8 - y]);
  }

  // Counter-clockwise from the right radial to the top one: the upper-right quarter.
  struct Case {
    POINT start, end;
    bool right, top, left, bottom, upperRight;
  };
  // From the centre, (9, 4) points right and (4, -3) points up. Swapping them takes the other way
  // round, from the top through left and bottom to the right, which leaves out only the
  // upper-right quarter. Both end pixels are drawn either way, so only (7, 1), between them, tells
  // the first two cases apart on that side.
  const Case cases[] = {
      {{9, 4}, {4, -3}, true, true, false, false, true},
      {{4, -3}, {9, 4}, true, true, true, true, false},
      {{9, 4}, {9, 4}, true, true, true, true, true},  // the same radial: the whole ellipse
  };
  for (const Case& c : cases) {
    m.Fill(RGB(255, 255, 255));
    ASSERT_TRUE(Arc(m.dc, 0, 0, 9, 9, c.start.x, c.start.y, c.end.x, c.end.y));
    EXPECT_EQ(m.At(8, 4) == 0, c.right);
    EXPECT_EQ(m.At(4, 0) == 0, c.top);
    EXPECT_EQ(m.At(0, 4) == 0, c.left);
    EXPECT_EQ(m.At(4, 8) == 0, c.bottom);
    EXPECT_EQ(m.At(7, 1) == 0, c.upperRight);
    EXPECT_EQ(m.At(4, 4), RGB(255, 255, 255));  // an arc fills nothing
  }
}

// Coordinates far outside the surface draw what shows, without walking
// every pixel of the shape.
TEST(Primitives, HugeShapesDrawWhatShows) {
  // The span from -kFar to kFar is 4,000,000,000, more than 32 signed bits hold, although each
  // coordinate fits. kRadius is smaller so that 11 + 2 * kRadius, used below, still fits.
  constexpr std::int32_t kFar = 2'000'000'000, kRadius = 1'000'000'000;
  MemDC m(20, 20);
  MoveToEx(m.dc, -kFar, 10, nullptr);
  ASSERT_TRUE(LineTo(m.dc, kFar, 10));
  EXPECT_EQ(m.Picture(BasicLegend)[10], std::string(20, '#'));
  MoveToEx(m.dc, -kFar, -kFar, nullptr);
  LineTo(m.dc, kFar, kFar);  // the diagonal through the surface
  EXPECT_EQ(m.At(3, 3), RGB(0, 0, 0));
  EXPECT_EQ(m.At(17, 17), RGB(0, 0, 0));

  Selected brush(m.dc, CreateSolidBrush(RGB(255, 0, 0)));
  m.Fill(RGB(255, 255, 255));
  ASSERT_TRUE(Ellipse(m.dc, -kFar, -kFar, kFar, kFar));
  EXPECT_EQ(m.Picture(BasicLegend), Rows(20, std::string(20, 'r')));
  ASSERT_TRUE(Rectangle(m.dc, -kFar, -kFar, kFar, 5));
  EXPECT_EQ(m.Picture(BasicLegend)[4], std::string(20, '#'));  // its bottom edge

  // A circle whose top just grazes the surface.
  m.Fill(RGB(255, 255, 255));
  // The box is 2 * kRadius + 1 wide and starts at row 10. Ten pixels from the middle the curve has
  // dropped only about 100 / (2 * kRadius) of a pixel, so it fills row 10 flat. Equal start and
  // end points ask for the whole ellipse.
  ASSERT_TRUE(Arc(m.dc, 10 - kRadius, 10, 11 + kRadius, 11 + 2 * kRadius, 0, 0, 0, 0));
  EXPECT_EQ(m.Picture(BasicLegend)[10], std::string(20, '#'));
  EXPECT_EQ(m.Picture(BasicLegend)[9], std::string(20, '.'));
}

TEST(Primitives, PixelsFillRectAndIntersect) {
  MemDC m(3, 2);
  EXPECT_EQ(SetPixel(m.dc, 2, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(m.dc, 2, 1), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(m.dc, 3, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(m.dc, 0, -1), CLR_INVALID);
  EXPECT_EQ(SetPixel(m.dc, -1, 0, 0), CLR_INVALID);

  const HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  // The rectangle reaches to x = 9 and is cut at the bitmap's edge. The '?' in the expected
  // picture is the RGB(1, 2, 3) pixel set above.
  EXPECT_NE(FillRect(m.dc, RECT{1, 0, 9, 1}, brush), 0);
  EXPECT_EQ(m.Picture(BasicLegend), (Rows{".bb", "..?"}));
  DeleteObject(brush);
  EXPECT_EQ(FillRect(m.dc, RECT{0, 0, 1, 1}, brush), 0);  // stale brush

  RECT out;
  const RECT a{0, 0, 10, 10}, b{5, 5, 20, 20}, c{10, 0, 12, 5};
  EXPECT_TRUE(IntersectRect(&out, &a, &b));
  EXPECT_EQ(out, (RECT{5, 5, 10, 10}));
  // `out` still holds the previous intersection here, so the IsRectEmpty check proves that a
  // failed call clears it.
  EXPECT_FALSE(IntersectRect(&out, &a, &c));  // touching along an edge
  EXPECT_TRUE(IsRectEmpty(&out));
}

TEST(Primitives, FloodFillBothModes) {
  const Rows ring = {"......", ".####.", ".#..#.", ".####.", "......"};
  struct Case {
    const char* name;
    POINT at;
    COLORREF color;
    unsigned type;
    bool result;
    Rows want;
  };
  // FLOODFILLBORDER spreads until it meets the given colour, so it fails when started on it.
  // FLOODFILLSURFACE spreads only over the given colour, so it fails when started on anything
  // else. A refused fill leaves the ring as painted.
  const Case cases[] = {
      {"border, inside", {2, 2}, RGB(0, 0, 0), FLOODFILLBORDER, true,
       {"......", ".####.", ".#rr#.", ".####.", "......"}},
      {"border, outside", {0, 0}, RGB(0, 0, 0), FLOODFILLBORDER, true,
       {"rrrrrr", "r####r", "r#..#r", "r####r", "rrrrrr"}},
      {"surface, the ring", {1, 1}, RGB(0, 0, 0), FLOODFILLSURFACE, true,
       {"......", ".rrrr.", ".r..r.", ".rrrr.", "......"}},
      {"border, on the border", {1, 1}, RGB(0, 0, 0), FLOODFILLBORDER, false, ring},
      {"surface, another colour", {2, 2}, RGB(0, 0, 0), FLOODFILLSURFACE, false, ring},
      {"outside the bitmap", {9, 9}, RGB(0, 0, 0), FLOODFILLBORDER, false, ring},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemDC m(6, 5);
    m.Paint(ring, BasicColor);
    Selected brush(m.dc, CreateSolidBrush(RGB(255, 0, 0)));
    EXPECT_EQ(ExtFloodFill(m.dc, c.at.x, c.at.y, c.color, c.type), c.result);
    EXPECT_EQ(m.Picture(BasicLegend), c.want);
  }
}

TEST(Primitives, FloodFillWithTheSurfaceColourAndOnALargeMaze) {
  // Filling a surface with its own colour ends.
  MemDC same(4, 4);
  // Filled pixels still match the surface colour here, so the fill cannot tell where it has been
  // by colour alone.
  EXPECT_TRUE(ExtFloodFill(same.dc, 0, 0, RGB(255, 255, 255), FLOODFILLSURFACE));
  // A serpentine corridor through 400 x 400 pixels, filled from one end.
  MemDC maze(400, 400);
  const HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  const HGDIOBJ oldPen = SelectObject(maze.dc, pen);
  // Walls stand on the odd rows, each open at one end. Row 1 is drawn from 0 up to but not
  // including 399, leaving x = 399 open; row 3 starts at 1, leaving x = 0 open. The only way down
  // therefore crosses every even row in full, about 80,000 pixels.
  for (std::int32_t y = 1; y < 400; y += 2) {
    const bool gapRight = (y / 2) % 2 == 0;
    MoveToEx(maze.dc, gapRight ? 0 : 1, y, nullptr);
    LineTo(maze.dc, gapRight ? 399 : 400, y);
  }
  SelectObject(maze.dc, oldPen);
  DeleteObject(pen);
  const HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  const HGDIOBJ oldBrush = SelectObject(maze.dc, brush);
  EXPECT_TRUE(ExtFloodFill(maze.dc, 0, 0, RGB(0, 0, 0), FLOODFILLBORDER));
  // Row 398 is entered from the right, through the gap in row 397, so its left end is reached only
  // after the whole corridor.
  EXPECT_EQ(maze.At(0, 398), RGB(0, 0, 255));
  EXPECT_EQ(maze.At(399, 0), RGB(0, 0, 255));
  EXPECT_EQ(maze.At(5, 1), RGB(0, 0, 0));
  SelectObject(maze.dc, oldBrush);
  DeleteObject(brush);
}

}  // namespace
}  // namespace gdi
