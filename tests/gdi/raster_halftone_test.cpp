// The smooth (HALFTONE) stretch against a plain floating-point statement of
// its rule, on pictures wide enough to go through every vector path:
// shrinking averages each destination pixel's footprint by area, enlarging
// blends the nearest source pixels by distance, per axis.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "gdi_fixture.h"

namespace gdi {
namespace {

using testing::MemDC;

// Weights of source pixels for destination pixel i of an axis of s source
// and d destination pixels.
std::vector<double> AxisWeights(int i, int s, int d) {
  std::vector<double> w(static_cast<std::size_t>(s), 0.0);
  if (s > d) {
    const double from = double(i) * s / d, to = double(i + 1) * s / d;
    for (int j = 0; j < s; ++j) w[static_cast<std::size_t>(j)] = std::max(0.0, std::min<double>(j + 1, to) - std::max<double>(j, from)) / (to - from);
  } else {
    const double u = (i + 0.5) * s / d - 0.5;
    const int j0 = static_cast<int>(std::floor(u));
    const double f = u - j0;
    w[static_cast<std::size_t>(std::clamp(j0, 0, s - 1))] += 1 - f;
    w[static_cast<std::size_t>(std::clamp(j0 + 1, 0, s - 1))] += f;
  }
  return w;
}

TEST(RasterHalftone, MatchesTheAveragingRule) {
  const int sw = 48, sh = 40;
  MemDC src(sw, sh);
  std::vector<COLORREF> pixels;
  std::uint32_t state = 12345;
  for (int y = 0; y < sh; ++y) {
    for (int x = 0; x < sw; ++x) {
      state = state * 1664525u + 1013904223u;
      const COLORREF c = (state >> 8) & 0xFFFFFF;
      pixels.push_back(c);
      SetPixel(src.dc, x, y, c);
    }
  }
  struct Size {
    int w, h;
  };
  const Size sizes[] = {{12, 10}, {7, 6}, {3, 3}, {100, 90}, {20, 90}, {100, 10}, {48, 17}, {31, 40}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(::testing::Message() << size.w << " x " << size.h);
    MemDC dest(size.w, size.h, RGB(1, 2, 3));
    SetStretchBltMode(dest.dc, HALFTONE);
    ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, size.w, size.h, src.dc, 0, 0, sw, sh, SRCCOPY));
    int worst = 0;
    for (int y = 0; y < size.h; ++y) {
      const std::vector<double> wy = AxisWeights(y, sh, size.h);
      for (int x = 0; x < size.w; ++x) {
        const std::vector<double> wx = AxisWeights(x, sw, size.w);
        const COLORREF got = dest.At(x, y);
        for (int shift = 0; shift <= 16; shift += 8) {
          double want = 0;
          for (int j = 0; j < sh; ++j) {
            if (wy[static_cast<std::size_t>(j)] == 0) continue;
            for (int i = 0; i < sw; ++i) {
              want += wy[static_cast<std::size_t>(j)] * wx[static_cast<std::size_t>(i)] *
                      double((pixels[static_cast<std::size_t>(j * sw + i)] >> shift) & 0xFF);
            }
          }
          worst = std::max(worst, std::abs(int((got >> shift) & 0xFF) - int(std::lround(want))));
        }
      }
    }
    EXPECT_LE(worst, 1);

    // Mirrored, the same pixels in the other order.
    MemDC mirrored(size.w, size.h);
    SetStretchBltMode(mirrored.dc, HALFTONE);
    ASSERT_TRUE(StretchBlt(mirrored.dc, size.w - 1, 0, -size.w, size.h, src.dc, 0, 0, sw, sh, SRCCOPY));
    for (int y = 0; y < size.h; y += 3)
      for (int x = 0; x < size.w; ++x) ASSERT_EQ(mirrored.At(x, y), dest.At(size.w - 1 - x, y)) << x << "," << y;
  }
}

TEST(RasterHalftone, UniformPicturesStayUniform) {
  const COLORREF colour = RGB(201, 7, 99);
  MemDC src(64, 50, colour);
  for (const auto& [w, h] : {std::pair{13, 11}, std::pair{5, 150}, std::pair{300, 2}}) {
    MemDC dest(w, h);
    SetStretchBltMode(dest.dc, HALFTONE);
    StretchBlt(dest.dc, 0, 0, w, h, src.dc, 0, 0, 64, 50, SRCCOPY);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) ASSERT_EQ(dest.At(x, y), colour) << w << "x" << h << " at " << x << "," << y;
  }
}

// The exact pixels, as a hash, of stretches that go through the vector
// paths: a picture shrunk as the view shrinks plan tiles (a quarter, and a
// ratio that leaves remainders), part of it taken from inside, and enlarged.
// Speeding the filter up must leave every one of them as it is.
TEST(RasterHalftone, ExactPixelsStayAsTheyAre) {
  const int sw = 640, sh = 480;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(sw) * sh);
  std::uint32_t state = 777;
  for (auto& p : pixels) {
    state = state * 1664525u + 1013904223u;
    p = state >> 8;
  }
  const HBITMAP bitmap = CreateBitmap(sw, sh, 1, 32, pixels.data());
  const HDC src = CreateCompatibleDC(0);
  SelectObject(src, bitmap);
  struct Case {
    int x, y, w, h;      // destination
    int sx, sy, ssw, ssh;  // source
    std::uint64_t hash;
  };
  const Case cases[] = {
      {0, 0, 160, 120, 0, 0, 640, 480, 12992603703317474331ull},
      {3, 1, 193, 147, 0, 0, 640, 480, 8832762543599155236ull},
      {0, 0, 100, 75, 37, 21, 400, 300, 14583757206408335072ull},
      {0, 0, 300, 200, 500, 400, 120, 80, 15062595075627754888ull},
  };
  for (const Case& c : cases) {
    MemDC dest(c.x + c.w + 2, c.y + c.h + 2, RGB(1, 2, 3));
    SetStretchBltMode(dest.dc, HALFTONE);
    ASSERT_TRUE(StretchBlt(dest.dc, c.x, c.y, c.w, c.h, src, c.sx, c.sy, c.ssw, c.ssh, SRCCOPY));
    std::uint64_t hash = 14695981039346656037ull;
    for (int y = 0; y < dest.height; ++y) {
      for (int x = 0; x < dest.width; ++x) hash = (hash ^ dest.At(x, y)) * 1099511628211ull;
    }
    EXPECT_EQ(hash, c.hash) << c.w << " x " << c.h << " from " << c.ssw << " x " << c.ssh;
  }
  DeleteDC(src);
  DeleteObject(bitmap);
}

}  // namespace
}  // namespace gdi
