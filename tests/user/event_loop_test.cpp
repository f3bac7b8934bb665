// Time, timers and the loops: the one clock, the order timers fire in, the
// rules for a handler that yields, and where outside input comes in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>

#include "platform/user/clock.h"
#include "recorder.h"

namespace usertest {
namespace {

using ::testing::ElementsAre;

struct Timeline {
  std::vector<std::string> events;
  void Note(const std::string& what) { events.push_back(std::to_string(Now()) + " " + what); }
};

Timeline* timeline = nullptr;

void NoteTimer(HWND, UINT, std::uintptr_t id, DWORD) { timeline->Note("t" + std::to_string(id)); }

class EventLoop : public ::testing::Test {
 protected:
  Recorder rec;
  Timeline line;
  HWND w = 0;
  void SetUp() override {
    timeline = &line;
    w = rec.Top("w", RECT{0, 0, 10, 10});
    ProcessPending();
    rec.Take();
  }
};

TEST_F(EventLoop, VirtualClockStartsAtTenOClockAndMovesOnlyWhenTimePasses) {
  EXPECT_EQ(Now(), 0);
  EXPECT_EQ(GetTickCount(), 0u);
  EXPECT_FLOAT_EQ(TimeOfDaySeconds(), 36000.0f);
  ProcessPending();
  EXPECT_EQ(Now(), 0);
  Advance(1500);
  EXPECT_EQ(GetTickCount(), 1500u);
  EXPECT_FLOAT_EQ(TimeOfDaySeconds(), 36001.5f);
}

TEST_F(EventLoop, TimersFireInDueOrderWithTiesInCreationOrder) {
  SetTimer(w, 3, 30, &NoteTimer);
  SetTimer(w, 1, 20, &NoteTimer);
  SetTimer(w, 2, 20, &NoteTimer);
  SetTimer(0, 0, 50, &NoteTimer);  // a thread timer gets an identifier of its own
  Advance(55);
  ASSERT_EQ(line.events.size(), 6u);
  EXPECT_EQ(line.events[0], "20 t1");
  EXPECT_EQ(line.events[1], "20 t2");
  EXPECT_EQ(line.events[2], "30 t3");
  EXPECT_EQ(line.events[3], "40 t1");
  EXPECT_EQ(line.events[4], "40 t2");
  EXPECT_EQ(line.events[5].substr(0, 3), "50 ");
}

TEST_F(EventLoop, WindowTimerWithoutProcedureSendsWmTimerToTheCurrentProcedure) {
  rec.withArgs = true;
  SetTimer(w, 7, 100, nullptr);
  Advance(250);
  EXPECT_THAT(rec.Take(), ElementsAre("w:timer(7)", "w:timer(7)"));
  DestroyWindow(w);  // its timers go with it
  Advance(500);
  EXPECT_THAT(rec.Take(), ElementsAre("w:destroy"));
}

TEST_F(EventLoop, ChangingTheIntervalOnItsTickRearmsFromThatTick) {
  // The legend pattern: a 1000 ms timer switches itself to 10 ms polling.
  static int ticks = 0;
  ticks = 0;
  SetTimer(w, 1, 1000, [](HWND h, UINT, std::uintptr_t id, DWORD) {
    timeline->Note("tick");
    if (++ticks == 1) SetTimer(h, id, 10, nullptr);  // keeps firing WM_TIMER below
  });
  rec.on = [&](HWND, UINT m, WPARAM, LPARAM) -> LRESULT {
    if (m == WM_TIMER) line.Note("poll");
    return 0;
  };
  Advance(1035);
  EXPECT_THAT(line.events, ElementsAre("1000 tick", "1010 poll", "1020 poll", "1030 poll"));
}

TEST_F(EventLoop, KillTimerInsideItsOwnTick) {
  SetTimer(w, 1, 100, [](HWND h, UINT, std::uintptr_t id, DWORD) {
    timeline->Note("once");
    KillTimer(h, id);
  });
  Advance(1000);
  EXPECT_THAT(line.events, ElementsAre("100 once"));
  EXPECT_FALSE(KillTimer(w, 1));
}

TEST_F(EventLoop, AnotherTimerFiresNestedInAYieldingHandlerButNeverTheSameOne) {
  // Timer 1 yields for 50 ms; timer 2 (every 20 ms) is delivered inside it,
  // and timer 1's own later ticks wait until its handler has returned.
  static bool busy = false;
  busy = false;
  SetTimer(w, 1, 30, [](HWND, UINT, std::uintptr_t, DWORD) {
    timeline->Note(busy ? "t1 nested!" : "t1 begin");
    if (busy) return;
    busy = true;
    const std::int64_t until = Now() + 50;
    while (Now() < until) DoEvents();
    busy = false;
    timeline->Note("t1 end");
  });
  SetTimer(w, 2, 20, &NoteTimer);
  Advance(100);
  // Timer 1, overdue since 60, goes first at 80; its second run outlasts
  // the target, and its yields take part in the same timeline.
  EXPECT_THAT(line.events, ElementsAre("20 t2", "30 t1 begin", "40 t2", "60 t2", "80 t1 end", "80 t1 begin",
                                       "80 t2", "100 t2", "120 t2", "130 t1 end"));
}

TEST_F(EventLoop, AYieldWithNothingToDoLetsExactlyOneMillisecondPass) {
  DoEvents();
  EXPECT_EQ(Now(), 1);
  PostMessage(w, WM_USER, 0, 0);
  DoEvents();  // found work: no time passes
  EXPECT_EQ(Now(), 1);
  InvalidateRect(w, nullptr, 0);
  DoEvents();  // a repaint alone does not count as work
  EXPECT_EQ(Now(), 2);
  // A loop that polls the clock reaches a 400 ms threshold in 400 yields.
  int yields = 0;
  const float start = TimeOfDaySeconds();
  while (!(TimeOfDaySeconds() > start + 0.4f)) {
    DoEvents();
    ++yields;
  }
  EXPECT_GE(yields, 400);
  EXPECT_LE(yields, 405);  // a float at 36000 s resolves about 4 ms
}

TEST_F(EventLoop, AdvanceDeliversTimersAndTheMessagesTheyPostInTimeOrder) {
  rec.on = [&](HWND, UINT m, WPARAM wp, LPARAM) -> LRESULT {
    if (m == WM_USER) line.Note("posted " + std::to_string(wp));
    return 0;
  };
  SetTimer(w, 1, 40, [](HWND h, UINT, std::uintptr_t, DWORD) {
    timeline->Note("t1");
    PostMessage(h, WM_USER, 1, 0);
  });
  SetTimer(w, 2, 50, &NoteTimer);
  PostMessage(w, WM_USER, 0, 0);
  Advance(100);
  EXPECT_THAT(line.events, ElementsAre("0 posted 0", "40 t1", "40 posted 1", "50 t2", "80 t1", "80 posted 1",
                                       "100 t2"));
  EXPECT_EQ(Now(), 100);
}

TEST_F(EventLoop, MessagesToADestroyedWindowDoNothing) {
  PostMessage(w, WM_USER, 0, 0);
  DestroyWindow(w);
  rec.Take();
  ProcessPending();
  EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessage(w, WM_USER, 0, 0));
  EXPECT_TRUE(rec.Take().empty());
}

// An idle source playing a script: each call runs the next step.
struct Script {
  std::deque<std::function<void()>> steps;
  int calls = 0;
  IdleSource Source() {
    return [this] {
      ++calls;
      if (steps.empty()) return false;
      auto step = std::move(steps.front());
      steps.pop_front();
      step();
      return true;
    };
  }
};

TEST_F(EventLoop, ModalLoopEndsWhenItsWindowIsGoneOrTheSourceRunsDry) {
  Script script;
  const HWND modal = rec.Top("modal", RECT{0, 0, 5, 5});
  script.steps.push_back([] { ScheduleWait(300); });
  script.steps.push_back([&] { PostMessage(modal, WM_CLOSE, 0, 0); });
  script.steps.push_back([&] { ADD_FAILURE() << "asked after the modal window was gone"; });
  SetIdleSource(script.Source());
  EXPECT_TRUE(RunModalLoop(modal));
  EXPECT_EQ(Now(), 300);
  EXPECT_FALSE(IsWindow(modal));

  const HWND second = rec.Top("second", RECT{0, 0, 5, 5});
  script.steps.clear();
  SetIdleSource(script.Source());
  EXPECT_FALSE(RunModalLoop(second));  // nothing more will come: the host unloads it
  EXPECT_TRUE(IsIdleSourceExhausted());
  EXPECT_TRUE(IsWindow(second));
}

TEST_F(EventLoop, CommandsRunNestedInAYieldingHandlerLikeAHeldButton) {
  // The repeat-loop pattern: the press handler yields until a release
  // arrives; the script's wait and release run inside that loop.
  Script script;
  int steps = 0;
  bool held = false;
  rec.on = [&](HWND, UINT m, WPARAM, LPARAM) -> LRESULT {
    if (m == WM_LBUTTONDOWN) {
      held = true;
      const float t0 = TimeOfDaySeconds();
      bool step = true;
      while (held) {
        while (held && step) {
          ++steps;
          step = false;
          DoEvents();
        }
        step = t0 + 0.4f < TimeOfDaySeconds();
        DoEvents();
      }
      line.Note("loop ended");
    } else if (m == WM_LBUTTONUP) {
      held = false;
      line.Note("release");
    }
    return 0;
  };
  script.steps.push_back([] {
    backend::headless::Press(POINT{5, 5});
    ScheduleWait(1000);
  });
  script.steps.push_back([] { backend::headless::Release(POINT{5, 5}); });
  script.steps.push_back([&] { line.Note("next command"); });
  SetIdleSource(script.Source());
  RunMessageLoop();
  // The loop sees the release 1 ms later, before the next command comes.
  EXPECT_THAT(line.events, ElementsAre("1000 release", "1001 loop ended", "1001 next command"));
  // One step at once, none until 0.4 s, then one every two yields (2 ms).
  EXPECT_GE(steps, 1 + 295);
  EXPECT_LE(steps, 1 + 302);
}

TEST_F(EventLoop, DoEventsAsksTheIdleSourceOnlyWhenNothingIsPendingOrQuiet) {
  Script script;
  script.steps.push_back([&] { PostMessage(w, WM_USER, 5, 0); });
  script.steps.push_back([] { ScheduleWait(3); });
  SetIdleSource(script.Source());
  PostMessage(w, WM_USER, 1, 0);
  DoEvents();  // pending work first: the source is not asked
  EXPECT_EQ(script.calls, 0);
  DoEvents();  // asked: posts; the message is processed in the same yield
  EXPECT_EQ(script.calls, 1);
  EXPECT_EQ(Now(), 0);
  for (int i = 0; i < 3; ++i) DoEvents();  // a quiet period of 3 ms, 1 ms per yield
  EXPECT_EQ(script.calls, 2);
  EXPECT_EQ(Now(), 3);
  DoEvents();  // the source has run dry: time still passes
  EXPECT_EQ(script.calls, 3);
  EXPECT_EQ(Now(), 4);
  DoEvents();
  EXPECT_EQ(script.calls, 3);
}

}  // namespace
}  // namespace usertest
