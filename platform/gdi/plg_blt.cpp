// PlgBlt: a copy onto a parallelogram. The three points are where the
// source rectangle's upper-left, upper-right and lower-left corners land
// (corners of pixels, not centres). A destination pixel is drawn when its
// centre maps back inside the source rectangle; it takes the source pixel
// it lands on. Source pixels outside the source surface leave the
// destination pixel unchanged. With a mask, only pixels whose mask pixel is
// white are copied; a mask smaller than the source repeats.
#include <algorithm>
#include <cmath>

#include "platform/gdi/blit_support.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/gdi.h"

namespace gdi {
using namespace detail;

bool PlgBlt(HDC destHandle, const POINT points[3], HDC sourceHandle, std::int32_t sourceX, std::int32_t sourceY,
            std::int32_t width, std::int32_t height, HBITMAP mask, std::int32_t maskX, std::int32_t maskY) {
  const DeviceContext* destDc = FindDC(destHandle);
  const DeviceContext* sourceDc = FindDC(sourceHandle);
  Canvas dest, source;
  if (!points || !destDc || !sourceDc || !MakeCanvas(*destDc, dest) || !MakeSourceCanvas(*sourceDc, source))
    return false;
  if (width <= 0 || height <= 0) return false;
  const Bitmap* maskBitmap = nullptr;
  if (mask != 0) {
    const auto* held = Find<BitmapObject>(mask);
    if (!held || !held->bitmap->monochrome) return false;
    maskBitmap = held->bitmap.get();
  }

  // Destination in surface pixels: p0 + a * e1 + b * e2 for a, b in [0, 1).
  const double p0x = static_cast<double>(points[0].x) + dest.origin.x, p0y = static_cast<double>(points[0].y) + dest.origin.y;
  const double e1x = static_cast<double>(points[1].x) - points[0].x, e1y = static_cast<double>(points[1].y) - points[0].y;
  const double e2x = static_cast<double>(points[2].x) - points[0].x, e2y = static_cast<double>(points[2].y) - points[0].y;
  const double det = e1x * e2y - e1y * e2x;
  if (std::abs(det) < 1e-9) return false;

  const double xs[4] = {p0x, p0x + e1x, p0x + e2x, p0x + e1x + e2x};
  const double ys[4] = {p0y, p0y + e1y, p0y + e2y, p0y + e1y + e2y};
  const double minX = std::floor(*std::min_element(xs, xs + 4)), maxX = std::ceil(*std::max_element(xs, xs + 4));
  const double minY = std::floor(*std::min_element(ys, ys + 4)), maxY = std::ceil(*std::max_element(ys, ys + 4));
  const auto left = static_cast<std::int32_t>(std::max<double>(minX, dest.clip.left));
  const auto right = static_cast<std::int32_t>(std::min<double>(maxX, dest.clip.right));
  const auto top = static_cast<std::int32_t>(std::max<double>(minY, dest.clip.top));
  const auto bottom = static_cast<std::int32_t>(std::min<double>(maxY, dest.clip.bottom));
  if (left >= right || top >= bottom) return true;

  // The source rectangle in surface pixels, cut to what can be read.
  const std::int64_t sx0 = std::int64_t{sourceX} + source.origin.x, sy0 = std::int64_t{sourceY} + source.origin.y;
  const RECT readable = Intersect(source.bounds, ClampedRect(sx0, sy0, sx0 + width, sy0 + height));
  if (Empty(readable)) return true;
  SurfaceView pixels = source.surface;
  std::int32_t offsetX = 0, offsetY = 0;  // surface position of pixels (0, 0)
  thread_local SourceCopy copy;
  const Conversion conversion = ConversionBetween(*sourceDc, source, *destDc, dest);
  if (conversion.kind != Conversion::None || source.surface.pixels == dest.surface.pixels) {
    pixels = copy.TakeRect(source.surface, readable, conversion);
    offsetX = readable.left;
    offsetY = readable.top;
  }

  // Inverse map, scaled to source pixels: u = w * a, v = h * b.
  const double ux = e2y / det * width, uy = -e2x / det * width;
  const double vx = -e1y / det * height, vy = e1x / det * height;
  for (std::int32_t y = top; y < bottom; ++y) {
    std::uint32_t* out = dest.surface.row(y);
    const double qy = y + 0.5 - p0y;
    for (std::int32_t x = left; x < right; ++x) {
      const double qx = x + 0.5 - p0x;
      const double u = qx * ux + qy * uy, v = qx * vx + qy * vy;
      if (!(u >= 0 && u < width && v >= 0 && v < height)) continue;
      const auto iu = static_cast<std::int32_t>(u), iv = static_cast<std::int32_t>(v);
      const std::int64_t px = sx0 + iu, py = sy0 + iv;
      if (px < readable.left || px >= readable.right || py < readable.top || py >= readable.bottom) continue;
      if (maskBitmap) {
        const std::int64_t mx = ((std::int64_t{maskX} + iu) % maskBitmap->width + maskBitmap->width) % maskBitmap->width;
        const std::int64_t my = ((std::int64_t{maskY} + iv) % maskBitmap->height + maskBitmap->height) % maskBitmap->height;
        if (maskBitmap->pixels[static_cast<std::size_t>(my * maskBitmap->width + mx)] == 0) continue;
      }
      out[x] = pixels.row(static_cast<std::int32_t>(py - offsetY))[px - offsetX];
    }
  }
  return true;
}

}  // namespace gdi
