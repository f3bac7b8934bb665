// Stretching, mirroring, stretch modes, conversions between monochrome and
// colour, and clipping against both bitmaps.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "gdi_fixture.h"

namespace gdi {
namespace {

using testing::BasicColor;
using testing::BasicLegend;
using testing::MemDC;
using Rows = std::vector<std::string>;

COLORREF Grey(int v) { return RGB(static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v)); }

TEST(RasterStretch, NegativeSizesMirrorIntoTheSameBox) {
  struct Case {
    const char* name;
    std::int32_t x, y, w, h, sx, sy, sw, sh;
    Rows want;
  };
  const Rows source = {"rg#", "b.."};
  const Case cases[] = {
      {"plain", 1, 1, 3, 2, 0, 0, 3, 2, {".....", ".rg#.", ".b...", "....."}},
      // x = left + width - 1 with width -w: mirrored left to right in the box.
      {"mirrored in x", 3, 1, -3, 2, 0, 0, 3, 2, {".....", ".#gr.", "...b.", "....."}},
      {"mirrored in y", 1, 2, 3, -2, 0, 0, 3, 2, {".....", ".b...", ".rg#.", "....."}},
      {"mirrored source", 1, 1, 3, 2, 2, 0, -3, 2, {".....", ".#gr.", "...b.", "....."}},
      {"both mirrored cancel", 3, 1, -3, 2, 2, 0, -3, 2, {".....", ".rg#.", ".b...", "....."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemDC src(3, 2);
    src.Paint(source, BasicColor);
    MemDC dest(5, 4);
    ASSERT_TRUE(StretchBlt(dest.dc, c.x, c.y, c.w, c.h, src.dc, c.sx, c.sy, c.sw, c.sh, SRCCOPY));
    EXPECT_EQ(dest.Picture(BasicLegend), c.want);
  }
}

TEST(RasterStretch, ShrinkFollowsTheStretchMode) {
  const COLORREF a = RGB(0xF0, 0x0F, 0x33), b = RGB(0x3C, 0xC3, 0x55);
  struct Case {
    int mode;
    COLORREF want;
  };
  const Case cases[] = {
      {BLACKONWHITE, a & b},
      {WHITEONBLACK, a | b},
      {COLORONCOLOR, a},
      {HALFTONE, RGB(0x96, 0x69, 0x44)},  // the average, rounded
  };
  MemDC src(2, 2);
  SetPixel(src.dc, 0, 0, a);
  SetPixel(src.dc, 1, 0, b);
  SetPixel(src.dc, 0, 1, a);
  SetPixel(src.dc, 1, 1, b);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    MemDC dest(1, 1);
    EXPECT_EQ(GetStretchBltMode(dest.dc), BLACKONWHITE);
    EXPECT_EQ(SetStretchBltMode(dest.dc, c.mode), BLACKONWHITE);
    EXPECT_EQ(GetStretchBltMode(dest.dc), c.mode);
    ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, 1, 1, src.dc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(dest.At(0, 0), c.want);
  }
}

TEST(RasterStretch, ShrinkDropsOrCombinesWholeRuns) {
  // A single black pixel among white, shrunk 4:1: the AND mode keeps it,
  // the OR and first-pixel modes lose it.
  MemDC src(8, 1);
  SetPixel(src.dc, 2, 0, RGB(0, 0, 0));
  for (const auto& [mode, want] : {std::pair{BLACKONWHITE, "#."}, std::pair{WHITEONBLACK, ".."},
                                   std::pair{COLORONCOLOR, ".."}}) {
    MemDC dest(2, 1, RGB(255, 0, 0));
    SetStretchBltMode(dest.dc, mode);
    StretchBlt(dest.dc, 0, 0, 2, 1, src.dc, 0, 0, 8, 1, SRCCOPY);
    EXPECT_EQ(dest.Picture(BasicLegend)[0], want) << mode;
  }
}

TEST(RasterStretch, HalftoneAveragesEverySourcePixel) {
  struct Case {
    std::vector<int> source;
    std::vector<int> want;
  };
  const Case cases[] = {
      {{0, 0, 0, 255, 0, 0, 0, 0}, {64, 0}},  // 4:1, one bright pixel counts a quarter
      {{100, 100, 200, 0, 0}, {120, 40}},     // 5:2, the middle pixel split between both
      {{0, 255}, {0, 64, 191, 255}},          // enlarging blends neighbours
  };
  for (const Case& c : cases) {
    const auto n = static_cast<std::int32_t>(c.source.size()), m = static_cast<std::int32_t>(c.want.size());
    MemDC src(n, 1);
    for (std::int32_t i = 0; i < n; ++i) SetPixel(src.dc, i, 0, Grey(c.source[static_cast<std::size_t>(i)]));
    MemDC dest(m, 1);
    SetStretchBltMode(dest.dc, HALFTONE);
    ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, m, 1, src.dc, 0, 0, n, 1, SRCCOPY));
    for (std::int32_t i = 0; i < m; ++i) EXPECT_EQ(dest.At(i, 0), Grey(c.want[static_cast<std::size_t>(i)])) << i;
  }
}

TEST(RasterStretch, EnlargingRepeatsPixelsEvenly) {
  MemDC src(2, 1);
  src.Paint({"rb"}, BasicColor);
  MemDC dest(6, 1);
  StretchBlt(dest.dc, 0, 0, 6, 1, src.dc, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(dest.Picture(BasicLegend)[0], "rrrbbb");
}

TEST(RasterStretch, MonochromeAndColourConvert) {
  // Monochrome onto colour: black takes the text colour, white the background.
  MemDC mono(2, 1, RGB(255, 255, 255), true);
  SetPixel(mono.dc, 0, 0, RGB(0, 0, 0));
  MemDC colour(3, 1);
  SetTextColor(colour.dc, RGB(255, 0, 0));
  SetBkColor(colour.dc, RGB(0, 0, 255));
  BitBlt(colour.dc, 0, 0, 2, 1, mono.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(colour.Picture(BasicLegend)[0], "rb.");

  // Colour onto monochrome: the source's background colour becomes white.
  MemDC picture(3, 1);
  picture.Paint({"gr."}, BasicColor);
  SetBkColor(picture.dc, RGB(0, 255, 0));
  MemDC mask(3, 1, RGB(0, 0, 0), true);
  BitBlt(mask.dc, 0, 0, 3, 1, picture.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(mask.Picture(BasicLegend)[0], ".##");
  // Averaging onto monochrome still gives black or white only.
  MemDC checks(4, 1);
  checks.Paint({"#.#."}, BasicColor);
  MemDC halftoned(2, 1, RGB(0, 0, 0), true);
  SetStretchBltMode(halftoned.dc, HALFTONE);
  SetBkColor(checks.dc, RGB(255, 255, 255));
  StretchBlt(halftoned.dc, 0, 0, 2, 1, checks.dc, 0, 0, 4, 1, SRCCOPY);
  for (const COLORREF c : {halftoned.At(0, 0), halftoned.At(1, 0)}) EXPECT_TRUE(c == 0 || c == 0xFFFFFF) << c;
  // Drawing colours on monochrome gives black or white only.
  EXPECT_EQ(SetPixel(mask.dc, 0, 0, RGB(200, 200, 200)), RGB(255, 255, 255));
  EXPECT_EQ(SetPixel(mask.dc, 0, 0, RGB(40, 40, 40)), RGB(0, 0, 0));
}

TEST(RasterStretch, SourceOutsideItsBitmapLeavesTheDestination) {
  MemDC src(3, 3, RGB(255, 0, 0));
  {
    MemDC dest(4, 4);
    ASSERT_TRUE(BitBlt(dest.dc, 0, 0, 4, 4, src.dc, 1, 1, SRCCOPY));
    EXPECT_EQ(dest.Picture(BasicLegend), (Rows{"rr..", "rr..", "....", "...."}));
  }
  {
    MemDC dest(4, 4);
    ASSERT_TRUE(BitBlt(dest.dc, 0, 0, 4, 4, src.dc, -2, 0, SRCCOPY));
    EXPECT_EQ(dest.Picture(BasicLegend), (Rows{"..rr", "..rr", "..rr", "...."}));
  }
  {
    // Enlarged 2:1 from a rectangle half off the bitmap.
    MemDC dest(4, 4);
    ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, 4, 4, src.dc, 2, 1, 2, 2, SRCCOPY));
    EXPECT_EQ(dest.Picture(BasicLegend), (Rows{"rr..", "rr..", "rr..", "rr.."}));
  }
  {
    // Destination edges clip; negative positions are fine.
    MemDC dest(3, 3);
    ASSERT_TRUE(StretchBlt(dest.dc, -1, 2, 4, 4, src.dc, 0, 0, 3, 3, SRCCOPY));
    EXPECT_EQ(dest.Picture(BasicLegend), (Rows{"...", "...", "rrr"}));
  }
}

// A stretch reads only its source rectangle, whatever lies beside it on the
// bitmap: enlarging, shrinking and both at once, in every stretch mode, and
// mirrored.
TEST(RasterStretch, SamplesOnlyInsideTheSourceRectangle) {
  const COLORREF inside = RGB(200, 40, 90);
  MemDC src(9, 9);
  for (std::int32_t y = 0; y < 9; ++y)
    for (std::int32_t x = 0; x < 9; ++x)
      SetPixel(src.dc, x, y, RGB(static_cast<std::uint8_t>(20 * x), static_cast<std::uint8_t>(25 * y), 250));
  for (std::int32_t y = 3; y < 6; ++y)
    for (std::int32_t x = 3; x < 6; ++x) SetPixel(src.dc, x, y, inside);
  struct Size {
    std::int32_t w, h;
  };
  const Size sizes[] = {{10, 10}, {2, 2}, {7, 2}, {2, 7}, {-8, 5}, {5, -8}};
  for (const int mode : {BLACKONWHITE, WHITEONBLACK, COLORONCOLOR, HALFTONE}) {
    for (const Size& size : sizes) {
      SCOPED_TRACE(::testing::Message() << "mode " << mode << ", " << size.w << " x " << size.h);
      const std::int32_t w = std::abs(size.w), h = std::abs(size.h);
      MemDC dest(w, h);
      SetStretchBltMode(dest.dc, mode);
      ASSERT_TRUE(StretchBlt(dest.dc, size.w < 0 ? w - 1 : 0, size.h < 0 ? h - 1 : 0, size.w, size.h, src.dc, 3, 3,
                             3, 3, SRCCOPY));
      for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) ASSERT_EQ(dest.At(x, y), inside) << x << "," << y;
    }
  }

  // One column of the bitmap stretched into a band: each row of the band is
  // exactly the colour of that column's pixel, and likewise for one row.
  MemDC dest(40, 9), across(9, 40);
  for (const int mode : {BLACKONWHITE, WHITEONBLACK, COLORONCOLOR, HALFTONE}) {
    SCOPED_TRACE(::testing::Message() << "band, mode " << mode);
    SetStretchBltMode(dest.dc, mode);
    SetStretchBltMode(across.dc, mode);
    ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, 40, 9, src.dc, 7, 0, 1, 9, SRCCOPY));
    ASSERT_TRUE(StretchBlt(across.dc, 0, 0, 9, 40, src.dc, 0, 1, 9, 1, SRCCOPY));
    for (std::int32_t i = 0; i < 9; ++i) {
      for (std::int32_t k = 0; k < 40; ++k) {
        ASSERT_EQ(dest.At(k, i), src.At(7, i)) << k << "," << i;
        ASSERT_EQ(across.At(i, k), src.At(i, 1)) << i << "," << k;
      }
    }
  }
}

// Copies at the same size, mirrored or not, partly off either bitmap, in
// every stretch mode: each destination pixel takes the one source pixel it
// maps to when that lies on the source bitmap, and keeps its value otherwise.
TEST(RasterStretch, SameSizeCopiesMapPixelForPixel) {
  constexpr std::int32_t kW = 4, kH = 3;
  auto sourceColor = [](std::int32_t x, std::int32_t y) {
    return RGB(static_cast<std::uint8_t>(40 + 50 * x), static_cast<std::uint8_t>(30 + 60 * y), 77);
  };
  MemDC src(kW, kH);
  for (std::int32_t y = 0; y < kH; ++y)
    for (std::int32_t x = 0; x < kW; ++x) SetPixel(src.dc, x, y, sourceColor(x, y));
  const COLORREF untouched = RGB(1, 2, 3);
  for (const int mode : {BLACKONWHITE, WHITEONBLACK, COLORONCOLOR, HALFTONE}) {
    for (const bool mirrorX : {false, true}) {
      for (const bool mirrorY : {false, true}) {
        for (const auto [x, y, sx, sy] : {std::array{-2, 1, 0, 0}, {3, -1, 1, 1}, {1, 1, -2, 2}, {0, 0, 2, -1}}) {
          SCOPED_TRACE(::testing::Message() << "mode " << mode << " mirror " << mirrorX << mirrorY << " at " << x
                                            << "," << y << " from " << sx << "," << sy);
          MemDC dest(5, 4, untouched);
          SetStretchBltMode(dest.dc, mode);
          // A mirrored box keeps its place: its far edge is given.
          ASSERT_TRUE(StretchBlt(dest.dc, mirrorX ? x + kW - 1 : x, mirrorY ? y + kH - 1 : y, mirrorX ? -kW : kW,
                                 mirrorY ? -kH : kH, src.dc, sx, sy, kW, kH, SRCCOPY));
          for (std::int32_t py = 0; py < dest.height; ++py) {
            for (std::int32_t px = 0; px < dest.width; ++px) {
              const std::int32_t i = px - x, j = py - y;
              COLORREF want = untouched;
              if (i >= 0 && i < kW && j >= 0 && j < kH) {
                const std::int32_t fx = sx + (mirrorX ? kW - 1 - i : i), fy = sy + (mirrorY ? kH - 1 - j : j);
                if (fx >= 0 && fx < kW && fy >= 0 && fy < kH) want = sourceColor(fx, fy);
              }
              EXPECT_EQ(dest.At(px, py), want) << px << "," << py;
            }
          }
        }
      }
    }
  }
}

TEST(RasterStretch, HugeRectanglesCostWhatShows) {
  MemDC src(2, 2);
  src.Paint({"rg", "b#"}, BasicColor);
  for (const int mode : {BLACKONWHITE, HALFTONE}) {
    MemDC dest(4, 4);
    SetStretchBltMode(dest.dc, mode);
    ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, INT32_MAX, INT32_MAX, src.dc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(dest.Picture(BasicLegend), (Rows{"rrrr", "rrrr", "rrrr", "rrrr"})) << mode;
    ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, 4, 4, src.dc, INT32_MIN / 2, 0, INT32_MAX, 2, SRCCOPY));
    EXPECT_FALSE(StretchBlt(dest.dc, 0, 0, INT32_MIN, 4, src.dc, 0, 0, 2, 2, SRCCOPY));
  }
}

TEST(RasterStretch, OverlappingCopyWithinOneBitmap) {
  MemDC m(4, 2);
  m.Paint({"rgb.", "...."}, BasicColor);
  BitBlt(m.dc, 1, 0, 3, 2, m.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(m.Picture(BasicLegend), (Rows{"rrgb", "...."}));
  BitBlt(m.dc, 0, 1, 4, 1, m.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(m.Picture(BasicLegend), (Rows{"rrgb", "rrgb"}));
}

// The picture convention: the mask by OR, then the picture by AND, leaves
// the surface around the shape and puts the picture on it; again on top
// changes nothing.
TEST(RasterStretch, MaskThenPictureShowsTheSurfaceAround) {
  MemDC mask(3, 1, RGB(0, 0, 0));
  SetPixel(mask.dc, 1, 0, RGB(255, 255, 255));
  MemDC picture(3, 1);
  SetPixel(picture.dc, 1, 0, RGB(0, 0, 255));
  MemDC plan(3, 1, RGB(0, 255, 0));
  for (int pass = 0; pass < 2; ++pass) {
    StretchBlt(plan.dc, 2, 0, -3, 1, mask.dc, 0, 0, 3, 1, SRCPAINT);
    StretchBlt(plan.dc, 2, 0, -3, 1, picture.dc, 0, 0, 3, 1, SRCAND);
    EXPECT_EQ(plan.Picture(BasicLegend)[0], "gbg");
  }
}

}  // namespace
}  // namespace gdi
