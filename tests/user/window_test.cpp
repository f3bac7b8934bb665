// Windows: procedures as numbers and subclassing, the tree, z-order,
// geometry and enumeration.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "recorder.h"

namespace usertest {
namespace {

using ::testing::ElementsAre;

// Lets First and Second, plain functions that can capture nothing, write to the running test's
// log. It must be set before a WM_USER message reaches either, as they use it unchecked.
std::vector<std::string>* calls = nullptr;

// Ends the chain for WM_USER: it answers 1 and calls nothing further, while other messages go to
// the default procedure.
LRESULT First(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER) calls->push_back("first");
  return m == WM_USER ? 1 : DefWindowProc(h, m, w, l);
}

// Token of the procedure that Second forwards to, taken from what SetWindowLong returned when
// Second was installed.
LONG firstToken = 0;
LRESULT Second(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER) calls->push_back("second");
  // Adds 10 for WM_USER alone, so the digits of the result tell which layers ran and other
  // messages keep their answer unchanged.
  return CallWindowProc(firstToken, h, m, w, l) + (m == WM_USER ? 10 : 0);
}

TEST(WindowProcedures, SubclassingChainsAndRestoringBehavesAsBefore) {
  Recorder rec;
  std::vector<std::string> log;
  calls = &log;
  const HWND w = rec.Top("w", RECT{0, 0, 10, 10});
  // The returned token is the procedure the window had before; it is kept to put that procedure
  // back at the end.
  const LONG original = SetWindowLong(w, GWL_WNDPROC, ProcToken(&First));
  EXPECT_NE(original, 0);
  EXPECT_EQ(ProcToken(&First), ProcToken(&First));  // one function, one token

  firstToken = SetWindowLong(w, GWL_WNDPROC, ProcToken(&Second));
  EXPECT_EQ(firstToken, ProcToken(&First));
  // A closure on top of both, as a per-window object would install.
  LONG secondToken = 0;
  // Captures by reference because secondToken is filled in only after the closure has been
  // registered and installed. Both captured locals must live as long as the closure can be called.
  const LONG closure = RegisterWindowProcedure([&](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_USER) log.push_back("closure");
    return CallWindowProc(secondToken, h, m, wp, lp) + (m == WM_USER ? 100 : 0);
  });
  secondToken = SetWindowLong(w, GWL_WNDPROC, closure);
  // The closure calls Second, which calls First, so the result is 100 + 10 + 1 = 111. Each layer
  // logs before it forwards, hence the outermost comes first.
  EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 111);
  EXPECT_THAT(log, ElementsAre("closure", "second", "first"));

  // Restoring in reverse order gives back each earlier behaviour exactly.
  EXPECT_EQ(SetWindowLong(w, GWL_WNDPROC, secondToken), closure);
  // From here the log gathers both partly restored states: 11 leaves "second", "first", and 1
  // leaves one more "first".
  log.clear();
  EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 11);
  EXPECT_EQ(SetWindowLong(w, GWL_WNDPROC, firstToken), ProcToken(&Second));
  EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 1);
  SetWindowLong(w, GWL_WNDPROC, original);
  // Drops the messages recorded so far, so that the next Take shows the one WM_USER alone.
  rec.Take();
  // With the original token back, the recorder's own procedure answers 0 and notes the message;
  // the log gains nothing.
  EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 0);
  EXPECT_THAT(rec.Take(), ElementsAre("w:user+0"));
  EXPECT_THAT(log, ElementsAre("second", "first", "first"));

  // Calling a released closure, or an unknown token, does nothing.
  ReleaseWindowProcedure(closure);
  EXPECT_EQ(CallWindowProc(closure, w, WM_USER, 0, 0), 0);
  EXPECT_EQ(CallWindowProc(0x7FFFFFFF, w, WM_USER, 0, 0), 0);
  EXPECT_EQ(GetWindowLong(w, GWL_WNDPROC), original);
}

TEST(Windows, HandlesAreNeverReusedAndStaleOnesFailHarmlessly) {
  Recorder rec;
  const HWND a = rec.Top("a", RECT{0, 0, 5, 5});
  DestroyWindow(a);
  // Made right after the first window is destroyed, with the same class and size, when a recycled
  // handle would be most likely to show.
  const HWND b = rec.Top("b", RECT{0, 0, 5, 5});
  EXPECT_NE(a, b);
  EXPECT_FALSE(IsWindow(a));
  RECT r{1, 2, 3, 4};
  EXPECT_FALSE(GetWindowRect(a, &r));
  EXPECT_FALSE(DestroyWindow(a));
  // Calls on the stale handle report failure through their return value: false, or 0 where a token
  // or timer id is expected.
  EXPECT_EQ(SetWindowLong(a, GWL_WNDPROC, ProcToken(&First)), 0);
  EXPECT_EQ(SetTimer(a, 1, 100, nullptr), 0u);
}

TEST(Windows, DestroyingAParentSendsDestroyDownTheTreeAndTakesOwnedWindows) {
  Recorder rec;
  const HWND top = rec.Top("top", RECT{0, 0, 50, 50});
  const HWND child = rec.Child(top, "child", RECT{0, 0, 10, 10});
  const HWND grandchild = rec.Child(child, "grandchild", RECT{0, 0, 5, 5});
  // WS_POPUP without WS_CHILD makes this an owned top-level window, even though a child window is
  // passed as its parent.
  const HWND owned = CreateWindowEx(0, "Recorder", "owned", WS_POPUP, 0, 0, 5, 5, child, 0, 0, nullptr);
  // Created without the recorder's helpers, so its name has to be added by hand for the log to
  // show it.
  Recorder::Names().emplace_back(owned, "owned");
  EXPECT_EQ(GetWindow(owned, GW_OWNER), top);  // the top-level window above the parent given
  rec.Take();
  DestroyWindow(top);
  // The owned window goes first, then each parent hears of its destruction before its own child
  // does.
  EXPECT_THAT(rec.Take(), ElementsAre("owned:destroy", "top:destroy", "child:destroy", "grandchild:destroy"));
  for (HWND h : {top, child, grandchild, owned}) EXPECT_FALSE(IsWindow(h));
}

TEST(Windows, GeometryIsInParentClientCoordinatesAndScreenForTopLevel) {
  Recorder rec;
  // Rectangles are left, top, right, bottom, so this window is 300 x 200 with its corner at (100,
  // 50). The child's coordinates count from that corner: 10 + 100 = 110 and 20 + 50 = 70 on the
  // screen.
  const HWND top = rec.Top("top", RECT{100, 50, 400, 250});
  const HWND child = rec.Child(top, "child", RECT{10, 20, 60, 50});
  RECT r;
  ASSERT_TRUE(GetWindowRect(child, &r));
  EXPECT_EQ(r, (RECT{110, 70, 160, 100}));
  ASSERT_TRUE(GetClientRect(child, &r));
  EXPECT_EQ(r, (RECT{0, 0, 50, 30}));
  POINT p{5, 6};
  ClientToScreen(child, &p);
  // The child's screen corner (110, 70) plus (5, 6). Going back through the parent subtracts (100,
  // 50) and gives (15, 26).
  EXPECT_EQ(p, (POINT{115, 76}));
  ScreenToClient(top, &p);
  EXPECT_EQ(p, (POINT{15, 26}));
  // With the parent at the screen's origin, the child's screen rectangle equals the one it was
  // created with.
  MoveWindow(top, 0, 0, 200, 100, 1);
  GetWindowRect(child, &r);
  EXPECT_EQ(r, (RECT{10, 20, 60, 50}));
  EXPECT_EQ(GetParent(child), top);
  EXPECT_EQ(GetParent(top), 0u);
}

TEST(Windows, WindowFromPointFindsTheTopmostShownWindowAndItsDeepestChild) {
  Recorder rec;
  const HWND back = rec.Top("back", RECT{0, 0, 100, 100});
  const HWND front = rec.Top("front", RECT{50, 50, 150, 150});  // created later: above
  const HWND child = rec.Child(back, "child", RECT{10, 10, 40, 40});
  // The final 0 leaves it unshown. It covers its parent exactly, so (20, 20) finds the parent
  // until it is shown.
  const HWND hidden = rec.Child(child, "hidden", RECT{0, 0, 30, 30}, 0);
  struct Case {
    POINT at;
    HWND expected;
  };
  // Right and bottom edges lie outside a window: (149, 149) is still in front, (150, 150) is
  // already the desktop. At (99, 99) both top-level windows match and the higher one wins.
  const Case cases[] = {{{20, 20}, child},  {{5, 5}, back},  {{60, 60}, front},
                        {{99, 99}, front},  {{149, 149}, front}, {{150, 150}, GetDesktopWindow()}};
  for (const Case& c : cases) EXPECT_EQ(WindowFromPoint(c.at), c.expected) << c.at.x << "," << c.at.y;
  BringWindowToTop(back);
  EXPECT_EQ(WindowFromPoint(POINT{60, 60}), back);
  ShowWindow(hidden, SW_SHOW);
  EXPECT_EQ(WindowFromPoint(POINT{20, 20}), hidden);
  // Afterwards (20, 20) belongs to the desktop, since front starts only at (50, 50).
  ShowWindow(back, SW_HIDE);  // hiding a parent hides its children
  EXPECT_FALSE(IsWindowVisible(hidden));
  EXPECT_EQ(WindowFromPoint(POINT{20, 20}), GetDesktopWindow());
}

TEST(Windows, EnumerationWalksTopLevelWindowsFromTheTopOfTheZOrder) {
  Recorder rec;
  const HWND a = rec.Top("a", RECT{0, 0, 5, 5});
  const HWND b = rec.Top("b", RECT{0, 0, 5, 5});
  const HWND c = rec.Top("c", RECT{0, 0, 5, 5}, 0);  // hidden windows are listed too
  std::vector<HWND> order;
  // GW_CHILD of the desktop gives the topmost window and GW_HWNDNEXT steps down until it returns
  // 0. New windows go on top, so the last created comes first.
  for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) order.push_back(h);
  EXPECT_THAT(order, ElementsAre(c, b, a));
  DWORD process = 0;
  EXPECT_EQ(GetWindowThreadProcessId(b, &process), GetCurrentThreadId());
  EXPECT_EQ(process, GetCurrentProcessId());
  // The second argument is the window to be placed behind; the two flags make the zero position
  // and size ignored.
  SetWindowPos(c, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // c just below a
  order.clear();
  for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) order.push_back(h);
  EXPECT_THAT(order, ElementsAre(b, a, c));
}

TEST(Windows, CreateFailsWhenCreateReturnsMinusOneOrTheClassIsUnknown) {
  Recorder rec;
  // Answering -1 to WM_CREATE refuses the window, and the creating call then returns 0.
  rec.on = [](HWND, UINT m, WPARAM, LPARAM) -> LRESULT { return m == WM_CREATE ? -1 : 0; };
  EXPECT_EQ(rec.Top("refused", RECT{0, 0, 5, 5}), 0u);
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 5, 5, 0, 0, 0, nullptr), 0u);
  // Neither failed creation leaves a window behind. This check also needs earlier tests to have
  // left no top-level window.
  EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), 0u);
}

}  // namespace
}  // namespace usertest
