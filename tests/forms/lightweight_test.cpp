// Labels and shapes drawn by their container, and timers on the virtual
// clock.
#include "platform/gdi/gdi.h"
#include "platform/user/clock.h"
#include "tests/forms/forms_fixture.h"

namespace forms_test {
namespace {

// Checks controls without a window of their own by reading back screen pixels: a white box at the
// form's corner holds shapes and labels, and what they draw shows as ink on it. Box coordinates
// equal screen coordinates there, so Pixel can be used directly. Timers are checked on the virtual
// clock, which moves when a test advances it, so tick times can be compared exactly.
constexpr gdi::COLORREF kWhite = 0xFFFFFF;
constexpr gdi::COLORREF kRed = 0x0000FF;
constexpr gdi::COLORREF kBlack = 0x000000;

class LightweightTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    form->Add(box, "Box");
    box.SetScaleMode(forms::vbPixels);
    box.Move(0, 0, 200, 100);
    box.SetBackColor(static_cast<std::int32_t>(kWhite));
  }

  // The columns of the box that hold a pixel other than white, in a band.
  std::pair<int, int> InkColumns(int top, int bottom) {
    // Stays -1 when the band is blank, so the result is {-1, -1} and a test must check the left
    // end before using it. The bottom row is not included.
    int first = -1, last = -1;
    for (int x = 0; x < 200; ++x) {
      for (int y = top; y < bottom; ++y) {
        if (Pixel(x, y) != kWhite) {
          if (first < 0) first = x;
          last = x;
          break;
        }
      }
    }
    return {first, last};
  }

  forms::PictureBox box;
};

TEST_F(LightweightTest, ShapeIsDrawnOverTheContainerAtEveryRepaint) {
  forms::Shape frame;
  box.Add(frame, "Frame");
  frame.Move(10, 10, 41, 31);
  frame.SetBorderColor(static_cast<std::int32_t>(kRed));
  user::ProcessPending();
  EXPECT_EQ(Pixel(10, 10), kRed);
  EXPECT_EQ(Pixel(50, 40), kRed) << "41 wide covers 10 to 50";
  EXPECT_EQ(Pixel(51, 10), kWhite);
  EXPECT_EQ(Pixel(30, 25), kWhite) << "transparent fill";
  // The paint handler blackens the whole box. The frame still shows red at its new place, so
  // shapes are drawn after the handler has run.
  box.OnPaint = [&] { gdi::PatBlt(box.hDC(), 0, 0, 200, 100, gdi::BLACKNESS); };
  frame.SetLeft(100);
  user::ProcessPending();
  EXPECT_EQ(Pixel(100, 10), kRed) << "over what the paint drew";
  EXPECT_EQ(Pixel(10, 10), kBlack) << "the old place repainted";
  box.OnPaint = nullptr;
}

TEST_F(LightweightTest, LabelDrawsItsCaptionAlignedAndTransparent) {
  forms::Label title;
  box.Add(title, "Title");
  title.Move(0, 20, 200, 40);
  title.SetBackStyle(0);
  title.SetForeColor(static_cast<std::int32_t>(kRed));
  title.SetFontSize(14);
  title.SetCaption(u"Hello");
  user::ProcessPending();
  const auto [left, right] = InkColumns(20, 60);
  ASSERT_GE(left, 0);
  EXPECT_LT(left, 10) << "left aligned";
  title.SetAlignment(2);
  user::ProcessPending();
  const auto [cl, cr] = InkColumns(20, 60);
  // The middle of the ink should be the middle of the 200-wide label, 100, give or take the blank
  // edges of the letters.
  EXPECT_NEAR((cl + cr) / 2.0, 100.0, 2.0) << "centred";
  EXPECT_EQ(Pixel(2, 22), kWhite) << "transparent: no background";

  // The width shrinks from 200 to about that of the text, where cr - cl + 1 counts the ink columns
  // with both ends.
  title.SetAutoSize(true);
  EXPECT_LT(title.Width(), 100);
  EXPECT_GT(title.Height(), 10);
  EXPECT_NEAR(title.Width(), cr - cl + 1, 3);
}

TEST_F(LightweightTest, SharedFontObjectsChangeTogether) {
  forms::Label a, b;
  box.Add(a, "A");
  box.Add(b, "B");
  // Both labels now hold the same font object, so bold set through one shows in the other.
  b.SetFont(a.Font());
  a.SetFontBold(true);
  EXPECT_TRUE(b.FontBold());
}

TEST_F(LightweightTest, TimerFiresOnTheVirtualClockAndReArmsWhenIntervalChanges) {
  forms::Timer timer;
  std::vector<std::int64_t> ticks;
  timer.OnTimer = [&] { ticks.push_back(user::Now()); };
  timer.SetInterval(100);
  box.Add(timer, "Tick");
  // The clock has not moved since Add, so t0 is when the countdown began. Advancing 250 gives
  // ticks at 100 and 200 and leaves 50 already counted towards the third.
  const std::int64_t t0 = user::Now();
  user::Advance(250);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{t0 + 100, t0 + 200}));
  timer.SetEnabled(true);  // already enabled: the countdown goes on
  // The clock is now at t0 + 310, past the tick due at 300. Had the call above started the
  // countdown again, the next tick would be due at 350.
  user::Advance(60);
  EXPECT_EQ(ticks.back(), t0 + 300);
  timer.SetInterval(1000);  // re-armed from now
  const std::int64_t t1 = user::Now();
  // The new interval counts in full from t1, so 1500 is enough for the tick at t1 + 1000 but not
  // for one at t1 + 2000.
  user::Advance(1500);
  EXPECT_EQ(ticks.back(), t1 + 1000);
  timer.SetEnabled(false);
  ticks.clear();
  user::Advance(3000);
  EXPECT_TRUE(ticks.empty());
}

}  // namespace
}  // namespace forms_test
