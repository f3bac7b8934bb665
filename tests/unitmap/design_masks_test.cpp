// Masks against their pictures: the view ORs a mask in and ANDs its picture,
// so any pixel where the two disagree shows as a stray dot or a hole.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "unitmap/design/default_units.h"
#include "unitmap/design/legend_balloon.h"

namespace marvessa::design {
namespace {

void ExpectMaskMatches(const Image& picture, const Image& mask) {
  ASSERT_EQ(picture.width, mask.width);
  ASSERT_EQ(picture.height, mask.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Rgb m = PixelAt(mask, x, y);
      ASSERT_TRUE(m == kWhite || m == kBlack) << x << "," << y;
      ASSERT_EQ(PixelAt(picture, x, y) != kWhite, m == kWhite) << x << "," << y;
    }
  }
}

void ExpectCorners(const Image& image, Rgb colour) {
  const int r = image.width - 1;
  const int b = image.height - 1;
  for (auto [x, y] : {std::pair{0, 0}, {r, 0}, {0, b}, {r, b}}) EXPECT_EQ(PixelAt(image, x, y), colour) << x << "," << y;
}

TEST(DesignMasks, DefaultUnitPicturesMatchTheirMasks) {
  const Image mask = DefaultUnitMask();
  const Image inverse = DefaultUnitInverseMask();
  ExpectCorners(mask, kBlack);
  ExpectCorners(inverse, kWhite);
  for (std::size_t i = 0; i < mask.pixels.size(); ++i)
    ASSERT_EQ(inverse.pixels[i], mask.pixels[i] == kWhite ? kBlack : kWhite) << i;

  const std::pair<std::string, std::function<Image()>> pictures[] = {
      {"state 1", DefaultUnitPicture}, {"other states", DefaultOtherStatePicture}, {"selection", DefaultSelectionPicture}};
  for (const auto& [name, make] : pictures) {
    SCOPED_TRACE(name);
    const Image picture = make();
    ExpectCorners(picture, kWhite);
    ExpectMaskMatches(picture, mask);
    // The mark in the middle is the same dark blue on every background.
    EXPECT_EQ(PixelAt(picture, 13, 11), 0x000080u);
  }
  EXPECT_NE(DefaultUnitPicture().pixels, DefaultOtherStatePicture().pixels);
  EXPECT_NE(DefaultUnitPicture().pixels, DefaultSelectionPicture().pixels);
}

TEST(DesignMasks, LegendBalloonMatchesItsMask) {
  const Image balloon = LegendBalloon();
  const Image mask = LegendBalloonMask();
  ExpectCorners(balloon, kWhite);
  ExpectCorners(mask, kBlack);
  ExpectMaskMatches(balloon, mask);
}

TEST(DesignMasks, LegendBalloonIsPaleYellowInsideABlackOutline) {
  const Image balloon = LegendBalloon();
  EXPECT_EQ(PixelAt(balloon, 127, 130), kLegendFill);
  EXPECT_EQ(kLegendFill, 0xFFFFE1u);
  // Coming in from each side across the middle, the first pixel of the
  // balloon is outline and the fill follows it.
  struct Ray {
    int x, y, dx, dy;
  };
  for (const Ray& ray : {Ray{0, 130, 1, 0}, Ray{254, 130, -1, 0}, Ray{127, 0, 0, 1}, Ray{127, 299, 0, -1}}) {
    SCOPED_TRACE(testing::Message() << ray.x << "," << ray.y);
    int x = ray.x;
    int y = ray.y;
    while (PixelAt(balloon, x, y) == kWhite) x += ray.dx, y += ray.dy;
    ASSERT_LT(std::abs(x - ray.x) + std::abs(y - ray.y), 60);
    EXPECT_EQ(PixelAt(balloon, x, y), kBlack);
    while (PixelAt(balloon, x, y) == kBlack) x += ray.dx, y += ray.dy;
    EXPECT_EQ(PixelAt(balloon, x, y), kLegendFill);
  }
}

TEST(DesignMasks, LegendTailReachesTheBottomNearItsTip) {
  const Image balloon = LegendBalloon();
  const int bottom = balloon.height - 1;
  int first = -1;
  int last = -1;
  for (int x = 0; x < balloon.width; ++x)
    if (PixelAt(balloon, x, bottom) != kWhite) {
      if (first < 0) first = x;
      last = x;
    }
  ASSERT_GE(first, 0) << "the tail does not reach the bottom row";
  EXPECT_LE(std::abs((first + last) / 2 - kLegendTailX), 3);
  EXPECT_LE(last - first, 8);
  // Only the tail comes down to the lower rows, and it stays at the left.
  for (int y = bottom - 20; y <= bottom; ++y)
    for (int x = balloon.width / 2; x < balloon.width; ++x) ASSERT_EQ(PixelAt(balloon, x, y), kWhite) << x << "," << y;
}

}  // namespace
}  // namespace marvessa::design
