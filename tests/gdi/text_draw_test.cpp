// Drawing runs: colour and extent, background box, clipping, runs cut by
// surface edges, lines and characters without glyphs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/text/text_engine.h"
#include "platform/gdi/text/utf16.h"

namespace gdi::text {
namespace {

// Draws short runs through DrawText into in-memory canvases and scans the canvases pixel by pixel.
// A LOGFONT becomes a font through ResolveFont, MeasureText gives the cell box to expect, and the
// picture is judged against that box, a second drawing or arithmetic done in the test. Tests share
// no canvas, so they can run in any order. The text and background colours are COLORREF values and
// must go through PixelFromColor before they are compared with a canvas, whereas kWhite is already
// a pixel; white reads the same in either channel order.
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Rows are packed without gaps, so width also serves as the last value of the view, and pixel (7,
// 5) of an 80 wide canvas is element 5 * 80 + 7 = 407. The view points into the vector: it must
// not outlive the canvas or a resize of pixels. Coordinates passed to at() are not checked.
struct Canvas {
  std::int32_t width, height;
  std::vector<std::uint32_t> pixels;
  Canvas(std::int32_t w, std::int32_t h, std::uint32_t fill = kWhite)
      : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}
  SurfaceView view() { return SurfaceView{pixels.data(), width, height, width}; }
  std::uint32_t at(std::int32_t x, std::int32_t y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

FontRef Font(std::int32_t height, std::uint8_t quality, const char* face = "", std::int32_t weight = 0) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfQuality = quality;
  // At most one byte less than the array is copied, so a long face name is cut and the last byte
  // stays as LOGFONT set it.
  std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
  return ResolveFont(lf);
}

// Right and bottom are exclusive, so boxes that share an edge share no pixel, and a rectangle with
// right <= left or bottom <= top contains nothing.
bool Inside(std::int32_t x, std::int32_t y, const RECT& r) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

TEST(TextDraw, RunDrawsInItsColourInsideItsCellBox) {
  struct Case {
    std::int32_t height;
    std::uint8_t quality;
    const char* face;
    std::int32_t weight;
    bool solid;  // only the text colour appears
  };
  const Case cases[] = {
      {8, DRAFT_QUALITY, "", 800, true},  // a unit number
      {8, DRAFT_QUALITY, "", 0, true},
      {-16, NONANTIALIASED_QUALITY, "Arial", 0, true},
      {-19, DEFAULT_QUALITY, "Haettenschweiler", 500, false},
      {-35, ANTIALIASED_QUALITY, "Arial", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.height) + " quality " + std::to_string(c.quality));
    const FontRef font = Font(c.height, c.quality, c.face, c.weight);
    const SIZE size = MeasureText(*font, u"12");
    Canvas canvas(80, 60);
    // Starting at (7, 5) on a larger canvas leaves a white margin on all sides, where any pixel
    // drawn outside the measured box shows up.
    DrawText(*font, u"12", canvas.view(), 7, 5, DrawOptions{kRed});
    const RECT box{7, 5, 7 + size.cx, 5 + size.cy};
    int textPixels = 0, blended = 0;
    for (std::int32_t y = 0; y < canvas.height; ++y) {
      for (std::int32_t x = 0; x < canvas.width; ++x) {
        const std::uint32_t p = canvas.at(x, y);
        if (p == kWhite) continue;
        EXPECT_TRUE(Inside(x, y, box)) << x << "," << y;
        if (p == PixelFromColor(kRed)) {
          ++textPixels;
        } else {
          // Between the text colour and the white background, channel by channel.
          ++blended;
          // Red can only lie between 200 and 255, while green and blue both run from 0 to 255 by
          // the same coverage and so stay equal. Coverage 128 of 255 gives RGB(227, 127, 127).
          EXPECT_GE(GetRValue(ColorFromPixel(p)), GetRValue(kRed));
          EXPECT_EQ(GetGValue(ColorFromPixel(p)), GetBValue(ColorFromPixel(p)));
        }
      }
    }
    EXPECT_GT(textPixels, 0);
    // The equality works both ways: a solid font must blend nothing, and a smoothed one must blend
    // at least one pixel, so losing the smoothing fails too.
    EXPECT_EQ(blended == 0, c.solid);
  }
}

// Every pixel under a run moves towards the text colour in proportion to
// its coverage, rounded to nearest, whatever lay there (the high byte
// included); uncovered pixels keep every bit. The coverage is read off the
// same run drawn in white on black. Solid fonts cover fully or not at all.
TEST(TextDraw, EachPixelTakesTheTextColourByItsCoverage) {
  struct Case {
    std::int32_t height;
    std::uint8_t quality;
    const char* face;
    std::int32_t weight;
    bool solid;
  };
  const Case cases[] = {
      {-31, ANTIALIASED_QUALITY, "Arial", 0, false},
      {8, DRAFT_QUALITY, "", 800, true},  // a unit number
      {-16, NONANTIALIASED_QUALITY, "Arial", 0, true},
      {-40, DRAFT_QUALITY, "", 0, true},
  };
  // Three different channel values, so that swapped channels cannot pass unnoticed.
  const COLORREF colour = RGB(30, 140, 250);
  const std::uint32_t text = PixelFromColor(colour);
  for (const Case& c : cases) {
    const FontRef font = Font(c.height, c.quality, c.face, c.weight);
    for (const std::u16string run : {u"8", u"@W", u"g1i", u"%&#MN", u"12345"}) {
      SCOPED_TRACE(std::to_string(c.height) + " " + std::string(run.begin(), run.end()));
      Canvas coverage(160, 50, 0);
      // White over black turns coverage into the pixel itself: (255 * a + 0 * (255 - a)) / 255 = a
      // in each channel, which is why reading the low byte is enough below. Position and run must
      // match the second drawing exactly.
      DrawText(*font, run, coverage.view(), 3, 2, DrawOptions{RGB(255, 255, 255)});
      Canvas canvas(160, 50);
      std::uint32_t seed = 99;
      for (std::uint32_t& p : canvas.pixels) {
        seed = seed * 1664525u + 1013904223u;
        // The whole 32-bit value is stored, so the high byte holds noise as well.
        p = seed;
      }
      const std::vector<std::uint32_t> before = canvas.pixels;
      DrawText(*font, run, canvas.view(), 3, 2, DrawOptions{colour});
      int partial = 0, full = 0;
      for (std::int32_t y = 0; y < canvas.height; ++y) {
        for (std::int32_t x = 0; x < canvas.width; ++x) {
          const std::uint32_t old = before[static_cast<std::size_t>(y * canvas.width + x)];
          const std::uint32_t alpha = coverage.at(x, y) & 0xFF;
          std::uint32_t want = old;
          if (alpha == 255) {
            ++full;
            want = text;
          } else if (alpha > 0) {
            ++partial;
            // Starting from zero and filling three channels means a partly covered pixel must end
            // with a zero high byte, unlike an uncovered one.
            want = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
              const std::uint32_t v = ((text >> shift) & 0xFF) * alpha + ((old >> shift) & 0xFF) * (255 - alpha);
              // For text 250, old 10 and coverage 90, v is 22500 + 1650 = 24150, and 24150 / 255 =
              // 94.7 gives 95 where truncation would give 94. As 255 is odd, v / 255 never falls
              // exactly halfway, so the rule for ties does not matter.
              want |= static_cast<std::uint32_t>(std::lround(v / 255.0)) << shift;
            }
          }
          ASSERT_EQ(canvas.at(x, y), want) << x << "," << y << " coverage " << alpha;
        }
      }
      EXPECT_GT(full, 0);
      EXPECT_EQ(partial == 0, c.solid);
    }
  }
}

TEST(TextDraw, OpaqueFillsTheCellBoxOnly) {
  const FontRef font = Font(16, DRAFT_QUALITY);
  const SIZE size = MeasureText(*font, u"47");
  Canvas canvas(60, 40);
  DrawText(*font, u"47", canvas.view(), 10, 12, DrawOptions{kRed, true, kBlue});
  const RECT box{10, 12, 10 + size.cx, 12 + size.cy};
  int red = 0;
  for (std::int32_t y = 0; y < canvas.height; ++y) {
    for (std::int32_t x = 0; x < canvas.width; ++x) {
      const std::uint32_t p = canvas.at(x, y);
      if (!Inside(x, y, box)) {
        EXPECT_EQ(p, kWhite) << x << "," << y;
      } else {
        // Only two colours are allowed because the draft font does not blend; a smoothed font
        // would need a looser check here.
        EXPECT_TRUE(p == PixelFromColor(kBlue) || p == PixelFromColor(kRed)) << x << "," << y;
        red += p == PixelFromColor(kRed) ? 1 : 0;
      }
    }
  }
  EXPECT_GT(red, 0);
}

// A background that is not uniform, so that blending against it shows.
Canvas Patterned(std::int32_t w, std::int32_t h, std::int32_t originX) {
  Canvas c(w, h);
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x) {
      c.pixels[static_cast<std::size_t>(y * w + x)] = static_cast<std::uint32_t>(((x + originX) * 37 + y * 11) & 0xFF) * 0x010101u;
    }
  }
  return c;
}

TEST(TextDraw, RunCutBySurfaceEdgesMatchesTheWholeRun) {
  struct Case {
    std::uint8_t quality;
    std::int32_t height;
    std::int32_t y;  // the cell may also start above the surfaces
  };
  const Case cases[] = {{DRAFT_QUALITY, 8, 3}, {DRAFT_QUALITY, 8, -4}, {ANTIALIASED_QUALITY, -20, -6},
                        {DEFAULT_QUALITY, 24, 1}};
  for (const Case& c : cases) {
    // Underline and strikeout take a drawing step of their own to cut, so each position is tried
    // with both and with neither.
    for (bool lines : {false, true}) {
      LOGFONT lf;
      lf.lfHeight = c.height;
      lf.lfQuality = c.quality;
      lf.lfUnderline = lines ? 1 : 0;
      lf.lfStrikeOut = lines ? 1 : 0;
      const FontRef font = ResolveFont(lf);
      const std::int32_t runWidth = MeasureText(*font, u"128").cx;
      // The seam between two tiles of width 40 passes through every column of the run.
      for (std::int32_t x = 40 - runWidth - 1; x <= 41; ++x) {
        SCOPED_TRACE("quality " + std::to_string(c.quality) + " x " + std::to_string(x) + " y " + std::to_string(c.y));
        Canvas whole = Patterned(80, 30, 0);
        DrawText(*font, u"128", whole.view(), x, c.y, DrawOptions{kRed});
        Canvas left = Patterned(40, 30, 0);
        Canvas right = Patterned(40, 30, 40);
        DrawText(*font, u"128", left.view(), x, c.y, DrawOptions{kRed});
        // Subtracting 40 names the same place in the right tile's coordinates. The result is often
        // negative, which cuts the run at the tile's left edge.
        DrawText(*font, u"128", right.view(), x - 40, c.y, DrawOptions{kRed});
        int mismatches = 0;
        for (std::int32_t py = 0; py < 30; ++py) {
          for (std::int32_t px = 0; px < 80; ++px) {
            const std::uint32_t part = px < 40 ? left.at(px, py) : right.at(px - 40, py);
            mismatches += part != whole.at(px, py) ? 1 : 0;
          }
        }
        EXPECT_EQ(mismatches, 0);
      }
    }
  }
}

TEST(TextDraw, ClipRectIsNeverLeft) {
  const FontRef font = Font(-20, ANTIALIASED_QUALITY, "Arial");
  Canvas whole(60, 40);
  DrawText(*font, u"808", whole.view(), -3, -2, DrawOptions{kRed, true, kBlue});
  // Some clips reach beyond the surface, one has no width and one is inverted. Inside() is false
  // everywhere for the last two, so those canvases must stay white.
  const RECT clips[] = {{5, 4, 17, 13}, {-10, -10, 8, 50}, {30, 0, 200, 200}, {10, 10, 10, 30}, {20, 20, 5, 5}};
  for (const RECT& clip : clips) {
    Canvas clipped(60, 40);
    DrawOptions options{kRed, true, kBlue};
    options.clip = clip;
    DrawText(*font, u"808", clipped.view(), -3, -2, options);
    for (std::int32_t y = 0; y < 40; ++y) {
      for (std::int32_t x = 0; x < 60; ++x) {
        // Comparing with the unclipped drawing shows that a clip decides which pixels are written
        // but never alters their values. The opaque background makes a leak visible even between
        // glyphs.
        const std::uint32_t expected = Inside(x, y, clip) ? whole.at(x, y) : kWhite;
        ASSERT_EQ(clipped.at(x, y), expected) << x << "," << y << " clip " << clip.left << "," << clip.top;
      }
    }
  }
}

// Rows of the cell that the text colour covers across the whole run.
std::vector<std::int32_t> FullRows(const Canvas& c, std::int32_t x, std::int32_t y, SIZE size) {
  std::vector<std::int32_t> rows;
  for (std::int32_t r = 0; r < size.cy; ++r) {
    bool full = true;
    for (std::int32_t col = x; col < x + size.cx; ++col) full = full && c.at(col, y + r) == PixelFromColor(kRed);
    if (full) rows.push_back(r);
  }
  return rows;
}

TEST(TextDraw, UnderlineBelowAndStrikeoutAboveTheBaseline) {
  for (std::int32_t height : {8, 16, -30}) {
    for (int kind = 0; kind < 3; ++kind) {
      SCOPED_TRACE(std::to_string(height) + " kind " + std::to_string(kind));
      LOGFONT lf;
      lf.lfHeight = height;
      lf.lfQuality = NONANTIALIASED_QUALITY;
      lf.lfUnderline = kind == 1 ? 1 : 0;
      lf.lfStrikeOut = kind == 2 ? 1 : 0;
      const FontRef font = ResolveFont(lf);
      const SIZE size = MeasureText(*font, u"37");
      const std::int32_t ascent = GetMetrics(*font).ascent;
      Canvas canvas(60, 50);
      DrawText(*font, u"37", canvas.view(), 4, 3, DrawOptions{kRed});
      const std::vector<std::int32_t> rows = FullRows(canvas, 4, 3, size);
      // The control case: the glyphs of "37" alone must fill no row from edge to edge, otherwise a
      // full row in the other two kinds would not prove that a line was drawn.
      if (kind == 0) {
        EXPECT_TRUE(rows.empty());
      } else {
        ASSERT_FALSE(rows.empty());
        for (std::int32_t r : rows) {
          if (kind == 1) {
            // Rows 0 to ascent - 1 lie above the baseline. With an ascent of 13, an underline may
            // use row 13 and below, a strikeout row 12 and above.
            EXPECT_GE(r, ascent);
          } else {
            EXPECT_LT(r, ascent);
          }
        }
      }
    }
  }
}

TEST(TextDraw, CharactersWithoutGlyphsDrawTheMissingGlyph) {
  const FontRef font = Font(16, DRAFT_QUALITY, "Arial");
  const std::int32_t missing = MeasureText(*font, u"\uE000").cx;  // private use: not in the face
  EXPECT_GT(missing, 0);
  // This character takes two UTF-16 units, so measuring each half on its own would count the
  // missing glyph twice.
  EXPECT_EQ(MeasureText(*font, u"\U000F0000").cx, missing);  // one character, not two
  Canvas canvas(30, 30);
  DrawText(*font, u"\uE000", canvas.view(), 2, 2, DrawOptions{kRed});
  int drawn = 0;
  for (std::uint32_t p : canvas.pixels) drawn += p != kWhite ? 1 : 0;
  EXPECT_GT(drawn, 0);
}

TEST(TextDraw, Utf16Decoding) {
  struct Case {
    std::u16string text;
    std::u32string expected;
  };
  const Case cases[] = {
      {u"A1", U"A1"},
      {u"\U0001F600x", U"\U0001F600x"},
      {u"\U0010FFFF", U"\U0010FFFF"},
      {std::u16string{u'\xD800'}, U"\uFFFD"},                      // high at the end
      {std::u16string{u'\xD800', u'1'}, U"\uFFFD" U"1"},           // high before a non-surrogate
      {std::u16string{u'\xDC00', u'\xD800'}, U"\uFFFD\uFFFD"},      // low first
      {std::u16string{u'\xD800', u'\xD800', u'\xDC00'}, U"\uFFFD\U00010000"},
  };
  for (const Case& c : cases) {
    std::u32string decoded;
    // NextCodePoint moves i itself, and the loop ends only because each call consumes at least one
    // unit. In D800 D800 DC00 the first unit yields U+FFFD and moves i to 1; the remaining pair
    // yields U+10000 and moves i to 3.
    for (std::size_t i = 0; i < c.text.size();) decoded.push_back(NextCodePoint(c.text, i));
    EXPECT_EQ(decoded, c.expected);
  }
}

TEST(TextDraw, NothingToDrawChangesNothing) {
  const FontRef font = Font(16, DRAFT_QUALITY);
  // An empty run has no width but keeps the full cell height.
  EXPECT_EQ(MeasureText(*font, u""), (SIZE{0, 16}));
  Canvas canvas(20, 20);
  DrawText(*font, u"", canvas.view(), 0, 0, DrawOptions{kRed, true, kBlue});
  DrawText(*font, u"88", canvas.view(), INT32_MIN, INT32_MAX, DrawOptions{kRed, true, kBlue});
  // A run wider than three pixels would end past INT32_MAX here, so adding its width to x in 32
  // bits would overflow.
  DrawText(*font, u"88", canvas.view(), INT32_MAX - 3, 0, DrawOptions{kRed, true, kBlue});
  // No canvas lies behind this view, so the loop below says nothing about it; the call only has to
  // return.
  DrawText(*font, u"88", SurfaceView{}, 0, 0, DrawOptions{kRed, true, kBlue});
  for (std::uint32_t p : canvas.pixels) ASSERT_EQ(p, kWhite);
}

}  // namespace
}  // namespace gdi::text
