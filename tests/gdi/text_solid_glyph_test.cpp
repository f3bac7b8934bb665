// The solid glyph paths against the per-pixel one: glyphs of every width
// class (one step of eight columns, two, many), cut by clip rectangles on
// every side and by the surface's edges, give the same pixels; and whole runs
// of monochrome fonts drawn by each path give the same surfaces.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/text/glyph.h"
#include "platform/gdi/text/glyph_draw.h"
#include "platform/gdi/text/text_engine.h"

namespace gdi::text {
namespace {

struct Canvas {
  std::int32_t width, height;
  std::vector<std::uint32_t> pixels;
  Canvas(std::int32_t w, std::int32_t h, std::uint32_t seed) : width(w), height(h), pixels(static_cast<std::size_t>(w * h)) {
    for (std::uint32_t& p : pixels) {
      seed = seed * 1664525u + 1013904223u;
      p = seed;
    }
  }
  SurfaceView view() { return SurfaceView{pixels.data(), width, height, width}; }
};

// Where two surfaces first differ, or empty when they do not.
std::string Difference(const Canvas& got, const Canvas& want) {
  for (std::size_t i = 0; i < got.pixels.size(); ++i) {
    if (got.pixels[i] == want.pixels[i]) continue;
    const auto x = static_cast<std::int32_t>(i) % got.width, y = static_cast<std::int32_t>(i) / got.width;
    return "pixel " + std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(got.pixels[i]) +
           ", want " + std::to_string(want.pixels[i]);
  }
  return {};
}

std::vector<GlyphPath> SolidPaths() {
  std::vector<GlyphPath> paths;
  if (HasGlyphPath(GlyphPath::kAvx2)) paths.push_back(GlyphPath::kAvx2);
  return paths;
}

std::string Name(GlyphPath path) {
  switch (path) {
    case GlyphPath::kPerPixel: return "per pixel";
    case GlyphPath::kAvx2: return "avx2";
  }
  return "?";
}

// A glyph whose coverage comes from `level` by column and row.
template <typename Level>
Glyph MakeGlyph(std::int32_t width, std::int32_t rows, Level level) {
  Glyph glyph;
  glyph.width = width;
  glyph.rows = rows;
  glyph.coverage.resize(static_cast<std::size_t>(width * rows));
  for (std::int32_t r = 0; r < rows; ++r) {
    for (std::int32_t c = 0; c < width; ++c) glyph.coverage[static_cast<std::size_t>(r * width + c)] = level(c, r);
  }
  AddSolidMask(glyph);
  return glyph;
}

std::uint8_t Noise(std::int32_t c, std::int32_t r, std::uint32_t salt) {
  std::uint32_t h = static_cast<std::uint32_t>(c) * 2654435761u ^ static_cast<std::uint32_t>(r) * 40503u ^ salt;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return static_cast<std::uint8_t>(h >> 24);
}

// Where a glyph of the given extent is put on a surface of the given extent:
// inside, and across each edge by one pixel, by part of a step, by most of it.
std::vector<std::int64_t> Positions(std::int64_t extent, std::int64_t surface) {
  std::vector<std::int64_t> at = {-extent - 1, -extent + 1, -extent / 2, -1, 0, 3};
  for (std::int64_t back : {extent, extent / 2 + 1, std::int64_t{1}}) {
    at.push_back(surface - back);
  }
  return at;
}

TEST(SolidGlyph, EveryWidthClipAndPositionMatchesThePerPixelPath) {
  const std::vector<GlyphPath> paths = SolidPaths();
  if (paths.empty()) GTEST_SKIP() << "no solid path on this processor";
  constexpr std::int32_t kWidth = 48, kHeight = 14;
  const PixelBox surfaceBox{0, 0, kWidth, kHeight};
  int drawn = 0;
  for (std::int32_t width : {1, 2, 3, 5, 7, 8, 9, 12, 15, 16, 17, 23, 24, 25, 33, 40, 41}) {
    for (std::int32_t rows : {1, 3, 7}) {
      for (bool full : {true, false}) {
        const Glyph glyph = MakeGlyph(width, rows, [&](std::int32_t c, std::int32_t r) -> std::uint8_t {
          // Every bit set shows a lost column or row at once; noise, a shift.
          return full || Noise(c, r, static_cast<std::uint32_t>(width * 7 + rows)) >= 128 ? 255 : 0;
        });
        // Across each edge of the surface (the other coordinate inside), and across two at the corners.
        std::vector<std::pair<std::int64_t, std::int64_t>> positions;
        for (std::int64_t x : Positions(width, kWidth)) positions.emplace_back(x, 2);
        for (std::int64_t y : Positions(rows, kHeight)) positions.emplace_back(5, y);
        for (std::int64_t x : {-width + 3, kWidth - 2}) {
          for (std::int64_t y : {-rows + 1, kHeight - 1}) positions.emplace_back(x, y);
        }
        for (const auto& [x, y] : positions) {
            // Clips relative to the glyph: none, its own box (it lies
            // wholly inside), and cutting it on every side, the left one at
            // every column of the first steps.
            std::vector<PixelBox> clips = {surfaceBox, {x, y, x + width, y + rows}};
            std::vector<std::int32_t> cuts;
            for (std::int32_t cut = 1; cut <= std::min(width - 1, 10); ++cut) cuts.push_back(cut);
            if (width > 12) cuts.insert(cuts.end(), {width / 2, width - 2});
            for (std::int32_t cut : cuts) {
              clips.push_back({x + cut, y, x + width, y + rows});
              clips.push_back({x, y, x + width - cut, y + rows});
              clips.push_back({x + cut, y + 1, x + width - 1, y + rows});
            }
            for (std::int32_t cut = 1; cut < rows; ++cut) clips.push_back({x, y + cut, x + width, y + rows - 1});
            for (const PixelBox& relative : clips) {
              const PixelBox clip{std::max<std::int64_t>(relative.left, 0), std::max<std::int64_t>(relative.top, 0),
                                  std::min<std::int64_t>(relative.right, kWidth),
                                  std::min<std::int64_t>(relative.bottom, kHeight)};
              if (clip.Empty()) continue;
              Canvas want(kWidth, kHeight, static_cast<std::uint32_t>(x * 31 + y));
              DrawGlyph(GlyphPath::kPerPixel, want.view(), clip, glyph, x, y, 0x123456);
              for (GlyphPath path : paths) {
                Canvas got(kWidth, kHeight, static_cast<std::uint32_t>(x * 31 + y));
                DrawGlyph(path, got.view(), clip, glyph, x, y, 0x123456);
                ASSERT_EQ(Difference(got, want), "")
                    << Name(path) << " width " << width << " rows " << rows << (full ? " full" : " noise") << " at "
                    << x << "," << y << " clip " << clip.left << "," << clip.top << "," << clip.right << ","
                    << clip.bottom;
                ++drawn;
              }
            }
        }
      }
    }
  }
  EXPECT_GT(drawn, 10000) << drawn;
}

// Coverage between 0 and 255 (a face's own bitmaps may have it even when
// monochrome is asked for): the solid paths paint the pixels of 128 and
// more, as they always have, and leave the others.
TEST(SolidGlyph, SolidPathsPaintCoverageOfHalfOrMore) {
  const std::vector<GlyphPath> paths = SolidPaths();
  if (paths.empty()) GTEST_SKIP() << "no solid path on this processor";
  for (std::int32_t width : {3, 8, 11, 20}) {
    const Glyph glyph = MakeGlyph(width, 4, [&](std::int32_t c, std::int32_t r) { return Noise(c, r, 5); });
    for (GlyphPath path : paths) {
      Canvas canvas(32, 8, 77);
      const std::vector<std::uint32_t> before = canvas.pixels;
      DrawGlyph(path, canvas.view(), PixelBox{0, 0, 32, 8}, glyph, 2, 1, 0xABCDEF);
      for (std::int32_t y = 0; y < 8; ++y) {
        for (std::int32_t x = 0; x < 32; ++x) {
          const bool inside = x >= 2 && x < 2 + width && y >= 1 && y < 5;
          const bool paint = inside && glyph.coverage[static_cast<std::size_t>((y - 1) * width + x - 2)] >= 128;
          const std::size_t i = static_cast<std::size_t>(y * 32 + x);
          ASSERT_EQ(canvas.pixels[i], paint ? 0xABCDEFu : before[i]) << Name(path) << " " << x << "," << y;
        }
      }
    }
  }
}

TEST(SolidGlyph, MaskHoldsOneBitAPixelAndIsCounted) {
  const Glyph glyph = MakeGlyph(10, 3, [](std::int32_t c, std::int32_t r) -> std::uint8_t {
    return c == 9 || (r == 1 && c == 0) ? 255 : 0;
  });
  EXPECT_EQ(glyph.maskStride, 2);
  EXPECT_EQ(glyph.mask, (std::vector<std::uint8_t>{0x00, 0x02, 0x01, 0x02, 0x00, 0x02, 0x00}));
  EXPECT_EQ(GlyphBytes(glyph), glyph.coverage.size() + glyph.mask.size());
  EXPECT_TRUE(MakeGlyph(0, 0, [](std::int32_t, std::int32_t) -> std::uint8_t { return 255; }).mask.empty());
}

FontRef DraftFont(std::int32_t height, const char* face, std::int32_t weight, bool lines) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfQuality = DRAFT_QUALITY;
  lf.lfUnderline = lines ? 1 : 0;
  lf.lfStrikeOut = lines ? 1 : 0;
  std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
  return ResolveFont(lf);
}

// Restores the path DrawText takes for monochrome fonts.
struct PathScope {
  GlyphPath saved = SolidGlyphPath();
  ~PathScope() { SetSolidGlyphPath(saved); }
};

// Whole runs through DrawText: small fonts whose glyphs take one step a
// row, larger ones of two and more (up to more than 64 columns), bold and
// not, cut by clips and by the surface on every side.
TEST(SolidGlyph, RunsOfMonochromeFontsMatchThePerPixelPath) {
  const std::vector<GlyphPath> paths = SolidPaths();
  if (paths.empty()) GTEST_SKIP() << "no solid path on this processor";
  const PathScope scope;
  struct Case {
    std::int32_t height;
    const char* face;
    std::int32_t weight;
    bool lines;
  };
  const Case cases[] = {{8, "", 0, false},   {8, "", 800, false},    {-8, "Arial", 0, true}, {12, "", 0, false},
                        {16, "", 800, true}, {-24, "Arial", 0, false}, {40, "", 0, false},  {72, "", 800, false},
                        {-110, "", 0, false}};
  for (const Case& c : cases) {
    const FontRef font = DraftFont(c.height, c.face, c.weight, c.lines);
    const bool large = std::abs(c.height) >= 40;
    for (const std::u16string run : {large ? u"W8" : u"0123456789", large ? u"@" : u"W@M%", u"1g"}) {
      const SIZE size = MeasureText(*font, run);
      const std::int32_t w = size.cx + 4, h = size.cy + 4;
      // The run's cell at the surface's corners and across its edges.
      const std::int32_t xs[] = {-size.cx / 2, 0, 3, w - size.cx / 2, w - 2};
      const std::int32_t ys[] = {-size.cy / 2, -1, 0, 2, h - size.cy / 2, h - 3};
      const RECT clips[] = {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
                            {1, 1, w - 1, h - 1},
                            {w / 3, 0, w, h / 2},
                            {0, h / 3, w / 2 + 1, h},
                            {5, 2, 6, h}};
      for (std::int32_t x : xs) {
        for (std::int32_t y : ys) {
          for (const RECT& clip : clips) {
            for (bool opaque : {false, true}) {
              DrawOptions options{RGB(10, 200, 30), opaque, RGB(250, 240, 1)};
              options.clip = clip;
              SetSolidGlyphPath(GlyphPath::kPerPixel);
              Canvas want(w, h, static_cast<std::uint32_t>(x * 7 + y));
              DrawText(*font, run, want.view(), x, y, options);
              for (GlyphPath path : paths) {
                SetSolidGlyphPath(path);
                Canvas got(w, h, static_cast<std::uint32_t>(x * 7 + y));
                DrawText(*font, run, got.view(), x, y, options);
                ASSERT_EQ(Difference(got, want), "")
                    << Name(path) << " height " << c.height << " run of " << run.size() << " at " << x << "," << y
                    << " clip " << clip.left << "," << clip.top << "," << clip.right << "," << clip.bottom;
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace gdi::text
