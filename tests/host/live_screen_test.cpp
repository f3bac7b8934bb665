// The live window shows the composed screen. These tests need an X server
// (scripts/test gives them a virtual one) and skip without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/backend/live.h"
#include "platform/gdi/gdi.h"
#include "platform/user/event_loop.h"
#include "platform/user/paint.h"
#include "platform/user/reset.h"
#include "platform/user/screen.h"
#include "platform/user/window.h"
#include "platform/user/window_proc.h"

namespace {

// Draws through the window and GDI calls, presents the composed screen to a live window, and
// checks the pixels or the placement read back from it. The fixture starts a 320 by 200 window for
// each test and skips the test if that fails. A change reaches the checks only after Present, so
// each test calls it before reading.
user::LRESULT PlainProc(user::HWND hwnd, user::UINT message, user::WPARAM wParam, user::LPARAM lParam) {
  return user::DefWindowProc(hwnd, message, wParam, lParam);
}

class LiveScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!backend::live::Start(320, 200, &why)) GTEST_SKIP() << "no window: " << why;
  }
  // Runs after a skipped SetUp too, so Stop is also called when Start has failed.
  void TearDown() override {
    backend::live::Stop();
    user::ResetThreadState();
  }
};

TEST_F(LiveScreen, WindowShowsWhatTheWindowsDraw) {
  user::WNDCLASS wc;
  wc.lpfnWndProc = PlainProc;
  wc.lpszClassName = "LivePlain";
  ASSERT_NE(user::RegisterClass(&wc), 0);
  const user::HWND hwnd =
      user::CreateWindowEx(0, "LivePlain", "", user::WS_VISIBLE, 20, 10, 100, 50, 0, 0, 0, nullptr);
  ASSERT_NE(hwnd, 0u);
  // Handles what window creation left pending before the test draws its own pixels.
  user::ProcessPending();
  const gdi::HDC dc = user::GetDC(hwnd);
  const gdi::HBRUSH red = gdi::CreateSolidBrush(gdi::RGB(200, 30, 40));
  // Coordinates are relative to the window. Placed at 20, 10, the fill covers screen columns 20 to
  // 119 and rows 10 to 59, and the checks below sample both corners and the pixels just outside.
  gdi::FillRect(dc, gdi::RECT{0, 0, 100, 50}, red);
  user::ReleaseDC(hwnd, dc);
  gdi::DeleteObject(red);
  backend::live::Present();

  const backend::live::WindowPixels shown = backend::live::ReadWindowPixels();
  ASSERT_EQ(shown.width, 320);
  ASSERT_EQ(shown.height, 200);
  const auto at = [&](int x, int y) { return shown.pixels[static_cast<std::size_t>(y * shown.width + x)]; };
  // RGB puts red in the low byte, while the pixels read back have it in the high one: 200, 30, 40
  // is C8, 1E, 28.
  EXPECT_EQ(at(20, 10), 0xC81E28u);   // 0x00RRGGBB
  EXPECT_EQ(at(119, 59), 0xC81E28u);
  EXPECT_EQ(at(120, 10), 0x000000u);  // the desktop
  EXPECT_EQ(at(19, 10), 0x000000u);
}

TEST_F(LiveScreen, TheWindowStaysInsideTheDisplayAndNoLargerThanIt) {
  const user::RECT display = backend::live::WindowPlacement().display;
  const std::int32_t dw = display.right - display.left, dh = display.bottom - display.top;
  ASSERT_GT(dw, 0);
  // A screen as large as the display, one larger, and a small one again.
  for (const user::SIZE size : {user::SIZE{dw, dh}, user::SIZE{dw + 300, dh + 100}, user::SIZE{200, 100}}) {
    user::SetScreenSize(size.cx, size.cy);
    backend::live::Present();
    const user::RECT w = backend::live::WindowPlacement().window;
    EXPECT_GE(w.left, display.left) << size.cx << "x" << size.cy;
    EXPECT_GE(w.top, display.top) << size.cx << "x" << size.cy;
    EXPECT_LE(w.right, display.right) << size.cx << "x" << size.cy;
    EXPECT_LE(w.bottom, display.bottom) << size.cx << "x" << size.cy;
    // The width is kept when it fits and cut to the display otherwise: 200 stays 200 on a wider
    // display, and dw + 300 becomes dw.
    EXPECT_EQ(w.right - w.left, std::min(size.cx, dw));
  }
}

}  // namespace
