// The input path: where pointer and key events go, in what order, with
// what flags; key state, focus, capture and the cursor.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/user/input.h"
#include "recorder.h"

namespace usertest {
namespace {

namespace hl = backend::headless;
using ::testing::ElementsAre;

// The child's rectangle is relative to its parent, so its client origin is at screen (150, 150)
// and the top window's at (100, 100). The expected coordinates in the tests are screen points less
// one of these. Flush and Take in SetUp discard the messages of creation.
class Input : public ::testing::Test {
 protected:
  Recorder rec;
  HWND top = 0, child = 0;
  void SetUp() override {
    rec.withArgs = true;
    top = rec.Top("top", RECT{100, 100, 300, 300});
    child = rec.Child(top, "child", RECT{50, 50, 100, 100});
    hl::Flush();
    rec.Take();
  }
};

TEST_F(Input, PointerEventsGoToTheWindowUnderThePointWithClientCoordinates) {
  hl::MoveTo(POINT{110, 120});
  hl::Press(POINT{160, 170}, MouseButton::Right, kShiftKey);  // moves there first, Shift held
  // The release is given without Shift, and the button being released is not counted as held, so
  // its flags are 0.
  hl::Release(POINT{160, 170}, MouseButton::Right);
  hl::Flush();
  EXPECT_THAT(rec.Take(), ElementsAre("top:move(0,10,20)", "child:move(" + std::to_string(MK_SHIFT) + ",10,20)",
                                      "child:rdown(" + std::to_string(MK_RBUTTON | MK_SHIFT) + ",10,20)",
                                      "child:rup(0,10,20)"));
}

TEST_F(Input, ADoubleClickArrivesAsPressReleaseDoubleClickRelease) {
  // Only the first press brings a move, because the pointer is already in place for everything
  // after it. The flag 1 is MK_LBUTTON.
  hl::DoubleClick(POINT{110, 110});
  hl::Flush();
  EXPECT_THAT(rec.Take(), ElementsAre("top:move(0,10,10)", "top:ldown(1,10,10)", "top:lup(0,10,10)",
                                      "top:ldbl(1,10,10)", "top:lup(0,10,10)"));
  hl::Click(POINT{110, 110});  // two clicks never make a double click
  hl::Click(POINT{110, 110});
  hl::Flush();
  EXPECT_THAT(rec.Take(), ElementsAre("top:ldown(1,10,10)", "top:lup(0,10,10)", "top:ldown(1,10,10)",
                                      "top:lup(0,10,10)"));
}

TEST_F(Input, CaptureTakesEveryPointerEventUntilReleased) {
  // The handler takes the capture on the press and gives it up on the release, so it lasts for
  // exactly one drag.
  rec.on = [&](HWND h, UINT m, WPARAM, LPARAM) -> LRESULT {
    if (m == WM_LBUTTONDOWN) SetCapture(h);
    if (m == WM_LBUTTONUP) ReleaseCapture();
    return 0;
  };
  hl::Press(POINT{160, 160});
  // Captured coordinates stay relative to the child and may be negative: (20, 30) less (150, 150)
  // is (-130, -120).
  hl::MoveTo(POINT{20, 30}, 0, 0);  // off every window
  hl::Release(POINT{20, 30});
  // With the capture gone this point belongs to no window, so the expected list ends at the
  // release.
  hl::MoveTo(POINT{20, 31});
  hl::Flush();
  EXPECT_THAT(rec.Take(), ElementsAre("child:move(0,10,10)", "child:ldown(1,10,10)",
                                      "child:move(1,-130,-120)", "child:lup(0,-130,-120)"));
  EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(Input, FocusMovesWithKillFocusThenSetFocus) {
  // SetFocus returns the window that had the focus before, or 0 if there was none.
  EXPECT_EQ(SetFocus(top), 0u);
  EXPECT_EQ(SetFocus(child), top);
  EXPECT_EQ(GetFocus(), child);
  EXPECT_EQ(SetFocus(child), child);  // no change, no messages
  rec.withArgs = false;
  EXPECT_THAT(rec.Take(), ElementsAre("top:setfocus", "top:killfocus", "child:setfocus"));
  // Destroying the focus window takes the focus away first, then sends destroy. The focus goes to
  // no window; it does not fall back to the parent.
  DestroyWindow(child);
  EXPECT_EQ(GetFocus(), 0u);
  EXPECT_THAT(rec.Take(), ElementsAre("child:killfocus", "child:destroy"));
}

TEST_F(Input, KeysGoToTheFocusWindowWithTheirCharacters) {
  SetFocus(child);
  rec.Take();
  // The key code is that of the capital, 65, but without Shift the character is 'a', 97. It
  // arrives between keydown and keyup.
  hl::KeyDown('A');
  hl::KeyUp('A');
  hl::KeyDown(VK_LEFT);  // no character
  // 'b' gives key 66 with character 98, while 'Z' gives 90 for both. Type sends no separate Shift
  // key messages for the capital.
  hl::Type(u"b1 Z");
  hl::Flush();
  EXPECT_THAT(rec.Take(), ElementsAre("child:keydown(65)", "child:char(97)", "child:keyup(65)",
                                      "child:keydown(37)", "child:keydown(66)", "child:char(98)",
                                      "child:keyup(66)", "child:keydown(49)", "child:char(49)",
                                      "child:keyup(49)", "child:keydown(32)", "child:char(32)",
                                      "child:keyup(32)", "child:keydown(90)", "child:char(90)",
                                      "child:keyup(90)"));
  SetFocus(0);
  hl::KeyDown('A');  // no focus: dropped
  hl::Flush();
  rec.withArgs = false;
  EXPECT_THAT(rec.Take(), ElementsAre("child:killfocus"));
}

TEST_F(Input, AsyncKeyStateIsNowAndKeyStateIsAsOfTheEventDelivered) {
  std::vector<int> seen;  // GetKeyState(VK_CONTROL) < 0 during each key message
  SetFocus(child);
  // GetKeyState is sampled inside the handler because it follows the message being delivered, not
  // the moment of the check.
  rec.on = [&](HWND, UINT m, WPARAM, LPARAM) -> LRESULT {
    if (m == WM_KEYDOWN || m == WM_KEYUP) seen.push_back(GetKeyState(VK_CONTROL) < 0);
    return 0;
  };
  hl::KeyDown(VK_CONTROL);
  EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);  // bit 15 at once
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);       // not delivered yet
  // Both Ctrl events are still queued when the key is already up, yet the first handler call has
  // to see it down. That is why seen starts with 1, 0.
  hl::KeyUp(VK_CONTROL);
  EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
  hl::KeyDown('X', kCtrlKey);  // Ctrl given with the event alone
  hl::Flush();
  EXPECT_THAT(seen, ElementsAre(1, 0, 1));
  EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

TEST_F(Input, MouseFlagsCarryHeldButtonsAndModifiers) {
  hl::Press(POINT{110, 110});
  // kCtrlKey counts for this move alone: the next one no longer has MK_CONTROL. The extra
  // MK_RBUTTON below is not remembered either, as the release reports 0.
  hl::MoveTo(POINT{111, 110}, kCtrlKey);
  hl::MoveTo(POINT{112, 110}, 0, MK_RBUTTON);  // a move reported with the right button held too
  hl::Release(POINT{112, 110});
  hl::Flush();
  EXPECT_THAT(rec.Take(), ElementsAre("top:move(0,10,10)", "top:ldown(1,10,10)",
                                      "top:move(" + std::to_string(MK_LBUTTON | MK_CONTROL) + ",11,10)",
                                      "top:move(" + std::to_string(MK_LBUTTON | MK_RBUTTON) + ",12,10)",
                                      "top:lup(0,12,10)"));
}

TEST_F(Input, CursorPositionVisibilityAndShape) {
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(p, (POINT{0, 0}));
  hl::MoveTo(POINT{30, 40});
  GetCursorPos(&p);  // the pointer moves at once; the message follows
  EXPECT_EQ(p, (POINT{30, 40}));

  // ShowCursor keeps a counter that starts at 0, and the cursor shows while it is not negative.
  // Two hides therefore need two shows.
  EXPECT_EQ(ShowCursor(0), -1);
  EXPECT_FALSE(IsCursorShown());
  EXPECT_EQ(ShowCursor(0), -2);
  EXPECT_EQ(ShowCursor(1), -1);
  EXPECT_EQ(ShowCursor(1), 0);
  EXPECT_TRUE(IsCursorShown());

  const HCURSOR arrow = LoadCursor(0, IDC_ARROW);
  EXPECT_EQ(GetCursor(), arrow);
  const HCURSOR wait = LoadCursor(0, IDC_WAIT);
  // Loading a standard cursor again gives the same handle, so handles can be compared directly.
  EXPECT_EQ(LoadCursor(0, IDC_WAIT), wait);
  EXPECT_EQ(SetCursor(wait), arrow);
  EXPECT_EQ(DescribeCursor(GetCursor()).standardId, IDC_WAIT);
  ICONINFO info;
  // The bitmap handles are arbitrary numbers; the test only checks that the colour handle and the
  // hot spot come back from DescribeCursor.
  info.hbmColor = 77;
  info.hbmMask = 78;
  info.xHotspot = 15;
  info.yHotspot = 15;
  const HCURSOR custom = CreateIconIndirect(&info);
  SetCursor(custom);
  const CursorShape shape = DescribeCursor(GetCursor());
  // A standardId of 0 marks a cursor that was not loaded by a standard identifier.
  EXPECT_EQ(shape.standardId, 0u);
  EXPECT_EQ(shape.color, 77u);
  EXPECT_EQ(shape.hotSpot, (POINT{15, 15}));
  EXPECT_EQ(LoadCursor(0, 12345), 0u);
}

TEST_F(Input, SetCursorMessageComesFirstAndTheClassCursorIsTheDefault) {
  std::vector<std::string> order;
  rec.on = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    // The wParam of WM_SETCURSOR is the window under the pointer and the high word of lParam the
    // mouse message that caused it. Testing h as well leaves out a parent that is offered the same
    // message.
    if (m == WM_SETCURSOR && h == child && static_cast<HWND>(w) == child) {
      order.push_back("setcursor " + std::to_string(HIWORD(static_cast<std::uintptr_t>(l))));
      SetCursor(LoadCursor(0, IDC_HAND));
      // A nonzero result says the cursor has been set, so default handling must not replace the
      // hand.
      return 1;
    }
    if (m == WM_MOUSEMOVE) order.push_back("move");
    return 0;
  };
  hl::MoveTo(POINT{160, 160});
  hl::Flush();
  EXPECT_THAT(order, ElementsAre("setcursor " + std::to_string(WM_MOUSEMOVE), "move"));
  EXPECT_EQ(DescribeCursor(GetCursor()).standardId, IDC_HAND);
}

}  // namespace
}  // namespace usertest
