// Scroll bars worked by the pointer, the keys and code, on the virtual
// clock: which moves raise Change and which raise Scroll.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/backend/headless.h"
#include "platform/forms/form.h"
#include "platform/forms/scroll_bar.h"
#include "platform/ole/error.h"
#include "support/error_of.h"

namespace {

namespace headless = backend::headless;

// Works an HScrollBar on a host form in the headless backend, where input is made by calls and
// time moves only when a test waits. SetUp hooks counters to OnChange and OnScroll. Counted then
// clears them, performs one action, flushes and compares the value and both counts. The value
// carries over from one Counted call to the next within a test, so the order of the steps matters.
class ScrollBarTest : public ::testing::Test {
 protected:
  // A 200 x 20 bar at (0, 100): arrows 0-20 and 180-200, a 160-pixel track.
  void SetUp() override {
    headless::Start(400, 300);
    form = forms::Form::CreateHostForm("F", 400, 300);
    // The scale mode comes before Move, so that the numbers given to Move are pixels.
    form->SetScaleMode(forms::vbPixels);
    form->Add(bar, "ScrollHor");
    bar.Move(0, 100, 200, 20);
    bar.SetMax(100);
    bar.SetSmallChange(5);
    bar.SetLargeChange(20);
    bar.OnChange = [this] { ++changes; };
    bar.OnScroll = [this] { ++scrolls; };
    // Whatever the setup has queued is delivered here, before a test starts to count.
    headless::Flush();
  }
  void Counted(const std::function<void()>& act, std::int16_t value, int changesExpected, int scrollsExpected,
               const char* what) {
    changes = scrolls = 0;
    act();
    headless::Flush();
    EXPECT_EQ(bar.Value(), value) << what;
    EXPECT_EQ(changes, changesExpected) << what;
    EXPECT_EQ(scrolls, scrollsExpected) << what;
  }
  std::shared_ptr<forms::Form> form;
  forms::HScrollBar bar;
  int changes = 0, scrolls = 0;
};

TEST_F(ScrollBarTest, CodeAndRangePullsRaiseChangeOnlyWhenTheValueMoves) {
  Counted([&] { bar.SetValue(80); }, 80, 1, 0, "set");
  Counted([&] { bar.SetValue(80); }, 80, 0, 0, "same value");
  Counted([&] { bar.SetMax(50); }, 50, 1, 0, "max pulls the value down");
  Counted([&] { bar.SetMin(60); }, 50, 0, 0, "min above max: 50 still lies between them");
  Counted([&] { bar.SetMax(70); }, 60, 1, 0, "now below both: pulled up to the nearer end");
  // Setting a value outside 60..70 is refused, unlike a change of the range, which pulls the value
  // in.
  for (std::int16_t bad : {59, 71})
    EXPECT_EQ(ErrorOf([&] { bar.SetValue(bad); }), ole::err::InvalidPropertyValue) << bad;
}

TEST_F(ScrollBarTest, ArrowsAndTrackStepAndRepeatWhileHeld) {
  Counted([] { headless::Click({190, 110}); }, 5, 1, 0, "right arrow");
  Counted([] { headless::Click({5, 110}); }, 0, 1, 0, "left arrow");
  Counted([] { headless::Click({5, 110}); }, 0, 0, 0, "left arrow at Min");
  Counted([] { headless::Click({150, 110}); }, 20, 1, 0, "track after the thumb");
  // Held: a step at the press, one at 400 ms, then every 50 ms.
  Counted(
      [] {
        headless::Press({190, 110});
        // 620 lies between the repeats at 600 and 650, so the count does not hang on a boundary.
        headless::Wait(620);
        headless::Release({190, 110});
      },
      20 + 5 * 6, 6, 0, "arrow held 620 ms: at 0, 400, 450, 500, 550, 600");
  // Paging stops once the thumb reaches the pointer: 50, 30, 10, 0 (the
  // thumb then lies under it).
  Counted(
      [] {
        // At value 10 the thumb starts at 20 + 133 * 10 / 100, about 33, still beyond the pointer
        // at 30, so one more page follows. That page would reach -10 and stops at 0.
        headless::Press({30, 110});
        headless::Wait(2000);
        headless::Release({30, 110});
      },
      0, 3, 0, "track held");
}

TEST_F(ScrollBarTest, ThumbDragScrollsAndChangesOnceAtTheRelease) {
  // Value 0: the thumb is 27 pixels (160 x 20 / 120) at 20; taken at 30.
  Counted(
      [] {
        headless::Press({30, 110});
        // The thumb is held 10 pixels from its start. The last move puts that start at 87, which
        // is 67 of the 133 pixels of travel, or value 50.
        for (int x : {50, 70, 97}) headless::MoveTo({x, 110});
        headless::Release({97, 110});
      },
      50, 1, 3, "drag to the middle");
  Counted(
      [] {
        headless::Press({100, 110});  // the thumb now lies at 87
        // The value rises to about 80 here and returns with the next move. Both moves raise
        // Scroll, but the release finds the value it started from and raises no Change.
        headless::MoveTo({140, 110});
        headless::MoveTo({100, 110});
        headless::Release({100, 110});
      },
      50, 0, 2, "dragged and brought back");
}

TEST_F(ScrollBarTest, MaxBelowMinRunsTheOtherWay) {
  bar.SetMin(100);
  bar.SetMax(0);
  bar.SetValue(100);
  Counted([] { headless::Click({190, 110}); }, 95, 1, 0, "right arrow goes towards Max");
  Counted([] { headless::Click({150, 110}); }, 75, 1, 0, "page towards Max");
}

TEST_F(ScrollBarTest, KeysStepWhenFocused) {
  // The keys go to the control with the focus, so without this the bar would see none of them.
  bar.SetFocus();
  std::int16_t seen = 0;
  bar.OnKeyDown = [&](std::int16_t& key, std::int16_t&) {
    seen = key;
    if (key == user::VK_DOWN) key = 0;  // a handler may swallow the key
  };
  struct Case {
    int key;
    std::int16_t value;
  };
  // Each row starts from the value the row before it left: 0, 5, 25, 20, 100, 80. VK_DOWN leaves
  // 80 because the handler has set the key to 0.
  const Case cases[] = {{user::VK_RIGHT, 5}, {0x22, 25}, {user::VK_LEFT, 20}, {0x23, 100},
                        {0x21, 80},          {user::VK_DOWN, 80}, {0x24, 0}};
  for (const Case& c : cases) {
    headless::KeyDown(c.key);
    headless::KeyUp(c.key);
    headless::Flush();
    EXPECT_EQ(seen, c.key);
    EXPECT_EQ(bar.Value(), c.value) << "key " << c.key;
  }
}

}  // namespace
