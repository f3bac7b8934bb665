// Painting and composition: every window keeps its own pixels (made only
// once something other than a fill draws on them), the screen shows them in
// z-order, and the update lock freezes a window on screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gdi/codec/image.h"
#include "platform/gdi/gdi.h"
#include "platform/user/screen.h"
#include "recorder.h"
#include "support/process_memory.h"

namespace usertest {
namespace {

namespace hl = backend::headless;
using gdi::RGB;

// Builds small window trees on the headless backend, lets them paint, and reads single pixels back
// from the composed screen. The fixture answers WM_PAINT by filling the window with the colour
// paired with its handle in a list, so a test that changes an entry can tell repainted pixels from
// kept ones. Ordinary painting waits for a flush, while hiding or destroying a window shows in the
// next pixel read without one.
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0), kWhite = RGB(255, 255, 255);

void Fill(gdi::HDC dc, RECT r, COLORREF color) {
  const gdi::HBRUSH brush = gdi::CreateSolidBrush(color);
  gdi::FillRect(dc, r, brush);
  gdi::DeleteObject(brush);
}

// Paints each window in the colour the test gives it.
class Screen : public ::testing::Test {
 protected:
  Recorder rec;
  std::vector<std::pair<HWND, COLORREF>> colors;
  void SetUp() override {
    rec.on = [this](HWND h, UINT m, WPARAM, LPARAM) -> LRESULT {
      if (m != WM_PAINT) return 0;
      PAINTSTRUCT ps;
      // Runs for a window with no colour in the list too: BeginPaint clears the update region, and
      // without it WM_PAINT would keep coming.
      BeginPaint(h, &ps);
      for (const auto& [hwnd, color] : colors) {
        if (hwnd == h) Fill(ps.hdc, RECT{0, 0, 10000, 10000}, color);
      }
      EndPaint(h, &ps);
      return 1;
    };
  }
  HWND Painted(HWND h, COLORREF color) {
    colors.emplace_back(h, color);
    return h;
  }
};

TEST_F(Screen, ChildrenShowOverTheirParentAndLaterWindowsOverEarlierOnes) {
  const HWND parent = Painted(rec.Top("parent", RECT{10, 10, 110, 110}), kRed);
  Painted(rec.Child(parent, "child", RECT{20, 20, 40, 40}), kBlue);
  Painted(rec.Top("front", RECT{100, 100, 150, 150}), kGreen);
  hl::Flush();
  struct Case {
    POINT at;
    COLORREF expected;
  };
  // Child edges count from the parent's corner, and right and bottom are exclusive: 20 to 40
  // inside a parent at 10 covers 30 to 49, so (49, 49) is blue and (50, 50) red again. The last
  // point lies off the screen.
  const Case cases[] = {{{10, 10}, kRed},    {{30, 30}, kBlue},   {{49, 49}, kBlue},  {{50, 50}, kRed},
                        {{105, 105}, kGreen}, {{109, 50}, kRed},   {{5, 5}, kDesktopColor},
                        {{2000, 5}, gdi::CLR_INVALID}};
  for (const Case& c : cases) EXPECT_EQ(hl::Pixel(c.at), c.expected) << c.at.x << "," << c.at.y;
  // A child is clipped to its parent.
  const HWND wide = Painted(rec.Child(parent, "wide", RECT{90, 0, 200, 10}), kBlue);
  // The wide child would span x 100 to 209, but the parent ends at 109, so x 105 shows it and x
  // 115 does not.
  hl::Flush();
  EXPECT_EQ(hl::Pixel(POINT{105, 15}), kBlue);
  EXPECT_EQ(hl::Pixel(POINT{115, 15}), kDesktopColor);
  DestroyWindow(wide);
  EXPECT_EQ(hl::Pixel(POINT{105, 15}), kRed);  // what lay under it shows again, without a repaint
}

TEST_F(Screen, AWindowOnlyFilledHoldsNoPixelsUntilSomethingElseDrawsOnIt) {
  // Four bytes a pixel make 24,000,000 bytes, or 23437 KB. The filled window must stay under a
  // quarter of that, 5859 KB, which leaves room for unrelated growth.
  constexpr std::int64_t kPixelsKb = std::int64_t{3000} * 2000 * 4 / 1024;
  hl::Pixel(POINT{0, 0});  // the screen's own pixels, made first
  const std::int64_t before = StatusKb("VmRSS");
  ASSERT_GT(before, 0);
  const HWND big = Painted(rec.Top("big", RECT{0, 0, 3000, 2000}), kRed);
  hl::Flush();
  EXPECT_EQ(hl::Pixel(POINT{500, 400}), kRed);
  const std::int64_t filled = StatusKb("VmRSS");
  EXPECT_LT(filled - before, kPixelsKb / 4);
  const gdi::HDC dc = GetDC(big);
  gdi::SetPixel(dc, 500, 400, kBlue);
  ReleaseDC(big, dc);
  // One pixel is enough to make the whole set, over 21093 KB here; the red neighbour shows that
  // the earlier fill was carried into it.
  EXPECT_GT(StatusKb("VmRSS") - filled, kPixelsKb * 9 / 10);
  EXPECT_EQ(hl::Pixel(POINT{500, 400}), kBlue);
  EXPECT_EQ(hl::Pixel(POINT{501, 400}), kRed);
}

TEST_F(Screen, APaintChangesOnlyWhatItCoversAndPixelsSurviveHiding) {
  const HWND w = Painted(rec.Top("w", RECT{0, 0, 100, 100}), kRed);
  hl::Flush();
  colors.back().second = kBlue;
  const RECT part{0, 0, 50, 100};
  InvalidateRect(w, &part, 0);
  hl::Flush();  // the paint fills "everything", but its device context is clipped to the part
  EXPECT_EQ(hl::Pixel(POINT{10, 10}), kBlue);
  EXPECT_EQ(hl::Pixel(POINT{60, 10}), kRed);
  // Drawing through a window device context outside any paint stays too.
  const gdi::HDC dc = GetDC(w);
  Fill(dc, RECT{90, 90, 100, 100}, kGreen);
  ReleaseDC(w, dc);
  ShowWindow(w, SW_HIDE);
  EXPECT_EQ(hl::Pixel(POINT{95, 95}), kDesktopColor);
  ShowWindow(w, SW_SHOW);
  rec.Take(true);
  hl::Flush();
  EXPECT_TRUE(rec.Take(true).empty());  // showing again needs no repaint
  EXPECT_EQ(hl::Pixel(POINT{95, 95}), kGreen);
  EXPECT_EQ(hl::Pixel(POINT{60, 10}), kRed);
}

TEST_F(Screen, PaintComesOnlyWhenNoPostedMessageOrInputIsPending) {
  const HWND w = rec.Top("w", RECT{0, 0, 10, 10});
  rec.Take(true);
  // The first paint has been waiting since the window was made, yet it comes last: the posted
  // message goes first, then the mouse move, then WM_PAINT once nothing else is pending.
  PostMessage(w, WM_USER, 0, 0);
  hl::MoveTo(POINT{5, 5});
  hl::Flush();
  EXPECT_THAT(rec.Take(true), ::testing::ElementsAre("w:user+0", "w:move", "w:paint"));
  InvalidateRect(w, nullptr, 0);
  UpdateWindow(w);  // at once
  EXPECT_THAT(rec.Take(true), ::testing::ElementsAre("w:paint"));
  UpdateWindow(w);  // nothing waits
  EXPECT_TRUE(rec.Take(true).empty());
}

TEST_F(Screen, ResizingKeepsTheTopLeftContentAndPaintsOnlyTheNewPart) {
  const HWND w = Painted(rec.Top("w", RECT{0, 0, 40, 40}), kRed);
  hl::Flush();
  colors.back().second = kBlue;
  // From 40 x 40 to 60 x 30: the 20 new columns wait for paint at the new height, and the ten lost
  // rows need none.
  MoveWindow(w, 0, 0, 60, 30, 1);
  RECT waiting;
  ASSERT_TRUE(GetUpdateRect(w, &waiting, 0));
  EXPECT_EQ(waiting, (RECT{40, 0, 60, 30}));
  hl::Flush();
  EXPECT_EQ(hl::Pixel(POINT{39, 29}), kRed);
  EXPECT_EQ(hl::Pixel(POINT{45, 5}), kBlue);
  EXPECT_EQ(hl::Pixel(POINT{5, 35}), kDesktopColor);
  EXPECT_EQ(GetWindowPixels(w).width, 60);
  EXPECT_EQ(GetWindowPixels(w).height, 30);
}

TEST_F(Screen, ADeviceContextKeptAcrossAResizeFollowsTheWindow) {
  const HWND w = Painted(rec.Top("w", RECT{0, 0, 20, 20}), kWhite);
  hl::Flush();
  const gdi::HDC dc = GetDC(w);
  MoveWindow(w, 0, 0, 50, 50, 1);
  hl::Flush();
  // This area lies wholly outside the 20 x 20 the window had when the device context was taken, so
  // a clip fixed at that time would drop the fill.
  Fill(dc, RECT{30, 30, 50, 50}, kGreen);
  EXPECT_EQ(hl::Pixel(POINT{40, 40}), kGreen);
  ReleaseDC(w, dc);
}

TEST_F(Screen, LockWindowUpdateKeepsTheLastComposedPixelsUntilUnlocked) {
  const HWND w = Painted(rec.Top("w", RECT{0, 0, 50, 50}), kRed);
  const HWND child = Painted(rec.Child(w, "child", RECT{0, 0, 10, 10}), kGreen);
  hl::Flush();
  ASSERT_TRUE(LockWindowUpdate(w));
  EXPECT_FALSE(LockWindowUpdate(child));  // one window at a time
  const gdi::HDC dc = GetDC(w);
  Fill(dc, RECT{0, 0, 50, 50}, kBlue);
  ReleaseDC(w, dc);
  MoveWindow(child, 20, 20, 10, 10, 1);
  // The blue fill covered this point and the child has left (5, 5), but both still read as they
  // did when the lock was taken.
  EXPECT_EQ(hl::Pixel(POINT{30, 30}), kRed);
  EXPECT_EQ(hl::Pixel(POINT{5, 5}), kGreen);
  // What lies above the locked window still shows over it.
  Painted(rec.Top("above", RECT{40, 40, 60, 60}), kWhite);
  hl::Flush();
  EXPECT_EQ(hl::Pixel(POINT{45, 45}), kWhite);
  rec.Take(true);
  // Unlocking invalidates the whole window, so the next flush repaints it in the colour set below
  // and shows the child at its new place.
  LockWindowUpdate(0);
  RECT waiting;
  EXPECT_TRUE(GetUpdateRect(w, &waiting, 0));
  EXPECT_EQ(waiting, (RECT{0, 0, 50, 50}));
  colors.front().second = kBlue;
  hl::Flush();
  EXPECT_EQ(hl::Pixel(POINT{5, 5}), kBlue);
  EXPECT_EQ(hl::Pixel(POINT{25, 25}), kGreen);
}

TEST_F(Screen, ScreenshotSavesTheComposedScreenOrAPart) {
  Painted(rec.Top("w", RECT{0, 0, 4, 3}), kRed);
  hl::Flush();
  const auto path = std::filesystem::temp_directory_path() / "user_screen_test.bmp";
  const RECT part{2, 1, 6, 3};
  std::string error;
  ASSERT_TRUE(hl::SaveScreenshot(path, &part, &error)) << error;
  const auto bytes = gdi::codec::ReadFileBytes(path);
  const auto decoded = gdi::codec::DecodeBmp(std::get<std::vector<std::uint8_t>>(bytes));
  const auto& image = std::get<gdi::codec::Image>(decoded);
  ASSERT_EQ(image.width, 4);
  ASSERT_EQ(image.height, 2);
  // The part starts at x 2 and takes in two columns of the window and two of the desktop: index 0
  // is red, and index 2, screen x 4, is desktop. The mask drops the top byte.
  EXPECT_EQ(image.pixels[0] & 0xFFFFFF, 0xFF0000u);  // 0x00RRGGBB
  EXPECT_EQ(image.pixels[2] & 0xFFFFFF, 0u);
  std::filesystem::remove(path);
  const RECT outside{5000, 5000, 5010, 5010};
  EXPECT_FALSE(hl::SaveScreenshot(path, &outside, &error));
}

TEST(ScreenMetrics, ComeFromTheBackendScreen) {
  hl::Start(800, 600);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  EXPECT_EQ(desktop, (RECT{0, 0, 800, 600}));
  // Puts the default size back, so that 800 x 600 does not outlast this test.
  hl::Start();
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
}

}  // namespace
}  // namespace usertest
