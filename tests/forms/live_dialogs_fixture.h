#pragma once
// The live dialogs on the headless screen, worked by a user through the
// headless driver while the dialog's loop waits for input.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "platform/backend/headless.h"
#include "platform/forms/live_dialogs.h"
#include "platform/user/event_loop.h"
#include "platform/user/screen.h"
#include "platform/user/window.h"

namespace live_dialogs_test {

namespace hl = backend::headless;

class LiveDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hl::Start(800, 600);
    user::SetIdleSource([this] {
      if (steps.empty()) return false;
      const auto step = std::move(steps.front());
      steps.pop_front();
      step();
      return true;
    });
  }
  void TearDown() override { user::SetIdleSource(nullptr); }

  static void Key(int key, unsigned modifiers = 0) {
    hl::KeyDown(key, modifiers);
    hl::KeyUp(key, modifiers);
  }
  // The dialog: the topmost window.
  static user::HWND Dialog() { return user::GetWindow(user::GetDesktopWindow(), user::GW_CHILD); }
  // A rectangle of the dialog's window on the screen.
  static gdi::RECT OnScreen(const gdi::RECT& r) {
    gdi::RECT window{};
    user::GetWindowRect(Dialog(), &window);
    return gdi::RECT{window.left + r.left, window.top + r.top, window.left + r.right, window.top + r.bottom};
  }
  static gdi::POINT Middle(const gdi::RECT& r) { return gdi::POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  // Screen pixels of the colour in a rectangle.
  static int Count(const gdi::RECT& r, gdi::COLORREF color) {
    const std::uint32_t pixel = (static_cast<std::uint32_t>(gdi::GetRValue(color)) << 16) |
                                (static_cast<std::uint32_t>(gdi::GetGValue(color)) << 8) | gdi::GetBValue(color);
    int count = 0;
    for (const std::uint32_t p : user::CaptureScreen(r).pixels) count += p == pixel ? 1 : 0;
    return count;
  }

  forms::LivePresenters presenters;
  // Each step runs when the dialog's loop waits for the user.
  std::deque<std::function<void()>> steps;
};

}  // namespace live_dialogs_test
