#include "platform/user/window_pixels.h"

#include <memory>

#include "platform/gdi/deferred_pixels.h"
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
  // Made at no size, then given the client's; the pixels themselves are
  // only made once something other than an erase draws on the window.
  auto bitmap = gdi::MakeDeferredBitmap(0, 0, kFreshPixel);
  bitmap->dibSection = true;
  const SIZE size = ClientSize(window.rect);
  gdi::ResizeKeepingTopLeft(*bitmap, size.cx, size.cy, kFreshPixel);
  window.backing = gdi::detail::AddObject(gdi::detail::BitmapObject{std::move(bitmap), 0});
}

void ResizeWindowPixels(Window& window, const RECT& oldRect) {
  gdi::Bitmap* bitmap = BitmapOf(window.backing);
  if (!bitmap) return;
  const SIZE before = ClientSize(oldRect), after = ClientSize(window.rect);
  gdi::ResizeKeepingTopLeft(*bitmap, after.cx, after.cy, kFreshPixel);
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

SIZE WindowPixelsSize(const Window& window) {
  const gdi::Bitmap* bitmap = BitmapOf(window.backing);
  return bitmap ? SIZE{bitmap->width, bitmap->height} : SIZE{};
}

void CopyWindowPixels(const Window& window, const RECT& area, std::uint32_t* to, std::ptrdiff_t toStride) {
  if (const gdi::Bitmap* bitmap = BitmapOf(window.backing)) gdi::CopyPixels(*bitmap, area, to, toStride);
}

HWND FindWindowToPaint() { return FirstToPaint(DesktopWindow()); }

}  // namespace user::detail
