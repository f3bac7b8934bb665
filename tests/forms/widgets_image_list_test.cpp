// The image list: 1-based items, and cursor pictures that come back out
// as the same cursor with its hot spot.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/forms/image_list.h"
#include "platform/gdi/gdi.h"
#include "platform/ole/error.h"
#include "platform/user/input.h"
#include "platform/user/reset.h"
#include "support/error_of.h"

namespace {

// Puts generated cursor pictures into a forms::ImageList and reads them back through the ole and
// user layers. Each test resets the thread's user state first, then goes from ListImages to
// Picture to Handle. The handle goes to user::DescribeCursor, which tells whether the cursor still
// lives and where its hot spot lies.
TEST(ImageList, HoldsCursorsByOneBasedIndexWithTheirHotSpots) {
  user::ResetThreadState();
  const std::vector<std::uint32_t> picture(32 * 32, 0x000000), mask(32 * 32, 0xFFFFFF);
  forms::ImageList list;
  list.SetImageWidth(16);
  list.SetImageHeight(16);
  list.SetMaskColor(0xC0C0C0);
  list.Add(forms::CursorPicture(32, 32, picture.data(), mask.data(), 16, 14));
  list.Add(forms::CursorPicture(32, 32, picture.data(), mask.data(), 12, 1));
  ASSERT_EQ(list.Count(), 2);

  const auto* second = dynamic_cast<const ole::StdPicture*>(list.ListImages(2).Picture().get());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Type(), ole::StdPicture::kIcon);
  // The list's image size was set to 16 x 16, yet the item keeps the 32 pixels it was added with.
  EXPECT_EQ(ole::PixelsFromHimetric(second->Width()), 32);
  const user::CursorShape shape = user::DescribeCursor(static_cast<user::HCURSOR>(second->Handle()));
  ASSERT_TRUE(shape.valid);
  EXPECT_EQ(shape.hotSpot, (user::POINT{12, 1}));
  EXPECT_EQ(shape.standardId, 0u);

  // Two items make 1 and 2 the valid indexes, so 0 and 3 are the nearest misses on either side.
  for (std::int16_t bad : {0, 3, -1})
    EXPECT_EQ(ErrorOf([&] { list.ListImages(bad); }), ole::err::IndexOutOfBounds) << bad;
  EXPECT_EQ(ErrorOf([&] { list.Add(nullptr); }), ole::err::InvalidPicture);
  EXPECT_EQ(ErrorOf([&] { list.Add(std::make_shared<ole::StdPicture>()); }), ole::err::InvalidPicture);
  EXPECT_EQ(ErrorOf([&] { list.SetImageWidth(-1); }), ole::err::InvalidPropertyValue);
}

TEST(ImageList, ACursorPictureFreesItsCursorWithTheLastReference) {
  user::ResetThreadState();
  const std::vector<std::uint32_t> pixels(4, 0);
  user::HCURSOR handle = 0;
  {
    forms::ImageList list;
    list.Add(forms::CursorPicture(2, 2, pixels.data(), pixels.data(), 0, 0));
    // Only the number is kept, which holds no reference, so the cursor goes when the list leaves
    // the block.
    handle = static_cast<user::HCURSOR>(
        dynamic_cast<const ole::StdPicture&>(*list.ListImages(1).Picture()).Handle());
    EXPECT_TRUE(user::DescribeCursor(handle).valid);
  }
  EXPECT_FALSE(user::DescribeCursor(handle).valid);
}

}  // namespace
