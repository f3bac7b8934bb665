// Bitmaps that keep their solid fills instead of pixels: whatever is done
// to one, reading it gives the pixels an ordinary bitmap given the same
// calls holds, and it makes its pixels only once something other than a
// fill draws on it or reads more than one colour from it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/deferred_pixels.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/target_dc.h"

namespace gdi {
namespace {

// Runs the same drawing calls on a deferred bitmap and on an ordinary one and compares the pixels.
// Held gives a bitmap a handle and a device context, and Twin pairs two of them so that a call
// reaches both. Copied reads a bitmap without ending its deferred state, whereas Pixels goes
// through its view, so the tests look at the deferred state before they call Pixels on such a
// bitmap.
constexpr std::uint32_t kWhite = 0xFFFFFF;

// A bitmap behind a handle, drawn on through a target device context as a
// window's pixels are.
struct Held {
  std::shared_ptr<Bitmap> bitmap;
  HBITMAP handle = 0;
  HDC dc = 0;
  // The handle must exist before the device context that draws on it. The clip reaches 1 << 20
  // each way, far beyond the bitmaps used here, so it cuts nothing until Place narrows it.
  explicit Held(std::shared_ptr<Bitmap> b) : bitmap(std::move(b)) {
    handle = detail::AddObject(detail::BitmapObject{bitmap, 0});
    dc = CreateTargetDC(handle, POINT{}, RECT{0, 0, 1 << 20, 1 << 20});
  }
  // The device context goes first, while the bitmap it draws on still has its handle.
  ~Held() {
    DeleteDC(dc);
    DeleteObject(handle);
  }
  // A copy would delete the same handle and device context a second time.
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
};

// The same calls made on a deferred bitmap and on an ordinary one.
struct Twin {
  Held deferred, made;
  Twin(std::int32_t w, std::int32_t h, std::uint32_t pixel)
      : deferred(MakeDeferredBitmap(w, h, pixel)), made(MakeBitmap(w, h, false, pixel)) {}

  // The deferred bitmap comes first, an order the tests rely on when they collect one result per
  // call.
  void Each(const std::function<void(Held&)>& call) {
    call(deferred);
    call(made);
  }
  void Fill(RECT r, COLORREF color) {
    const HBRUSH brush = CreateSolidBrush(color);
    // The result must be 1 for both bitmaps even when the rectangle is empty or partly outside.
    Each([&](Held& h) { EXPECT_EQ(FillRect(h.dc, r, brush), 1); });
    DeleteObject(brush);
  }
  void Resize(std::int32_t w, std::int32_t h) {
    // Works on the bitmap directly, past the device context, which stays in use for later fills at
    // the new size.
    Each([&](Held& held) { ResizeKeepingTopLeft(*held.bitmap, w, h, kWhite); });
  }
  void Place(POINT origin, RECT clip) {
    Each([&](Held& h) { SetTargetGeometry(h.dc, origin, clip); });
  }
};

std::vector<std::uint32_t> Copied(const Bitmap& bitmap, const RECT& area) {
  // Rows are packed without gaps, since CopyPixels is given the area's own width as the row
  // length.
  std::vector<std::uint32_t> out(static_cast<std::size_t>(area.right - area.left) * (area.bottom - area.top));
  CopyPixels(bitmap, area, out.data(), area.right - area.left);
  return out;
}

std::vector<std::uint32_t> Pixels(Bitmap& bitmap) {
  const SurfaceView v = bitmap.view();
  std::vector<std::uint32_t> out;
  // Copies width pixels from each row pointer, so the result does not depend on how far apart the
  // rows lie.
  for (std::int32_t y = 0; y < v.height; ++y) out.insert(out.end(), v.row(y), v.row(y) + v.width);
  return out;
}

TEST(DeferredPixels, FillsAndResizesGiveThePixelsAnOrdinaryBitmapHolds) {
  struct Case {
    std::string name;
    std::function<void(Twin&)> calls;
    bool stillDeferred;
  };
  const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), green = RGB(0, 255, 0);
  const Case cases[] = {
      {"nothing", [](Twin&) {}, true},
      {"the whole of it", [&](Twin& t) { t.Fill(RECT{-5, -5, 100, 100}, red); }, true},
      {"parts, one past the edges and one empty",
       [&](Twin& t) {
         t.Fill(RECT{3, 4, 20, 9}, red);
         t.Fill(RECT{30, -2, 60, 7}, blue);
         t.Fill(RECT{9, 9, 9, 20}, green);
       },
       true},
      {"through a shifted and clipped device context",
       [&](Twin& t) {
         t.Place(POINT{5, 3}, RECT{2, 2, 30, 20});
         t.Fill(RECT{0, 0, 40, 40}, blue);
         t.Fill(RECT{-10, -10, 4, 4}, red);
       },
       true},
      {"a corner, then the whole, then a strip",
       [&](Twin& t) {
         t.Fill(RECT{1, 1, 5, 5}, red);
         // Covers all 41 by 23 pixels, so the corner filled before it no longer shows.
         t.Fill(RECT{0, 0, 41, 23}, green);
         t.Fill(RECT{10, 10, 12, 30}, blue);
       },
       true},
      {"grown and shrunk around fills",
       [&](Twin& t) {
         t.Fill(RECT{0, 0, 41, 23}, red);
         t.Fill(RECT{20, 10, 41, 23}, blue);
         t.Resize(60, 30);
         // The green strip spans columns 35 to 59. Shrinking to 38 cuts it to columns 35 to 37,
         // and growing to 50 must not bring back the rest where the ordinary bitmap has lost it.
         t.Fill(RECT{35, 0, 60, 5}, green);
         t.Resize(38, 27);
         t.Resize(50, 12);
       },
       true},
      {"more rectangles than are kept",
       [&](Twin& t) {
         // Each rectangle is shifted by one pixel from the last and covers none of the others
         // fully, so none can be dropped. Twenty of them exceed what is kept, and the pixels must
         // be made.
         for (std::int32_t i = 0; i < 20; ++i) t.Fill(RECT{i, i, i + 3, i + 2}, i % 2 ? red : blue);
       },
       false},
      {"a pixel set", [&](Twin& t) { t.Each([](Held& h) { SetPixel(h.dc, 4, 5, RGB(1, 2, 3)); }); }, false},
      {"a line after fills",
       [&](Twin& t) {
         t.Fill(RECT{2, 2, 30, 10}, red);
         t.Each([](Held& h) {
           MoveToEx(h.dc, 0, 0, nullptr);
           LineTo(h.dc, 40, 22);
         });
         // Resizing after the line checks the bitmap once it has real pixels.
         t.Resize(45, 25);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Twin t(41, 23, 0x336699);
    c.calls(t);
    Bitmap& deferred = *t.deferred.bitmap;
    EXPECT_EQ(deferred.deferred.has_value(), c.stillDeferred);
    // The sizes must agree before the areas are compared, as the deferred bitmap's size is used to
    // read both.
    ASSERT_EQ(deferred.width, t.made.bitmap->width);
    ASSERT_EQ(deferred.height, t.made.bitmap->height);
    for (const RECT area : {RECT{0, 0, deferred.width, deferred.height}, RECT{3, 2, 17, 9}}) {
      EXPECT_EQ(Copied(deferred, area), Copied(*t.made.bitmap, area));
    }
    EXPECT_EQ(deferred.deferred.has_value(), c.stillDeferred) << "copying made the pixels";
    // This comes last because it reads through the view, after the checks on the deferred state.
    EXPECT_EQ(Pixels(deferred), Pixels(*t.made.bitmap));
  }
}

// Every way of reading a source, onto a destination with something on it.
void ReadEveryWay(HDC source, std::int32_t w, std::int32_t h, HDC dest) {
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 100, 0};
  // The operations pile up on one destination, and SRCINVERT, SRCAND and the blend mix in what is
  // already there, so an error in an early step tends to carry into the final pixels.
  BitBlt(dest, 1, 2, w / 2, h / 2, source, 3, 1, SRCCOPY);
  BitBlt(dest, 5, 0, w / 2, h / 2, source, 0, 0, SRCINVERT);
  SetStretchBltMode(dest, HALFTONE);
  StretchBlt(dest, 0, 0, w / 4, h / 4, source, 0, 0, w, h, SRCCOPY);
  SetStretchBltMode(dest, COLORONCOLOR);
  StretchBlt(dest, w / 2, h / 2, w / 2, h / 2, source, 1, 1, w / 5, h / 5, SRCAND);
  AlphaBlend(dest, 2, h / 3, w / 2, h / 2, source, 0, 0, w / 2, h / 2, blend);
  // The corners are upper left, upper right and lower left; the fourth follows from them. They
  // form a slanted shape, so source rows do not line up with destination rows.
  const POINT turned[3] = {{w / 2, 0}, {w, h / 3}, {w / 3, h / 2}};
  PlgBlt(dest, turned, source, 0, 0, w / 2, h / 2, 0, 0, 0);
}

TEST(DeferredPixels, ReadingOneColourGivesTheSamePixelsAndMakesNone) {
  // The large one is shrunk in bands on several threads, all reading the
  // single row.
  for (const SIZE size : {SIZE{37, 29}, SIZE{2048, 1024}}) {
    SCOPED_TRACE(size.cx);
    Twin source(size.cx, size.cy, kWhite);
    source.Fill(RECT{0, 0, size.cx, size.cy}, RGB(200, 40, 90));
    std::vector<std::vector<std::uint32_t>> results;
    source.Each([&](Held& from) {
      // Each source gets a fresh destination, and its ordinary half is drawn on, so the source is
      // the one thing that differs between the two results.
      Twin dest(size.cx, size.cy, 0x102030);
      dest.Fill(RECT{0, 0, size.cx / 2, size.cy}, RGB(10, 240, 70));
      ReadEveryWay(from.dc, size.cx, size.cy, dest.made.dc);
      results.push_back(Pixels(*dest.made.bitmap));
      EXPECT_EQ(GetPixel(from.dc, 3, 4), RGB(200, 40, 90));
      // A column equal to the width is the first one outside.
      EXPECT_EQ(GetPixel(from.dc, size.cx, 0), CLR_INVALID);
    });
    // Checked after all the reads, none of which may have made the pixels.
    EXPECT_TRUE(source.deferred.bitmap->deferred.has_value());
    EXPECT_EQ(results[0], results[1]);
  }
}

TEST(DeferredPixels, ABitmapDrawnOnItselfOrReadWithSeveralColoursMakesItsPixels) {
  Twin t(40, 30, 0x445566);
  // Source and destination overlap, shifted by 5. Although the bitmap has a single colour, drawing
  // on it changes what is being read, so it needs real pixels.
  t.Each([](Held& h) { BitBlt(h.dc, 5, 5, 20, 20, h.dc, 0, 0, SRCINVERT); });
  EXPECT_FALSE(t.deferred.bitmap->deferred.has_value());
  EXPECT_EQ(Pixels(*t.deferred.bitmap), Pixels(*t.made.bitmap));

  Twin parts(40, 30, kWhite);
  // Half blue and half white: two colours are enough to make the later read produce the pixels.
  parts.Fill(RECT{0, 0, 20, 30}, RGB(0, 0, 255));
  Twin dest(40, 30, 0x000000);
  BitBlt(dest.deferred.dc, 0, 0, 40, 30, parts.deferred.dc, 0, 0, SRCCOPY);
  BitBlt(dest.made.dc, 0, 0, 40, 30, parts.made.dc, 0, 0, SRCCOPY);
  EXPECT_FALSE(parts.deferred.bitmap->deferred.has_value());
  EXPECT_EQ(Pixels(*dest.deferred.bitmap), Pixels(*dest.made.bitmap));
}

}  // namespace
}  // namespace gdi
