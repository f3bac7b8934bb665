#pragma once
// A device context reduced to what the kernels need: the pixels, where
// device (0, 0) lies in them, what may be read and what may be written.
#include <cstdint>

#include "platform/gdi/objects.h"
#include "platform/gdi/surface.h"

namespace gdi::detail {

struct Canvas {
  SurfaceView surface;
  POINT origin{};
  RECT bounds{};  // readable pixels, in surface coordinates
  RECT clip{};    // writable pixels, in surface coordinates
  bool monochrome = false;
};

// The canvas to draw on. False for a device context without a bitmap.
bool MakeCanvas(const DeviceContext& dc, Canvas& canvas);
// The canvas to read from only; a one-colour bitmap whose pixels are not
// made yet is read from a single row (deferred_pixels.h). When one call
// reads and draws one bitmap, its drawing canvas is made first.
bool MakeSourceCanvas(const DeviceContext& dc, Canvas& canvas);
// Keeps a solid fill of `rect` (device coordinates), cut to the clip, while
// the bitmap's pixels are not made yet; false when the caller must draw it.
bool DeferSolidFill(const DeviceContext& dc, const RECT& rect, COLORREF color);

inline RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
         a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  if (r.left >= r.right || r.top >= r.bottom) return RECT{};
  return r;
}
// A rectangle from 64-bit edges, each pulled into the 32-bit range.
inline RECT ClampedRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  auto c = [](std::int64_t v) {
    return static_cast<std::int32_t>(v < INT32_MIN ? INT32_MIN : (v > INT32_MAX ? INT32_MAX : v));
  };
  return RECT{c(left), c(top), c(right), c(bottom)};
}
inline bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }
inline bool Contains(const RECT& r, std::int32_t x, std::int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The pixel a colour is drawn as on the canvas.
inline std::uint32_t CanvasPixel(const Canvas& canvas, COLORREF color) {
  const std::uint32_t pixel = PixelFromColor(color & 0xFFFFFFu);
  return canvas.monochrome ? MonochromePixel(pixel) : pixel;
}

}  // namespace gdi::detail
