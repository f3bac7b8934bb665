// Handles, memory device contexts, bitmaps and target device contexts.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "gdi_fixture.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/target_dc.h"

namespace gdi {
namespace {

using testing::MemDC;

// Calls the GDI functions through plain handles and judges them by what they return: 0, false or
// CLR_INVALID stands for failure. Bitmaps, pens and fonts are made, selected into a memory DC,
// read back and deleted, with BitmapOf fetching a bitmap's size and depth. The order of selecting
// and deleting is itself under test, since a selected bitmap outlives its deletion. The last test
// draws through a target DC, which maps its own coordinates onto part of a larger bitmap.
BITMAP BitmapOf(HGDIOBJ bitmap) {
  BITMAP record;
  EXPECT_EQ(GetObject(bitmap, sizeof record, &record), static_cast<int>(sizeof record));
  return record;
}

TEST(BitmapDc, NewMemoryDcHoldsMonochromeDefault) {
  const HDC dc = CreateCompatibleDC(0);
  ASSERT_NE(dc, 0u);
  // A new memory DC already has a bitmap selected, so there is something to put back later.
  const BITMAP held = BitmapOf(GetCurrentObject(dc, OBJ_BITMAP));
  EXPECT_EQ(held.bmWidth, 1);
  EXPECT_EQ(held.bmHeight, 1);
  EXPECT_EQ(held.bmBitsPixel, 1);

  // Compatible with a DC holding the default: monochrome. With the screen: colour.
  const HBITMAP mono = CreateCompatibleBitmap(dc, 8, 4);
  const HBITMAP colour = CreateCompatibleBitmap(0, 8, 4);
  EXPECT_EQ(BitmapOf(mono).bmBitsPixel, 1);
  EXPECT_EQ(BitmapOf(colour).bmBitsPixel, 32);
  EXPECT_EQ(BitmapOf(colour).bmWidth, 8);
  EXPECT_EQ(BitmapOf(colour).bmHeight, 4);

  // Once a colour bitmap is selected, compatible bitmaps are colour.
  const HGDIOBJ previous = SelectObject(dc, colour);
  EXPECT_NE(previous, 0u);
  EXPECT_EQ(BitmapOf(CreateCompatibleBitmap(dc, 2, 2)).bmBitsPixel, 32);
  // A zero size gives 1 x 1 monochrome.
  const BITMAP empty = BitmapOf(CreateCompatibleBitmap(dc, 0, 5));
  EXPECT_EQ(empty.bmWidth, 1);
  EXPECT_EQ(empty.bmBitsPixel, 1);
  // Selecting the previous bitmap back returns the colour one.
  EXPECT_EQ(SelectObject(dc, previous), colour);
  // Both bitmaps are out of the DC by now, so deleting them takes effect at once.
  DeleteObject(mono);
  DeleteObject(colour);
  DeleteDC(dc);
}

TEST(BitmapDc, DeviceCaps) {
  MemDC m(2, 2);
  // The DC exists before the size changes, yet it reports the new size: the screen size is looked
  // up at the call.
  SetScreenSize(1280, 720);
  EXPECT_EQ(GetDeviceCaps(m.dc, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(m.dc, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(m.dc, HORZRES), 1280);
  EXPECT_EQ(GetDeviceCaps(m.dc, VERTRES), 720);
  // The screen size outlasts this test, so it is set again for the tests that follow.
  SetScreenSize(1024, 768);
}

TEST(BitmapDc, StaleHandlesFailAndAreNeverReused) {
  const HBITMAP first = CreateBitmap(3, 3, 1, 32, nullptr);
  ASSERT_TRUE(DeleteObject(first));
  EXPECT_FALSE(DeleteObject(first));  // twice: harmless
  // Made straight after the deletion, when a table that reuses its slots would hand out the same
  // number again.
  const HBITMAP second = CreateBitmap(5, 5, 1, 32, nullptr);
  EXPECT_NE(second, first);
  BITMAP record;
  EXPECT_EQ(GetObject(first, sizeof record, &record), 0);
  const HDC dc = CreateCompatibleDC(0);
  EXPECT_EQ(SelectObject(dc, first), 0u);
  EXPECT_EQ(BitmapOf(GetCurrentObject(dc, OBJ_BITMAP)).bmWidth, 1);  // still the default
  ASSERT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  // Each call on the deleted DC reports failure in its own way: CLR_INVALID from the pixel calls,
  // false from BitBlt.
  EXPECT_EQ(SetPixel(dc, 0, 0, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
  EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, dc, 0, 0, SRCCOPY));
  DeleteObject(second);
}

// A control kept in a static is released when the program ends, after the
// thread's handles have gone: its calls then fail instead of reaching freed
// memory.
TEST(BitmapDc, HandlesReleasedAfterTheirThreadsObjectsHaveGoneAreStale) {
  // The start value -1 tells a destructor that never ran from one that ran and saw every call
  // fail.
  static std::atomic<int> outcome{-1};
  std::thread([] {
    struct LateOwner {
      HDC dc = 0;
      // Runs while the thread ends. Thread-local objects are destroyed in the reverse order of
      // their making, so the thread's handles are gone by now.
      ~LateOwner() {
        const bool deleted = DeleteDC(dc);
        const bool drew = SetPixel(dc, 0, 0, 0) != CLR_INVALID;
        // Making a new DC has to fail too, not only the use of the old one.
        const bool made = CreateCompatibleDC(0) != 0;
        outcome = deleted || drew || made ? 1 : 0;
      }
    };
    // Made before the thread's first handle, so it ends after them.
    thread_local LateOwner owner;
    owner.dc = CreateCompatibleDC(0);
  }).join();
  // The join waits for the thread-local destructors as well, so the outcome has been stored before
  // it is read.
  EXPECT_EQ(outcome, 0);
}

TEST(BitmapDc, DeletingASelectedBitmapKeepsItUntilDeselected) {
  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
  const HGDIOBJ original = SelectObject(dc, bitmap);
  SetPixel(dc, 1, 1, RGB(10, 20, 30));
  // The handle dies at once, as the type 0 below shows, but the pixels stay until the DC selects
  // another bitmap.
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_EQ(GetObjectType(bitmap), 0u);
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(10, 20, 30));  // the DC still draws on it
  SelectObject(dc, original);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));  // back on the 1 x 1 default
  // (1, 1) lay inside the 4 x 4 bitmap but lies outside the 1 x 1 default.
  EXPECT_EQ(GetPixel(dc, 1, 1), CLR_INVALID);
  DeleteDC(dc);
}

TEST(BitmapDc, ABitmapIsSelectedIntoOneDcAtATime) {
  const HDC a = CreateCompatibleDC(0), b = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
  EXPECT_NE(SelectObject(a, bitmap), 0u);
  EXPECT_EQ(SelectObject(b, bitmap), 0u);
  // Deleting the DC lets go of its bitmap, which the other DC can then select.
  DeleteDC(a);
  EXPECT_NE(SelectObject(b, bitmap), 0u);
  DeleteDC(b);
  DeleteObject(bitmap);
}

TEST(BitmapDc, SizeCapFailsCleanly) {
  EXPECT_EQ(CreateBitmap(kMaxBitmapSide + 1, 1, 1, 32, nullptr), 0u);
  EXPECT_EQ(CreateBitmap(1 << 14, 1 << 14, 1, 32, nullptr), 0u);  // 2^28 pixels
  EXPECT_EQ(CreateCompatibleBitmap(0, -1, 10), 0u);
  // 60000 x 60000 is 3.6 thousand million pixels, more than a signed 32-bit product can hold.
  EXPECT_EQ(CreateCompatibleBitmap(0, 60000, 60000), 0u);
  const std::uint32_t pixel = 0;
  // Only one pixel stands behind the pointer, so the width has to be refused before any pixels are
  // copied.
  EXPECT_EQ(CreateDIBSectionFromPixels(70000, 1, &pixel), 0u);
}

TEST(BitmapDc, DibSectionKeepsPixelsAndSize) {
  // The pixels are 0x00RRGGBB with the top row first, whereas RGB() builds a colour with red in
  // the low byte. With a width of 3, the fourth entry is pixel (0, 1).
  const std::uint32_t pixels[] = {0x00FF0000, 0x0000FF00, 0xFF0000FF, 0x00123456, 0x00000000, 0x00FFFFFF};
  const HBITMAP bitmap = CreateDIBSectionFromPixels(3, 2, pixels);
  const BITMAP record = BitmapOf(bitmap);
  EXPECT_EQ(record.bmWidth, 3);
  EXPECT_EQ(record.bmHeight, 2);
  EXPECT_EQ(record.bmBitsPixel, 32);
  const HDC dc = CreateCompatibleDC(0);
  SelectObject(dc, bitmap);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 2, 0), RGB(0, 0, 255));  // the high byte is dropped
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0x12, 0x34, 0x56));
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST(BitmapDc, ObjectsSelectReturnPrevious) {
  MemDC m(2, 2);
  const HPEN pen = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
  const HGDIOBJ oldPen = SelectObject(m.dc, pen);
  // A new DC starts with the stock black pen, and that handle comes back from the first selection.
  EXPECT_EQ(oldPen, GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(m.dc, oldPen), pen);

  LOGFONT description;
  description.lfHeight = 12;
  description.lfWeight = FW_BOLD;
  const HFONT font = CreateFontIndirect(description);
  const HGDIOBJ oldFont = SelectObject(m.dc, font);
  EXPECT_NE(oldFont, 0u);
  EXPECT_EQ(GetObjectType(oldFont), OBJ_FONT);
  EXPECT_EQ(GetCurrentObject(m.dc, OBJ_FONT), font);
  LOGFONT back;
  ASSERT_EQ(GetObject(font, sizeof back, &back), static_cast<int>(sizeof back));
  EXPECT_EQ(back.lfHeight, 12);
  EXPECT_EQ(back.lfWeight, FW_BOLD);
  EXPECT_EQ(SelectObject(m.dc, oldFont), font);
  DeleteObject(font);
  DeleteObject(pen);
  // Deleting a stock object reports success and does nothing.
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));  // stock objects survive
  EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), OBJ_BRUSH);
}

TEST(TargetDc, DrawsAtOriginClippedAndSuppressed) {
  MemDC screen(10, 6);
  // The clip is in the coordinates of the bitmap, not of the window, and its right and bottom
  // edges are outside it. Window x 4 lands on 3 + 4 = 7, the first column beyond the clip; window
  // x -1 lands on 2, just before it.
  const HDC window = CreateTargetDC(screen.bitmap, POINT{3, 2}, RECT{3, 2, 7, 5});
  ASSERT_NE(window, 0u);
  EXPECT_EQ(SetPixel(window, 0, 0, RGB(255, 0, 0)), RGB(255, 0, 0));
  EXPECT_EQ(screen.At(3, 2), RGB(255, 0, 0));
  EXPECT_EQ(SetPixel(window, 4, 0, RGB(255, 0, 0)), CLR_INVALID);  // outside the clip
  EXPECT_EQ(screen.At(7, 2), RGB(255, 255, 255));
  EXPECT_EQ(SetPixel(window, -1, 0, RGB(255, 0, 0)), CLR_INVALID);
  EXPECT_EQ(GetPixel(window, 0, 0), RGB(255, 0, 0));

  SetTargetSuppressed(window, true);
  SetPixel(window, 1, 1, RGB(0, 0, 255));
  EXPECT_EQ(screen.At(4, 3), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(window, 0, 0), RGB(255, 0, 0));  // reading still works
  SetTargetSuppressed(window, false);

  // Origin and clip are replaced on the living DC, so the same handle now draws in the top left
  // corner.
  SetTargetGeometry(window, POINT{0, 0}, RECT{0, 0, 2, 2});
  MemDC source(4, 4, RGB(0, 255, 0));
  BitBlt(window, 0, 0, 4, 4, source.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(screen.At(1, 1), RGB(0, 255, 0));
  // The source is 4 x 4, but the clip lets only columns and rows 0 and 1 through.
  EXPECT_EQ(screen.At(2, 1), RGB(255, 255, 255));

  SurfaceView surface;
  POINT origin;
  RECT clip;
  ASSERT_TRUE(GetDCSurface(window, surface, origin, clip));
  // The surface is the whole bitmap of 10 columns, so a caller has to apply the origin and the
  // clip itself.
  EXPECT_EQ(surface.width, 10);
  EXPECT_EQ(clip, (RECT{0, 0, 2, 2}));
  DeleteDC(window);
  EXPECT_FALSE(GetDCSurface(window, surface, origin, clip));
}

}  // namespace
}  // namespace gdi
