/*
 * Holds a bitmap as one background colour and an ordered list of filled rectangles until real
 * pixels are needed. While deferred is set it is the truth about the picture; Realize replays it
 * into pixels and clears it, after which pixels is. DeferFill adds to the list, and CopyPixels and
 * ResizeKeepingTopLeft handle both states. Later rectangles cover earlier ones, so each replay
 * must keep the list's order.
 */
#include "platform/gdi/deferred_pixels.h"

#include <algorithm>

#include "platform/gdi/canvas.h"

namespace gdi {
namespace {

using detail::Empty;
using detail::Intersect;

// Past this many rectangles a bitmap makes its pixels: replaying a long
// history would cost more than the memory saved.
constexpr std::size_t kMostFills = 16;

// Does no clipping: area must already lie inside the buffer, as the rectangles DeferFill and
// ResizeKeepingTopLeft store do.
void Fill(std::uint32_t* to, std::ptrdiff_t stride, const RECT& area, std::uint32_t pixel) {
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    std::fill_n(to + y * stride + area.left, area.right - area.left, pixel);
  }
}

RECT Whole(const Bitmap& bitmap) { return RECT{0, 0, bitmap.width, bitmap.height}; }

}  // namespace

void Bitmap::Realize() {
  if (!deferred) return;
  // Built aside first, so that if the allocation throws the bitmap is still deferred and intact.
  PixelBuffer made(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  Fill(made.data(), width, Whole(*this), deferred->under);
  for (const auto& [area, pixel] : deferred->fills) Fill(made.data(), width, area, pixel);
  pixels = std::move(made);
  deferred.reset();
}

std::shared_ptr<Bitmap> MakeDeferredBitmap(std::int32_t width, std::int32_t height, std::uint32_t pixel) {
  // Bounding the sides first and multiplying in 64 bits keeps the product from overflowing. A zero
  // side is accepted.
  if (width < 0 || height < 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return nullptr;
  if (std::int64_t{width} * height > kMaxBitmapPixels) return nullptr;
  auto bitmap = std::make_shared<Bitmap>();
  bitmap->width = width;
  bitmap->height = height;
  bitmap->deferred = DeferredFills{pixel & 0xFFFFFFu, {}, {}};
  return bitmap;
}

bool DeferFill(Bitmap& bitmap, const RECT& area, std::uint32_t pixel) {
  if (!bitmap.deferred) return false;
  DeferredFills& kept = *bitmap.deferred;
  const RECT inside = Intersect(area, Whole(bitmap));
  if (Empty(inside)) return true;
  // A fill of the whole bitmap hides everything before it, so the list starts afresh. The cached
  // row must go too, since ReadDeferredView rebuilds it only when its length is wrong, not when
  // the colour changes.
  if (inside == Whole(bitmap)) {
    kept.under = pixel;
    kept.fills.clear();
    kept.row.clear();
    return true;
  }
  if (kept.fills.size() >= kMostFills) return false;
  kept.fills.emplace_back(inside, pixel);
  return true;
}

SurfaceView ReadDeferredView(Bitmap& bitmap) {
  if (!bitmap.deferred || !bitmap.deferred->fills.empty()) return bitmap.view();
  std::vector<std::uint32_t>& row = bitmap.deferred->row;
  const auto width = static_cast<std::size_t>(bitmap.width);
  if (row.size() != width) row.assign(width, bitmap.deferred->under);
  return SurfaceView{row.data(), bitmap.width, bitmap.height, 0};
}

void ResizeKeepingTopLeft(Bitmap& bitmap, std::int32_t width, std::int32_t height, std::uint32_t fresh) {
  // Sides out of range are clamped; only too large an area leaves the bitmap unchanged.
  width = std::clamp(width, 0, kMaxBitmapSide);
  height = std::clamp(height, 0, kMaxBitmapSide);
  if (std::int64_t{width} * height > kMaxBitmapPixels) return;
  const RECT kept{0, 0, std::min(width, bitmap.width), std::min(height, bitmap.height)};
  if (bitmap.deferred) {
    // The old pixels over the fresh ones, as rectangles cut to what is kept.
    DeferredFills resized{fresh, {}, {}};
    // When nothing grows, fresh would not show, so the old background stays the background and
    // costs no rectangle. Growing 10x10 to 20x10 instead keeps {0, 0, 10, 10} as the first
    // rectangle over fresh.
    if (kept == RECT{0, 0, width, height}) {
      resized.under = bitmap.deferred->under;
    } else if (!Empty(kept)) {
      resized.fills.emplace_back(kept, bitmap.deferred->under);
    }
    for (const auto& [area, pixel] : bitmap.deferred->fills) {
      const RECT left = Intersect(area, kept);
      if (!Empty(left)) resized.fills.emplace_back(left, pixel);
    }
    // Growing can turn 16 fills into 17, one of them the old background. The pixels are then made
    // at the old size and copied below.
    if (resized.fills.size() <= kMostFills) {
      bitmap.deferred = std::move(resized);
      bitmap.width = width;
      bitmap.height = height;
      return;
    }
    bitmap.Realize();
  }
  PixelBuffer pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fresh);
  for (std::int32_t y = 0; y < kept.bottom; ++y) {
    std::copy_n(bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(y) * bitmap.width, kept.right,
                pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
  }
  bitmap.pixels = std::move(pixels);
  bitmap.width = width;
  bitmap.height = height;
}

void CopyPixels(const Bitmap& bitmap, const RECT& area, std::uint32_t* to, std::ptrdiff_t toStride) {
  if (Empty(area)) return;
  // Rows of `to` count from the area's top, columns from its left.
  const auto at = [&](std::int32_t x, std::int32_t y) { return to + (y - area.top) * toStride + (x - area.left); };
  if (!bitmap.deferred) {
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
      std::copy_n(bitmap.pixels.data() + static_cast<std::ptrdiff_t>(y) * bitmap.width + area.left,
                  area.right - area.left, at(area.left, y));
    }
    return;
  }
  const auto place = [&](const RECT& r, std::uint32_t pixel) {
    for (std::int32_t y = r.top; y < r.bottom; ++y) std::fill_n(at(r.left, y), r.right - r.left, pixel);
  };
  // Background first, then the fills in the order they were made, each cut to area.
  place(area, bitmap.deferred->under);
  for (const auto& [filled, pixel] : bitmap.deferred->fills) {
    const RECT shown = Intersect(filled, area);
    if (!Empty(shown)) place(shown, pixel);
  }
}

}  // namespace gdi
