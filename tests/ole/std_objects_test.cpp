/*
 * Drives the standard picture and font through Invoke, by dispatch id or name, and checks the
 * outcome against conversions and typed accessors. Both objects live as long as a shared reference
 * to them does. The picture hands its handle to a callback when the last reference goes, and the
 * font keeps its bold flag and weight consistent.
 */
#include <gtest/gtest.h>

#include "support/error_of.h"
#include "platform/ole/invoke.h"
#include "platform/ole/std_font.h"
#include "platform/ole/std_picture.h"

namespace {

using ole::Kind;
using ole::Variant;

TEST(StdPictureTest, ReadsByDispatchIdAndReleasesOnceWhenTheLastReferenceGoes) {
  // Lives outside the block because the callback writes to it when the picture dies at the closing
  // brace.
  std::vector<std::int32_t> released;
  {
    ole::ObjectPtr first =
        ole::StdPicture::Create(77, ole::StdPicture::kBitmap, ole::HimetricFromPixels(100), ole::HimetricFromPixels(50),
                                [&](std::int32_t h) { released.push_back(h); });
    ole::ObjectPtr second = first;
    EXPECT_EQ(ole::Invoke(first, 0, Kind::Get), Variant(std::int32_t{77}));
    EXPECT_EQ(ole::Invoke(first, 3, Kind::Get), Variant(std::int16_t{1}));
    // At 96 pixels and 2540 units to the inch, 100 pixels are 2645.83, rounded to 2646; the 50
    // pixels of height give 1323.
    EXPECT_EQ(ole::Invoke(first, 4, Kind::Get), Variant(std::int32_t{2646}));
    EXPECT_EQ(ole::GetProperty(first, "Height"), Variant(std::int32_t{1323}));
    EXPECT_EQ(ole::CLng(Variant(first)), 77);  // Handle is its default member
    EXPECT_EQ(ErrorOf([&] { ole::PutProperty(first, "Handle", 1); }), ole::err::PropertyReadOnly);
    first.reset();
    // Dropping one reference releases nothing while second still holds the picture.
    EXPECT_TRUE(released.empty());
  }
  EXPECT_EQ(released, std::vector<std::int32_t>{77});
  // No handle, nothing to release.
  ole::StdPicture::Create(0, ole::StdPicture::kNone, 0, 0, [&](std::int32_t h) { released.push_back(h); });
  EXPECT_EQ(released.size(), 1u);
  EXPECT_EQ(ole::PixelsFromHimetric(2646), 100);
}

TEST(StdFontTest, MembersByDispatchIdWithBoldAndWeightInStep) {
  // Both pointers share one font, so what is put through object can be read through font.
  const std::shared_ptr<ole::StdFont> font = ole::StdFont::Create();
  const ole::ObjectPtr object = font;
  ole::Invoke(object, 0, Kind::Put, {u"Arial"});
  ole::Invoke(object, 2, Kind::Put, {8.5});
  EXPECT_EQ(font->Name(), u"Arial");
  EXPECT_EQ(ole::Invoke(object, 2, Kind::Get), Variant(ole::CCur(8.5)));
  // The size itself keeps its fraction; only the conversion rounds, 8.5 down to 8 and 9.5 up to
  // 10.
  EXPECT_EQ(ole::CInt(ole::Invoke(object, 2, Kind::Get)), 8);  // half to even
  ole::Invoke(object, 2, Kind::Put, {9.5});
  EXPECT_EQ(ole::CInt(ole::Invoke(object, 2, Kind::Get)), 10);

  EXPECT_EQ(ole::Invoke(object, 7, Kind::Get), Variant(std::int16_t{400}));
  ole::Invoke(object, 3, Kind::Put, {ole::VbTrue});
  EXPECT_EQ(ole::Invoke(object, 7, Kind::Get), Variant(std::int16_t{700}));
  // Member 3 is bold and 7 the weight. Setting bold moved the weight from 400 to 700; now a weight
  // of 300 clears bold and 800 sets it again.
  ole::Invoke(object, 7, Kind::Put, {std::int16_t{300}});
  EXPECT_EQ(ole::Invoke(object, 3, Kind::Get), Variant(ole::VbFalse));
  ole::Invoke(object, 7, Kind::Put, {std::int16_t{800}});
  EXPECT_EQ(ole::Invoke(object, 3, Kind::Get), Variant(ole::VbTrue));

  // Each flag must still be false when its turn comes, so setting one may not switch on the next.
  for (const ole::DispId flag : {4, 5, 6}) {
    EXPECT_EQ(ole::Invoke(object, flag, Kind::Get), Variant(ole::VbFalse));
    ole::Invoke(object, flag, Kind::Put, {ole::VbTrue});
    EXPECT_EQ(ole::Invoke(object, flag, Kind::Get), Variant(ole::VbTrue));
  }
  ole::Invoke(object, 8, Kind::Put, {std::int16_t{1}});
  EXPECT_EQ(font->Charset(), 1);
}

}  // namespace
