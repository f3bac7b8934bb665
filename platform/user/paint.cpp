/*
 * Keeps one waiting rectangle per window and turns it into device contexts for drawing.
 * InvalidateRect grows the rectangle, ValidateRect or BeginPaint empties it, and UpdateWindow
 * pushes a WM_PAINT through DispatchMessage without waiting for the event loop. The state lives in
 * the window's needsPaint, erase and update fields, and update counts only while needsPaint is
 * set.
 */
#include "platform/user/paint.h"

#include <algorithm>
#include <limits>

#include "platform/gdi/gdi.h"
#include "platform/gdi/target_dc.h"
#include "platform/user/message.h"
#include "platform/user/screen.h"
#include "platform/user/window.h"
#include "platform/user/window_pixels.h"
#include "platform/user/window_table.h"

namespace user {
namespace {

constexpr std::int32_t kUnbounded = std::numeric_limits<std::int32_t>::max();

RECT ClientRect(const detail::Window& w) { return RECT{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top}; }

bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// Rectangles that do not overlap give all zeros, never an inverted rectangle.
RECT Intersect(const RECT& a, const RECT& b) {
  const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  return Empty(r) ? RECT{} : r;
}

// The bounding box of both. An empty side is skipped, so a zero rectangle does not stretch the
// result to the origin.
RECT Union(const RECT& a, const RECT& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

bool Covers(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// Painting calls go through this check: a stale handle, a window being destroyed and the desktop
// all count as no window.
detail::Window* Live(HWND hwnd) {
  detail::Window* w = detail::LookupWindow(hwnd);
  return w && !w->destroying && w != &detail::DesktopWindow() ? w : nullptr;
}

}  // namespace

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  detail::Window* w = Live(hwnd);
  if (!w) return 0;
  const RECT area = Intersect(rect ? *rect : ClientRect(*w), ClientRect(*w));
  if (Empty(area)) return 1;
  // An old rectangle may still stand in update after DispatchMessage has cleared needsPaint, so it
  // is joined only while needsPaint is set. Joining {0,0,10,10} and {20,20,30,30} gives
  // {0,0,30,30}.
  w->update = w->needsPaint ? Union(w->update, area) : area;
  w->needsPaint = true;
  w->erase = w->erase || erase;
  return 1;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  detail::Window* w = Live(hwnd);
  if (!w) return 0;
  // The waiting part is kept as one rectangle: it becomes valid when the
  // rectangle given covers it.
  if (!rect || Covers(*rect, w->update)) {
    w->needsPaint = false;
    w->erase = false;
    w->update = RECT{};
  }
  return 1;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
  const detail::Window* w = Live(hwnd);
  if (!w) return 0;
  if (rect) *rect = w->needsPaint ? w->update : RECT{};
  return w->needsPaint ? 1 : 0;
}

gdi::HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  detail::Window* w = Live(hwnd);
  if (!w || !paint) return 0;
  const RECT area = w->needsPaint ? w->update : RECT{};
  const bool erase = w->needsPaint && w->erase;
  // Cleared before WM_ERASEBKGND is sent, so an InvalidateRect made by that handler stays for the
  // next paint. The handler may also destroy the window, so w is not read after the send.
  w->needsPaint = false;
  w->erase = false;
  w->update = RECT{};
  ++w->beginPaints;
  const gdi::HDC dc = gdi::CreateTargetDC(w->backing, POINT{}, area);
  if (erase && dc) SendMessage(hwnd, WM_ERASEBKGND, dc, 0);
  *paint = PAINTSTRUCT{};
  paint->hdc = dc;
  paint->fErase = 0;  // erased above
  paint->rcPaint = area;
  return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint && paint->hdc) gdi::DeleteDC(paint->hdc);
  return 1;
}

gdi::HDC GetDC(HWND hwnd) {
  if (!hwnd) return detail::CreateScreenDC();
  const detail::Window* w = Live(hwnd);
  if (!w) return 0;
  // The clip has no real right or bottom limit; a clip of the present size would cut off drawing
  // after the window grows.
  return gdi::CreateTargetDC(w->backing, POINT{}, RECT{0, 0, kUnbounded, kUnbounded});
}

int ReleaseDC(HWND, gdi::HDC dc) { return gdi::DeleteDC(dc) ? 1 : 0; }

BOOL UpdateWindow(HWND hwnd) {
  const detail::Window* w = Live(hwnd);
  if (!w) return 0;
  if (w->needsPaint && IsWindowVisible(hwnd)) {
    MSG paint;
    paint.hwnd = hwnd;
    paint.message = WM_PAINT;
    // Dispatched, not sent, so a procedure that ignores WM_PAINT has its request dropped here too.
    DispatchMessage(&paint);
  }
  return 1;
}

}  // namespace user
