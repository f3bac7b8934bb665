// The unit map's pointer shapes: size, hot spot and the AND/XOR convention.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "unitmap/design/cursors.h"

namespace marvessa::design {
namespace {

TEST(DesignCursors, HotSpotsAndMaskConvention) {
  struct Case {
    std::string name;
    std::function<Cursor()> make;
    int hotX, hotY;
    bool hotOpaque;  // the inward arrows leave the point between their tips clear
  };
  const Case cases[] = {
      {"closed hand", ClosedHandCursor, 16, 14, true},  {"open hand", OpenHandCursor, 12, 1, true},
      {"pointing hand", PointingHandCursor, 12, 1, true}, {"zoom in", ZoomInCursor, 15, 15, false},
      {"zoom out", ZoomOutCursor, 15, 15, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Cursor cursor = c.make();
    EXPECT_EQ(cursor.hotX, c.hotX);
    EXPECT_EQ(cursor.hotY, c.hotY);
    for (const Image* image : {&cursor.picture, &cursor.mask}) {
      EXPECT_EQ(image->width, kCursorSide);
      EXPECT_EQ(image->height, kCursorSide);
      EXPECT_EQ(image->bitsPerPixel, 24);
    }
    int opaque = 0;
    for (int y = 0; y < kCursorSide; ++y) {
      for (int x = 0; x < kCursorSide; ++x) {
        const Rgb m = PixelAt(cursor.mask, x, y);
        ASSERT_TRUE(m == kWhite || m == kBlack) << x << "," << y;
        // Transparent pixels must XOR nothing onto the screen.
        if (m == kWhite) ASSERT_EQ(PixelAt(cursor.picture, x, y), kBlack) << x << "," << y;
        else ++opaque;
      }
    }
    EXPECT_GT(opaque, 60);
    // The point that acts lies on the shape, where the user sees it.
    EXPECT_EQ(PixelAt(cursor.mask, c.hotX, c.hotY) == kBlack, c.hotOpaque);
  }
}

}  // namespace
}  // namespace marvessa::design
