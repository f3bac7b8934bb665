// The range rules and geometry of a scroll bar, apart from its window.
#include <gtest/gtest.h>

#include <functional>

#include "platform/forms/scroll_bar_model.h"
#include "platform/ole/error.h"
#include "support/error_of.h"

namespace {

using forms::scroll::Part;
using forms::scroll::Range;

// Checks the arithmetic of forms::scroll with plain Range values, without a form or a clock.
// CheckValue and CheckStep refuse bad input, and Stepped moves a value within its range. LayOut
// turns a range and a bar size into pixel positions, which HitTest and ValueAtThumb then read. A
// Range is filled in the order min, max, value, small change, large change.
TEST(ScrollRange, ValuesAndStepsOutsideTheirRangeAreRefusedWith380) {
  struct Case {
    std::int16_t min, max, value;
    bool refused;
  };
  const Case values[] = {
      {0, 100, 0, false},   {0, 100, 100, false},  {0, 100, -1, true}, {0, 100, 101, true},
      {100, 0, 50, false},  {100, 0, 100, false},  {100, 0, 0, false}, {100, 0, 101, true},
      {100, 0, -1, true},   {-5, -5, -5, false},   {-5, -5, -4, true},
  };
  // ErrorOf gives 0 when nothing was raised.
  const auto expected = [](bool refused) { return refused ? ole::err::InvalidPropertyValue : 0; };
  for (const Case& c : values) {
    // The range's own value sits at min, so only the value under test can be refused.
    const Range r{c.min, c.max, c.min, 1, 1};
    EXPECT_EQ(ErrorOf([&] { forms::scroll::CheckValue(r, c.value); }), expected(c.refused))
        << c.min << ".." << c.max << " value " << c.value;
  }
  const std::pair<std::int16_t, bool> steps[] = {{1, false}, {32767, false}, {0, true}, {-1, true}, {-32768, true}};
  for (const auto& c : steps)
    EXPECT_EQ(ErrorOf([&] { forms::scroll::CheckStep(c.first); }), expected(c.second)) << "step " << c.first;
}

TEST(ScrollRange, StepsGoTowardsMaxAndStopAtTheEnds) {
  struct Case {
    Range r;
    std::int32_t steps;
    std::int16_t expected;
  };
  // A positive step heads for max even when max is the smaller end: 50 in 100..0 goes to 40. In
  // the last two rows the sum, such as 32760 + 32767 = 65527, does not fit 16 bits, so it has to
  // be formed wider and then clamped.
  const Case cases[] = {
      {{0, 100, 50, 1, 1}, 10, 60},    {{0, 100, 95, 1, 1}, 10, 100},   {{0, 100, 3, 1, 1}, -10, 0},
      {{100, 0, 50, 1, 1}, 10, 40},    {{100, 0, 5, 1, 1}, 10, 0},      {{100, 0, 95, 1, 1}, -10, 100},
      {{0, 32767, 32760, 1, 1}, 32767, 32767}, {{-32768, 0, -32760, 1, 1}, -32767, -32768},
  };
  for (const Case& c : cases)
    EXPECT_EQ(forms::scroll::Stepped(c.r, c.steps), c.expected) << c.r.min << ".." << c.r.max << " from "
                                                                << c.r.value << " by " << c.steps;
}

TEST(ScrollLayout, ThumbIsProportionalToLargeChangeAndFollowsTheValue) {
  // A 200-pixel bar 20 thick: arrows 0-20 and 180-200, a 160-pixel track.
  Range r{0, 300, 0, 1, 100};
  auto l = forms::scroll::LayOut(r, 200, 20);
  EXPECT_EQ(l.trackStart, 20);
  EXPECT_EQ(l.trackEnd, 180);
  EXPECT_EQ(l.thumbLength, 40);  // 160 * 100 / (300 + 100)
  EXPECT_EQ(l.thumbStart, 20);
  r.value = 300;
  l = forms::scroll::LayOut(r, 200, 20);
  // The thumb can travel 160 - 40 = 120 pixels, so the highest value puts its start at 20 + 120.
  EXPECT_EQ(l.thumbStart, 140);
  // A thumb start of 80 is 60 of the 120 pixels of travel, half of 0..300.
  EXPECT_EQ(forms::scroll::ValueAtThumb(r, l, 80), 150);

  // Max below Min: Min stays at the left end.
  Range reversed{300, 0, 300, 1, 100};
  l = forms::scroll::LayOut(reversed, 200, 20);
  EXPECT_EQ(l.thumbStart, 20);
  EXPECT_EQ(forms::scroll::ValueAtThumb(reversed, l, 140), 0);
  EXPECT_EQ(forms::scroll::ValueAtThumb(reversed, l, 80), 150);

  // Each part includes its first pixel and not its end: the thumb covers 20 to 59, and 200 is
  // already past the bar.
  const std::pair<std::int32_t, Part> hits[] = {{0, Part::ArrowToMin}, {19, Part::ArrowToMin}, {20, Part::Thumb},
                                                {59, Part::Thumb},     {60, Part::PageToMax},   {179, Part::PageToMax},
                                                {180, Part::ArrowToMax}, {200, Part::None}};
  l = forms::scroll::LayOut(Range{0, 300, 0, 1, 100}, 200, 20);
  for (const auto& [at, part] : hits) EXPECT_EQ(forms::scroll::HitTest(l, at), part) << "at " << at;

  // Too short for a thumb: arrows share the bar.
  l = forms::scroll::LayOut(r, 30, 20);
  // Two arrows of 20 do not fit into 30 pixels, so each gets half and no track is left.
  EXPECT_EQ(l.arrow, 15);
  EXPECT_EQ(l.thumbLength, 0);
}

}  // namespace
