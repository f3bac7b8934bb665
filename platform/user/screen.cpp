/*
 * Composes the picture of the screen from the windows' own pixels each time it is read.
 * ComposeScreen refills one bitmap with the desktop colour and walks the window tree through
 * DrawTree, parents before children; GetScreenPixel and CaptureScreen read the result.
 * LockWindowUpdate saves such a capture, and DrawTree then shows it in place of the locked window.
 * Size, bitmap and lock are kept per thread, and a returned view points into the shared bitmap.
 */
#include "platform/user/screen.h"

#include <utility>
#include <algorithm>
#include <memory>

#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/target_dc.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "platform/user/window_pixels.h"
#include "platform/user/window_table.h"

namespace user {
namespace {

// hwnd 0 means no lock. pixels holds the rows of area without padding, so its stride is always
// area's width.
struct Lock {
  HWND hwnd = 0;
  RECT area{};  // screen coordinates, within the screen
  std::vector<std::uint32_t> pixels;
};

// The bitmap and its handle are made on first use; a resize changes the same Bitmap object, so the
// handle stays good.
struct Screen {
  SIZE size{1024, 768};
  std::shared_ptr<gdi::Bitmap> bitmap;
  gdi::HBITMAP handle = 0;
  Lock lock;
};

thread_local Screen screen;

// Rectangles that only touch give the zero rectangle: columns 0..10 and 10..20 share none, as
// right edges are exclusive.
RECT Intersect(const RECT& a, const RECT& b) {
  const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  return (r.left >= r.right || r.top >= r.bottom) ? RECT{} : r;
}

bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

gdi::Bitmap& ScreenBitmap() {
  if (!screen.bitmap || screen.bitmap->width != screen.size.cx || screen.bitmap->height != screen.size.cy) {
    if (!screen.bitmap) {
      screen.bitmap = std::make_shared<gdi::Bitmap>();
      screen.bitmap->dibSection = true;
      screen.handle = gdi::detail::AddObject(gdi::detail::BitmapObject{screen.bitmap, 0});
    }
    screen.bitmap->width = screen.size.cx;
    screen.bitmap->height = screen.size.cy;
    // Reallocates the pixels, so views taken before a resize no longer hold.
    screen.bitmap->pixels.assign(static_cast<std::size_t>(screen.size.cx) * static_cast<std::size_t>(screen.size.cy),
                                 0);
  }
  return *screen.bitmap;
}

// Copies `from` (whose top-left lies at `at` on the screen) into the screen
// inside `area`.
void Blit(gdi::Bitmap& target, const std::uint32_t* from, std::int32_t fromStride, POINT at, const RECT& area) {
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    // No bounds are checked here: area must lie within both the source and the target. With `at`
    // (100, 50), stride 200 and area starting at (110, 52), the first pixel is 2 * 200 + 10 = 410.
    const std::uint32_t* row = from + static_cast<std::ptrdiff_t>(y - at.y) * fromStride + (area.left - at.x);
    std::copy_n(row, area.right - area.left,
                target.pixels.begin() + static_cast<std::ptrdiff_t>(y) * target.width + area.left);
  }
}

// As Blit, only the pixels the window's shape holds.
void BlitShaped(gdi::Bitmap& target, const detail::Window& window, const gdi::SurfaceView& from, POINT at,
                const RECT& area) {
  // Needs shapeWidth above 0, which DrawTree tests first. Rows and columns beyond the shape are
  // not drawn.
  const std::int32_t rows = static_cast<std::int32_t>(window.shape.size()) / window.shapeWidth;
  for (std::int32_t y = area.top; y < std::min(area.bottom, at.y + rows); ++y) {
    const std::uint8_t* inside = window.shape.data() + static_cast<std::ptrdiff_t>(y - at.y) * window.shapeWidth;
    const std::uint32_t* row = from.row(y - at.y);
    std::uint32_t* to = target.pixels.data() + static_cast<std::ptrdiff_t>(y) * target.width;
    for (std::int32_t x = area.left; x < std::min(area.right, at.x + window.shapeWidth); ++x) {
      // A pixel outside the shape keeps what was composed beneath it.
      if (inside[x - at.x]) to[x] = row[x - at.x];
    }
  }
}

// A hidden or dying window takes its whole subtree out of the picture. Each level narrows the
// clip, so a child never shows outside any of its ancestors.
void DrawTree(gdi::Bitmap& target, const detail::Window& window, const RECT& clip) {
  if (!window.visible || window.destroying) return;
  const RECT rect = detail::ScreenRect(window);
  const RECT area = Intersect(rect, clip);
  // The saved pixels stay at their place on the screen, shown only where the window still lies.
  // They already contain the children as they looked, so the walk stops here.
  if (window.handle == screen.lock.hwnd) {
    const RECT shown = Intersect(area, screen.lock.area);
    if (!Empty(shown)) {
      Blit(target, screen.lock.pixels.data(), screen.lock.area.right - screen.lock.area.left,
           POINT{screen.lock.area.left, screen.lock.area.top}, shown);
    }
    return;
  }
  if (Empty(area)) return;
  const SIZE size = detail::WindowPixelsSize(window);
  // The pixel buffer and the window rectangle may differ in size; only the part covered by both is
  // copied. Children are still clipped to the rectangle, not to the buffer.
  const RECT drawn = Intersect(area, RECT{rect.left, rect.top, rect.left + size.cx, rect.top + size.cy});
  if (!Empty(drawn)) {
    const POINT at{rect.left, rect.top};
    if (window.shapeWidth > 0) {
      BlitShaped(target, window, detail::WindowPixels(window), at, drawn);
    } else {
      const RECT inWindow{drawn.left - at.x, drawn.top - at.y, drawn.right - at.x, drawn.bottom - at.y};
      std::uint32_t* to = target.pixels.data() + static_cast<std::ptrdiff_t>(drawn.top) * target.width + drawn.left;
      detail::CopyWindowPixels(window, inWindow, to, target.width);
    }
  }
  for (HWND child : window.children) {
    if (const detail::Window* w = detail::LookupWindow(child)) DrawTree(target, *w, area);
  }
}

}  // namespace

void SetScreenSize(std::int32_t width, std::int32_t height) {
  // Zero and negative sides become 1. The bitmap itself follows at its next use, in ScreenBitmap.
  screen.size = SIZE{std::clamp(width, 1, gdi::kMaxBitmapSide), std::clamp(height, 1, gdi::kMaxBitmapSide)};
  gdi::SetScreenSize(screen.size.cx, screen.size.cy);
  detail::DesktopWindow();  // takes the new size
}

SIZE GetScreenSize() { return screen.size; }

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return screen.size.cx;
    case SM_CYSCREEN:
      return screen.size.cy;
    default:
      return 0;
  }
}

gdi::SurfaceView ComposeScreen() {
  gdi::Bitmap& target = ScreenBitmap();
  std::fill(target.pixels.begin(), target.pixels.end(), gdi::PixelFromColor(kDesktopColor));
  // A lock whose window was destroyed ends here, before the tree is drawn.
  if (screen.lock.hwnd && !IsWindow(screen.lock.hwnd)) screen.lock = Lock{};
  const detail::Window& desktop = detail::DesktopWindow();
  const RECT whole{0, 0, target.width, target.height};
  for (HWND top : desktop.children) {
    if (const detail::Window* w = detail::LookupWindow(top)) DrawTree(target, *w, whole);
  }
  return target.view();
}

COLORREF GetScreenPixel(std::int32_t x, std::int32_t y) {
  const gdi::SurfaceView view = ComposeScreen();
  if (x < 0 || y < 0 || x >= view.width || y >= view.height) return gdi::CLR_INVALID;
  return gdi::ColorFromPixel(view.row(y)[x]);
}

ScreenCapture CaptureScreen(const RECT& area) {
  const gdi::SurfaceView view = ComposeScreen();
  // An area partly off screen shrinks: left -10 to right 20 gives a width of 20. One wholly
  // outside gives an empty capture.
  const RECT r = Intersect(area, RECT{0, 0, view.width, view.height});
  ScreenCapture capture;
  if (Empty(r)) return capture;
  capture.width = r.right - r.left;
  capture.height = r.bottom - r.top;
  capture.pixels.reserve(static_cast<std::size_t>(capture.width) * static_cast<std::size_t>(capture.height));
  for (std::int32_t y = r.top; y < r.bottom; ++y) {
    capture.pixels.insert(capture.pixels.end(), view.row(y) + r.left, view.row(y) + r.right);
  }
  return capture;
}

BOOL LockWindowUpdate(HWND hwnd) {
  if (!hwnd) {
    // The lock is cleared before the repaint is requested, so that later compositions show the
    // window's live pixels.
    const HWND was = std::exchange(screen.lock.hwnd, 0);
    screen.lock = Lock{};
    if (was) InvalidateRect(was, nullptr, 1);
    return 1;
  }
  // A lock left by a destroyed window does not block a new one.
  if (!IsWindow(hwnd) || (screen.lock.hwnd && IsWindow(screen.lock.hwnd))) return 0;
  // The capture must come before lock.hwnd is set, or DrawTree would look for saved pixels that
  // are not there yet and leave the window out.
  const ScreenCapture shot = CaptureScreen(detail::ScreenRect(*detail::LookupWindow(hwnd)));
  RECT rect;
  GetWindowRect(hwnd, &rect);
  screen.lock.hwnd = hwnd;
  // The same clipping as in CaptureScreen, so that the width of area matches the row length of the
  // saved pixels, as Blit needs.
  screen.lock.area = Intersect(rect, RECT{0, 0, screen.size.cx, screen.size.cy});
  screen.lock.pixels = shot.pixels;
  return 1;
}

gdi::SurfaceView GetWindowPixels(HWND hwnd) {
  const detail::Window* w = detail::LookupWindow(hwnd);
  return w ? detail::WindowPixels(*w) : gdi::SurfaceView{};
}

namespace detail {
gdi::HDC CreateScreenDC() {
  // Called for its effect: screen.handle is 0 until the bitmap exists.
  ScreenBitmap();
  return gdi::CreateTargetDC(screen.handle, POINT{}, RECT{0, 0, screen.size.cx, screen.size.cy});
}
}  // namespace detail

}  // namespace user
