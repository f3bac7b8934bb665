// TextOutA and GetTextExtentPoint32A on device contexts: the DC's font,
// colours, background mode, origin and clip.
#include <gtest/gtest.h>

#include <vector>

#include "gdi_fixture.h"
#include "platform/gdi/target_dc.h"

namespace gdi {
namespace {

using testing::MemDC;

constexpr COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

HFONT DraftFont(std::int32_t height) {
  LOGFONT description;
  description.lfHeight = height;
  description.lfQuality = DRAFT_QUALITY;
  return CreateFontIndirect(description);
}

struct Box {
  std::int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
  int count = 0;
};
Box Find(const MemDC& m, COLORREF colour) {
  Box box;
  for (std::int32_t y = 0; y < m.height; ++y) {
    for (std::int32_t x = 0; x < m.width; ++x) {
      if (m.At(x, y) != colour) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
      ++box.count;
    }
  }
  return box;
}

TEST(TextOut, OpaqueFillsTheCellBoxAndTransparentDoesNot) {
  MemDC m(80, 40);
  const HFONT font = DraftFont(16);
  const HGDIOBJ previous = SelectObject(m.dc, font);
  SIZE extent;
  ASSERT_TRUE(GetTextExtentPoint32A(m.dc, "12", 2, &extent));
  EXPECT_GT(extent.cx, 0);
  EXPECT_EQ(extent.cy, 16);  // a positive height is the cell height

  SetTextColor(m.dc, kRed);
  SetBkColor(m.dc, kBlue);
  SetBkMode(m.dc, OPAQUE);
  ASSERT_TRUE(TextOutA(m.dc, 5, 7, "12", 2));
  const Box ink = Find(m, kRed), back = Find(m, kBlue);
  EXPECT_GT(ink.count, 10);
  EXPECT_EQ(back.left, 5);
  EXPECT_EQ(back.top, 7);
  EXPECT_EQ(back.bottom, 7 + 16);
  EXPECT_LE(back.right, 5 + extent.cx);
  EXPECT_GE(ink.left, 5);
  EXPECT_LE(ink.right, 5 + extent.cx);

  m.Fill(kWhite);
  SetBkMode(m.dc, TRANSPARENT);
  ASSERT_TRUE(TextOutA(m.dc, 5, 7, "12", 2));
  EXPECT_EQ(Find(m, kBlue).count, 0);
  EXPECT_EQ(Find(m, kRed).count, ink.count);
  EXPECT_TRUE(TextOutA(m.dc, 0, 0, "", 0));
  SelectObject(m.dc, previous);
  DeleteObject(font);
  const HDC gone = CreateCompatibleDC(0);
  DeleteDC(gone);
  EXPECT_FALSE(TextOutA(gone, 0, 0, "1", 1));
}

TEST(TextOut, HonoursTheTargetOriginAndClip) {
  MemDC screen(100, 40);
  MemDC reference(100, 40);
  const HFONT font = DraftFont(20);
  SelectObject(reference.dc, font);
  SetTextColor(reference.dc, kRed);
  SetBkMode(reference.dc, TRANSPARENT);
  TextOutA(reference.dc, 30, 10, "88", 2);
  const Box whole = Find(reference, kRed);
  ASSERT_GT(whole.count, 0);

  // The same text through a window placed at (20, 5) whose visible part
  // stops halfway through the text.
  const std::int32_t cut = (whole.left + whole.right) / 2;
  const HDC window = CreateTargetDC(screen.bitmap, POINT{20, 5}, RECT{20, 5, cut, 40});
  SelectObject(window, font);
  SetTextColor(window, kRed);
  SetBkMode(window, TRANSPARENT);
  ASSERT_TRUE(TextOutA(window, 10, 5, "88", 2));
  const Box clipped = Find(screen, kRed);
  EXPECT_EQ(clipped.left, whole.left);
  EXPECT_EQ(clipped.top, whole.top);
  EXPECT_LE(clipped.right, cut);
  for (std::int32_t y = 0; y < 40; ++y)
    for (std::int32_t x = 0; x < cut; ++x) ASSERT_EQ(screen.At(x, y), reference.At(x, y)) << x << "," << y;
  DeleteDC(window);
  DeleteObject(font);
}

// A device context keeps the font selected into it: deleting the font's
// handle, or selecting the font into another device context, changes
// nothing it draws; switching fonts back and forth draws each one as at
// first.
TEST(TextOut, ADeviceContextDrawsInTheFontSelectedIntoIt) {
  const auto draw = [](HDC dc, MemDC& m, const char* text) {
    m.Fill(kWhite);
    SetTextColor(dc, kRed);
    SetBkMode(dc, TRANSPARENT);
    EXPECT_TRUE(TextOutA(dc, 2, 2, text, 2));
    std::vector<COLORREF> pixels;
    for (std::int32_t y = 0; y < m.height; ++y)
      for (std::int32_t x = 0; x < m.width; ++x) pixels.push_back(m.At(x, y));
    return pixels;
  };
  MemDC a(60, 40), b(60, 40);
  const HFONT large = DraftFont(24), small = DraftFont(10);
  const HGDIOBJ stock = SelectObject(a.dc, large);
  const auto largeFirst = draw(a.dc, a, "48");
  SelectObject(a.dc, small);
  const auto smallFirst = draw(a.dc, a, "48");
  ASSERT_NE(largeFirst, smallFirst);

  SelectObject(b.dc, small);
  EXPECT_EQ(draw(b.dc, b, "48"), smallFirst);
  SelectObject(a.dc, large);
  EXPECT_EQ(draw(a.dc, a, "48"), largeFirst);
  EXPECT_EQ(draw(b.dc, b, "48"), smallFirst);

  ASSERT_TRUE(DeleteObject(large));
  EXPECT_EQ(GetCurrentObject(a.dc, OBJ_FONT), large);
  EXPECT_EQ(draw(a.dc, a, "48"), largeFirst);
  EXPECT_EQ(SelectObject(b.dc, large), 0u);  // a deleted handle selects nothing
  EXPECT_EQ(draw(b.dc, b, "48"), smallFirst);

  SelectObject(a.dc, stock);
  SelectObject(b.dc, stock);
  DeleteObject(small);
}

// A font made, selected, drawn with and deselected over and over (one for
// every number on a plan) takes back the resolution its device context
// kept, but only its own, and only while the font cache has let no font go
// since: after that it is the font the cache gives now.
TEST(TextOut, AFontSelectedAgainIsTheOneTheFontCacheHolds) {
  MemDC m(40, 20);
  const auto describe = [](std::int32_t height) {
    LOGFONT description;
    description.lfHeight = height;
    description.lfQuality = DRAFT_QUALITY;
    return description;
  };
  const auto selectAndDraw = [&](const LOGFONT& description) {
    const HFONT font = CreateFontIndirect(description);
    const HGDIOBJ before = SelectObject(m.dc, font);
    EXPECT_TRUE(TextOutA(m.dc, 1, 1, "7", 1));
    const text::Font* used = GetDCFont(m.dc, text::ResolveFont);
    SelectObject(m.dc, before);
    DeleteObject(font);
    return used;
  };
  const LOGFONT small = describe(13), large = describe(20);
  const text::FontRef smallCached = text::ResolveFont(small), largeCached = text::ResolveFont(large);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(selectAndDraw(large), largeCached.get());
    EXPECT_EQ(selectAndDraw(small), smallCached.get());
    EXPECT_EQ(selectAndDraw(small), smallCached.get());
  }

  for (std::int32_t h = 1; h <= static_cast<std::int32_t>(text::kMaxCachedFonts) + 10; ++h) {
    text::ResolveFont(describe(200 + h));
  }
  const text::FontRef smallNow = text::ResolveFont(small);
  ASSERT_NE(smallNow.get(), smallCached.get());
  EXPECT_EQ(selectAndDraw(small), smallNow.get());
}

}  // namespace
}  // namespace gdi
