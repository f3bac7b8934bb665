// The tooltip window class: tools, the relay of a subclassed tool's mouse
// messages, the balloon's own timers as WM_TIMER, and what it shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/user/screen.h"
#include "platform/user/sys_color.h"
#include "platform/user/tooltip.h"
#include "recorder.h"

namespace usertest {
namespace {

namespace hl = backend::headless;
using ::testing::ElementsAre;

// A procedure put over the balloon's own, as the unit map's hook does: on
// the first balloon timer after mouse activity it registers the tool again
// with the text and title, then passes every message on.
struct Hook {
  static inline Hook* current = nullptr;
  LONG previous = 0;
  HWND tool = 0;
  bool presented = false;
  bool silent = false;  // registers nothing when asked
  int requests = 0;
  std::vector<std::string> seen;

  static LRESULT Procedure(HWND h, UINT m, WPARAM w, LPARAM l) {
    Hook& self = *current;
    if (m == WM_TIMER) {
      self.seen.push_back("timer " + std::to_string(w));
      if (!self.presented && !self.silent) {
        ++self.requests;
        const std::string text = "Texto " + std::to_string(self.requests);
        TOOLINFO info;
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = self.tool;
        info.uId = self.tool;
        info.lpszText = text.c_str();
        SendMessage(h, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
        SendMessage(h, TTM_SETTITLEA, 1, reinterpret_cast<LPARAM>("Nicho"));
      }
      self.presented = true;
    } else if (m == TTM_RELAYEVENT) {
      self.seen.push_back("relay");
      self.presented = false;
    }
    return CallWindowProc(self.previous, h, m, w, l);
  }
};

class Tooltip : public ::testing::Test {
 protected:
  Recorder rec;
  Hook hook;
  HWND form = 0, plan = 0, balloon = 0;
  LONG planProcedure = 0;

  void SetUp() override {
    InitCommonControls();
    form = rec.Top("form", RECT{0, 0, 400, 300});
    plan = rec.Child(form, "plan", RECT{0, 0, 300, 200});
    planProcedure = GetWindowLong(plan, GWL_WNDPROC);
    hl::MoveTo(POINT{350, 250});  // on the form, off the plan
    balloon = MakeBalloon(hook);
    hl::Flush();
  }

  // A balloon as the unit map makes one: its settings, the plan as its
  // first tool with no text, and the hook put over its procedure.
  HWND MakeBalloon(Hook& over) {
    Hook::current = &over;
    std::int32_t zero = 0;
    const HWND b = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, plan, 0, 0, &zero);
    EXPECT_NE(b, 0u);
    SendMessage(b, TTM_SETMAXTIPWIDTH, 0, 400);
    SendMessage(b, TTM_SETTIPBKCOLOR, gdi::RGB(255, 255, 225), 0);
    SendMessage(b, TTM_SETTIPTEXTCOLOR, 0, 0);
    SendMessage(b, TTM_SETDELAYTIME, TTDT_AUTOPOP, 32767);
    SendMessage(b, TTM_SETDELAYTIME, TTDT_INITIAL, 500);
    TOOLINFO first;
    first.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    first.hwnd = plan;
    first.uId = plan;
    first.lpszText = "";
    EXPECT_TRUE(SendMessage(b, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&first)));
    over.tool = plan;
    over.previous = SetWindowLong(b, GWL_WNDPROC, ProcToken(&Hook::Procedure));
    return b;
  }

  TooltipView View() {
    TooltipView view;
    EXPECT_TRUE(InspectTooltip(balloon, &view));
    return view;
  }
};

TEST_F(Tooltip, IsAHiddenTopLevelPopupOwnedByTheParentsForm) {
  EXPECT_FALSE(IsWindowVisible(balloon));
  EXPECT_EQ(GetWindow(balloon, GW_OWNER), form);
  EXPECT_EQ(GetParent(balloon), form);
  const TooltipView view = View();
  EXPECT_EQ(view.maxWidth, 400);
  EXPECT_EQ(view.backColor, gdi::RGB(255, 255, 225));
  EXPECT_EQ(view.autoPopDelay, 32767);
  EXPECT_EQ(SendMessage(balloon, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 500);
  EXPECT_EQ(SendMessage(balloon, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 32767);
  SendMessage(balloon, TTM_SETDELAYTIME, TTDT_AUTOMATIC, 200);
  EXPECT_EQ(SendMessage(balloon, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 2000);
  SendMessage(balloon, TTM_SETDELAYTIME, TTDT_INITIAL, -1);  // back to the default
  EXPECT_EQ(SendMessage(balloon, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 500);
  // System colour values are kept as given.
  SendMessage(balloon, TTM_SETTIPBKCOLOR, 0x8000000F, 0);
  EXPECT_EQ(View().backColor, 0x8000000Fu);

  // A balloon given no colours shows the system's tooltip colours.
  std::int32_t zero = 0;
  const HWND bare = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, plan, 0, 0, &zero);
  TooltipView plain;
  ASSERT_TRUE(InspectTooltip(bare, &plain));
  EXPECT_EQ(plain.backColor, GetSysColor(COLOR_INFOBK));
  EXPECT_EQ(plain.textColor, GetSysColor(COLOR_INFOTEXT));
  EXPECT_EQ(GetSysColor(COLOR_INFOBK), gdi::RGB(255, 255, 225));
}

TEST_F(Tooltip, RelayReachesTheReplacedProcedureAndItsTimerComesFirst) {
  hl::MoveTo(POINT{50, 50});
  hl::Flush();
  EXPECT_THAT(hook.seen, ElementsAre("relay"));
  hl::Wait(499);
  EXPECT_FALSE(View().visible);
  hl::Wait(1);
  // The hook saw the initial-delay timer before the balloon acted on it, so
  // the text it registered then is the one shown: the latest registration.
  EXPECT_THAT(hook.seen, ElementsAre("relay", "timer " + std::to_string(kTooltipInitialTimer)));
  TooltipView view = View();
  EXPECT_TRUE(view.visible);
  EXPECT_EQ(view.text, "Texto 1");
  EXPECT_EQ(view.title, "Nicho");
  EXPECT_EQ(view.icon, 1);
  EXPECT_EQ(view.tools, 2u);
  EXPECT_TRUE(IsWindowVisible(balloon));

  // Balloon timers with no mouse activity between them ask once.
  hl::Wait(32767);  // the auto-pop timer hides it
  EXPECT_FALSE(View().visible);
  EXPECT_EQ(hook.requests, 1);
}

TEST_F(Tooltip, AToolRegisteredUnderARestingPointerCountsFromThen) {
  hl::MoveTo(POINT{50, 50});
  hl::Wait(600);
  DestroyWindow(balloon);
  // A new balloon over the plan while the pointer rests on it, as when the
  // pointer comes onto another unit: no further move is needed.
  Hook second;
  balloon = MakeBalloon(second);
  EXPECT_TRUE(second.seen.empty()) << "the move comes once the procedure is in place";
  hl::Flush();
  EXPECT_THAT(second.seen, ElementsAre("relay"));
  hl::Wait(500);
  EXPECT_EQ(second.requests, 1);
  EXPECT_TRUE(View().visible);
  EXPECT_EQ(View().text, "Texto 1");
  DestroyWindow(balloon);  // its hook lives on this frame only
}

TEST_F(Tooltip, MovingWithinTheToolKeepsTheTipAndCountsAsMouseActivity) {
  hl::MoveTo(POINT{50, 50});
  hl::Wait(500);
  hl::MoveTo(POINT{51, 50});
  // The check timer runs at the reshow delay while the tip shows: its first
  // tick after the move is new activity for the hook, which asks again, and
  // the tip switches to the text registered then.
  EXPECT_EQ(View().reshowDelay, 100);
  hl::Wait(99);
  EXPECT_EQ(hook.requests, 1);
  hl::Wait(1);
  EXPECT_EQ(hook.requests, 2);
  EXPECT_TRUE(View().visible);
  EXPECT_EQ(View().text, "Texto 2");
  hl::Wait(1000);
  EXPECT_EQ(hook.requests, 2) << "checks with no move between them ask nothing";

  // A move within the tool starts the auto-pop count again (a hook that
  // registers nothing more keeps the same tip).
  hook.silent = true;
  hl::MoveTo(POINT{52, 50});
  hl::Wait(32766);
  EXPECT_TRUE(View().visible);
  hl::Wait(1);
  EXPECT_FALSE(View().visible);
}

TEST_F(Tooltip, TheCheckTimerHidesTheTipOnceThePointerLeavesTheTool) {
  hl::MoveTo(POINT{50, 50});
  hl::Wait(500);
  ASSERT_TRUE(View().visible);
  hl::MoveTo(POINT{350, 250});  // onto the form: nothing is relayed
  hl::Wait(100);
  EXPECT_FALSE(View().visible);
  hl::MoveTo(POINT{50, 50});  // back on the tool: a fresh initial delay
  hl::Wait(499);
  EXPECT_FALSE(View().visible);
  hl::Wait(1);
  EXPECT_TRUE(View().visible);

  // A window lying over the tool (a button on the plan) takes the pointer
  // off it too, though the point is inside the tool's rectangle.
  rec.Child(form, "button", RECT{10, 150, 60, 180});
  hl::MoveTo(POINT{20, 160});
  hl::Wait(100);
  EXPECT_FALSE(View().visible);
}

TEST_F(Tooltip, ANewBurstOfMouseActivityAsksAgainAndTheLatestTextWins) {
  hl::MoveTo(POINT{50, 50});
  hl::Wait(500);
  hl::Click(POINT{50, 50});  // a press hides the tip
  hl::Flush();
  EXPECT_FALSE(View().visible);
  hl::MoveTo(POINT{51, 50});
  hl::Wait(500);
  EXPECT_EQ(hook.requests, 2);
  EXPECT_EQ(View().text, "Texto 2");
  EXPECT_TRUE(View().visible);
}

TEST_F(Tooltip, TheBalloonIsDrawnBelowThePointer) {
  hl::MoveTo(POINT{50, 50});
  hl::Wait(500);
  RECT r;
  ASSERT_TRUE(GetWindowRect(balloon, &r));
  EXPECT_GE(r.top, 50);
  EXPECT_LE(r.left, 50);
  EXPECT_GT(r.right, 50);
  // The box, in the background colour, over the plan; the pointer passes through.
  EXPECT_EQ(hl::Pixel(POINT{r.right - 10, r.bottom - 10}), gdi::RGB(255, 255, 225));
  EXPECT_EQ(WindowFromPoint(POINT{r.right - 10, r.bottom - 10}), plan);
}

TEST_F(Tooltip, TheCornersAndTheStemsSidesShowWhatLiesBeneath) {
  const gdi::HDC dc = GetDC(plan);
  const gdi::HBRUSH red = gdi::CreateSolidBrush(gdi::RGB(200, 0, 0));
  gdi::FillRect(dc, gdi::RECT{0, 0, 300, 200}, red);
  ReleaseDC(plan, dc);
  gdi::DeleteObject(red);
  hl::MoveTo(POINT{50, 50});
  hl::Wait(500);
  RECT r;
  ASSERT_TRUE(GetWindowRect(balloon, &r));
  ASSERT_GT(r.bottom - r.top, 30);
  const std::int32_t boxTop = r.top + 12;  // the stem points up at the tip, above the box
  struct Case {
    POINT at;
    COLORREF colour;
  } cases[] = {
      {{r.left, boxTop}, gdi::RGB(200, 0, 0)},           // rounded corners
      {{r.right - 1, boxTop}, gdi::RGB(200, 0, 0)},
      {{r.left, r.bottom - 1}, gdi::RGB(200, 0, 0)},
      {{r.right - 1, r.bottom - 1}, gdi::RGB(200, 0, 0)},
      {{r.left, r.top}, gdi::RGB(200, 0, 0)},            // beside the stem
      {{r.right - 1, r.top + 6}, gdi::RGB(200, 0, 0)},
      {{52, r.top + 6}, gdi::RGB(255, 255, 225)},        // the stem itself
      {{r.left + 20, r.bottom - 20}, gdi::RGB(255, 255, 225)},
  };
  for (const Case& c : cases) EXPECT_EQ(hl::Pixel(c.at), c.colour) << c.at.x << "," << c.at.y;
}

TEST_F(Tooltip, TheTitleAndTextAreWrittenInTheTextColour) {
  SendMessage(balloon, TTM_SETTIPTEXTCOLOR, gdi::RGB(200, 0, 0), 0);
  hl::MoveTo(POINT{50, 50});
  hl::Wait(500);
  RECT r;
  ASSERT_TRUE(GetWindowRect(balloon, &r));
  int inked = 0;
  for (std::int32_t y = r.top; y < r.bottom; ++y)
    for (std::int32_t x = r.left; x < r.right; ++x) inked += hl::Pixel(POINT{x, y}) == gdi::RGB(200, 0, 0);
  // Two lines of glyphs, "Nicho" and "Texto 1", each some dozens of pixels.
  EXPECT_GT(inked, 40);
}

TEST_F(Tooltip, NoTextNoTipUntilTheNextMove) {
  hook.silent = true;
  hl::MoveTo(POINT{50, 50});
  hl::Wait(600);
  EXPECT_FALSE(View().visible);
  hook.silent = false;
  hl::MoveTo(POINT{52, 50});
  hl::Wait(499);
  EXPECT_FALSE(View().visible);
  hl::Wait(1);
  EXPECT_TRUE(View().visible);
}

TEST_F(Tooltip, ARectangleToolShowsOnlyWhileThePointerIsInIt) {
  DestroyWindow(balloon);
  balloon = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, TTS_BALLOON, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, plan, 0, 0, nullptr);
  TOOLINFO corner;
  corner.uFlags = TTF_SUBCLASS;
  corner.hwnd = plan;
  corner.uId = 5;
  corner.rect = RECT{0, 0, 100, 100};
  corner.lpszText = "esquina";
  SendMessage(balloon, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&corner));
  hl::MoveTo(POINT{150, 150});  // on the plan, off the tool
  hl::Wait(1000);
  EXPECT_FALSE(View().visible);
  hl::MoveTo(POINT{50, 50});
  hl::Wait(500);
  EXPECT_TRUE(View().visible);
  EXPECT_EQ(View().text, "esquina");
  EXPECT_TRUE(View().title.empty());
  hl::MoveTo(POINT{150, 50});
  hl::Flush();
  EXPECT_FALSE(View().visible);
}

TEST_F(Tooltip, DestroyingTheBalloonGivesTheToolWindowItsProcedureBack) {
  EXPECT_NE(GetWindowLong(plan, GWL_WNDPROC), planProcedure);
  DestroyWindow(balloon);
  EXPECT_EQ(GetWindowLong(plan, GWL_WNDPROC), planProcedure);
  EXPECT_EQ(SendMessage(balloon, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 0);  // messages to it do nothing
  TooltipView view;
  EXPECT_FALSE(InspectTooltip(balloon, &view));
  hl::MoveTo(POINT{50, 50});
  hl::Flush();
}

}  // namespace
}  // namespace usertest
