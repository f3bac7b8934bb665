// Constant-alpha blending.
#include <gtest/gtest.h>

#include "gdi_fixture.h"

namespace gdi {
namespace {

using testing::MemDC;

// One alpha for the whole source; a test that wants per-pixel alpha sets AlphaFormat on the
// result.
BLENDFUNCTION Constant(std::uint8_t alpha) {
  BLENDFUNCTION blend;
  blend.SourceConstantAlpha = alpha;
  return blend;
}

TEST(RasterBlend, EachChannelIsTheWeightedMeanRoundedToNearest) {
  struct Case {
    std::uint8_t alpha;
    COLORREF tint, view, want;
  };
  // `tint` is the source and `view` the destination. At 128 the view keeps 127 / 255: 255 gives
  // 127, 101 gives 50.3 -> 50, and 1 gives 0.498 -> 0. Alpha 0 and 255 must return one side
  // exactly.
  const Case cases[] = {
      // (60 t + 195 v) / 255: 176.94 -> 177, 77.65 -> 78, 1.18 -> 1.
      {60, RGB(102, 5, 5), RGB(200, 100, 0), RGB(177, 78, 1)},
      {128, RGB(0, 0, 0), RGB(255, 101, 1), RGB(127, 50, 0)},
      {0, RGB(1, 2, 3), RGB(9, 8, 7), RGB(9, 8, 7)},
      {255, RGB(1, 2, 3), RGB(9, 8, 7), RGB(1, 2, 3)},
  };
  for (const Case& c : cases) {
    MemDC tint(2, 2, c.tint);
    MemDC view(2, 2, c.view);
    ASSERT_TRUE(AlphaBlend(view.dc, 0, 0, 2, 2, tint.dc, 0, 0, 2, 2, Constant(c.alpha)));
    EXPECT_EQ(view.At(1, 1), c.want) << int{c.alpha};
  }
}

TEST(RasterBlend, StretchesAndRefusesWhatItDoesNotDo) {
  MemDC tint(1, 1, RGB(0, 0, 0));
  MemDC view(3, 2, RGB(200, 200, 200));
  ASSERT_TRUE(AlphaBlend(view.dc, 0, 0, 3, 2, tint.dc, 0, 0, 1, 1, Constant(128)));
  // 200 * 127 / 255 = 99.6, rounded to 100.
  EXPECT_EQ(view.At(2, 1), RGB(100, 100, 100));
  BLENDFUNCTION perPixel = Constant(128);
  perPixel.AlphaFormat = AC_SRC_ALPHA;
  EXPECT_FALSE(AlphaBlend(view.dc, 0, 0, 3, 2, tint.dc, 0, 0, 1, 1, perPixel));
  EXPECT_FALSE(AlphaBlend(view.dc, 2, 0, -3, 2, tint.dc, 0, 0, 1, 1, Constant(128)));
  // Still 100 after both refused calls; another blend with black would have made it 50.
  EXPECT_EQ(view.At(0, 0), RGB(100, 100, 100));
}

}  // namespace
}  // namespace gdi
