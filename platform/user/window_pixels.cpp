/*
 * Gives each window a bitmap of its client size and keeps it in step with the window. The bitmap
 * is created with the window, reshaped in place when the rectangle changes and deleted at the end,
 * always reached through the handle in the window's backing field. Growing also invalidates the
 * uncovered area, which feeds the paint search that walks the window tree from the desktop.
 */
#include "platform/user/window_pixels.h"

#include <algorithm>
#include <memory>

#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace user::detail {
namespace {

constexpr std::uint32_t kFreshPixel = 0xFFFFFF;  // white until painted

SIZE ClientSize(const RECT& r) { return SIZE{r.right - r.left, r.bottom - r.top}; }

// The drawing layer's bitmap behind a backing handle. The windowing layer
// resizes it in place, so that every device context on the window follows.
gdi::Bitmap* BitmapOf(gdi::HBITMAP handle) {
  auto* object = gdi::detail::Find<gdi::detail::BitmapObject>(handle);
  return object ? object->bitmap.get() : nullptr;
}

// Changes the size and keeps the shared top-left part. A side below 0 becomes 0, giving an empty
// bitmap. Past the pixel limit nothing changes, so width, height and buffer still agree with each
// other.
void Reshape(gdi::Bitmap& bitmap, SIZE size) {
  const std::int32_t w = std::clamp(size.cx, 0, gdi::kMaxBitmapSide);
  const std::int32_t h = std::clamp(size.cy, 0, gdi::kMaxBitmapSide);
  if (static_cast<std::int64_t>(w) * h > gdi::kMaxBitmapPixels) return;  // keeps the old pixels
  gdi::PixelBuffer pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), kFreshPixel);
  const std::int32_t keepW = std::min(w, bitmap.width), keepH = std::min(h, bitmap.height);
  // Copies row by row because the row length differs between the two buffers: going from 100 to
  // 120 wide, row 2 moves from offset 200 to offset 240.
  for (std::int32_t y = 0; y < keepH; ++y) {
    std::copy_n(bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(y) * bitmap.width, keepW,
                pixels.begin() + static_cast<std::ptrdiff_t>(y) * w);
  }
  bitmap.pixels = std::move(pixels);
  bitmap.width = w;
  bitmap.height = h;
}

bool NeedsPaint(const Window& window) {
  return window.needsPaint && !window.destroying && IsWindowVisible(window.handle);
}

// Checks the window before its children, which are stored bottom to top, so among siblings the
// lowest one and its whole subtree come first.
HWND FirstToPaint(const Window& window) {
  if (NeedsPaint(window)) return window.handle;
  for (HWND child : window.children) {
    if (const Window* w = LookupWindow(child)) {
      if (const HWND found = FirstToPaint(*w)) return found;
    }
  }
  return 0;
}

}  // namespace

void AttachWindowPixels(Window& window) {
  auto bitmap = std::make_shared<gdi::Bitmap>();
  bitmap->dibSection = true;
  Reshape(*bitmap, ClientSize(window.rect));
  window.backing = gdi::detail::AddObject(gdi::detail::BitmapObject{std::move(bitmap), 0});
}

// Must run after window.rect holds the new rectangle, with the former one passed in. Growing from
// 100x50 to 120x60 invalidates (100,0)-(120,60) and (0,50)-(120,60); the strips share the corner.
// Shrinking invalidates nothing.
void ResizeWindowPixels(Window& window, const RECT& oldRect) {
  gdi::Bitmap* bitmap = BitmapOf(window.backing);
  if (!bitmap) return;
  const SIZE before = ClientSize(oldRect), after = ClientSize(window.rect);
  Reshape(*bitmap, after);
  // The new strips on the right and at the bottom wait for a paint.
  if (after.cx > before.cx) {
    const RECT strip{before.cx, 0, after.cx, after.cy};
    InvalidateRect(window.handle, &strip, 1);
  }
  if (after.cy > before.cy) {
    const RECT strip{0, before.cy, after.cx, after.cy};
    InvalidateRect(window.handle, &strip, 1);
  }
}

void ReleaseWindowPixels(Window& window) {
  gdi::DeleteObject(window.backing);
  window.backing = 0;
}

gdi::SurfaceView WindowPixels(const Window& window) {
  gdi::Bitmap* bitmap = BitmapOf(window.backing);
  return bitmap ? bitmap->view() : gdi::SurfaceView{};
}

HWND FindWindowToPaint() { return FirstToPaint(DesktopWindow()); }

}  // namespace user::detail
