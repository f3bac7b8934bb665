#pragma once
// The pixels behind a bitmap handle. Colour and monochrome bitmaps keep the
// same 32-bit layout, so every kernel reads one format; a monochrome bitmap
// only ever holds black (0x000000) and white (0xFFFFFF).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/gdi/surface.h"

namespace gdi {

// Pixel storage, not cleared. Large bitmaps (plans of many megapixels) ask
// the system for huge pages, because copies of small pictures into them
// touch many rows far apart; a large buffer freed is kept a while for the
// next of its size (at most 64 of them, 512 MiB, per thread).
void* AllocatePixels(std::size_t bytes);  // throws std::bad_alloc
void FreePixels(void* p, std::size_t bytes);
template <typename T>
struct PixelAllocator {
  using value_type = T;
  PixelAllocator() = default;
  template <typename U>
  PixelAllocator(const PixelAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocatePixels(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { FreePixels(p, n * sizeof(T)); }
  // Growing without a value leaves the new pixels unset: it is only done
  // for pixels that are written next, and a plan is megabytes to clear.
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  friend bool operator==(const PixelAllocator&, const PixelAllocator&) { return true; }
};
using PixelBuffer = std::vector<std::uint32_t, PixelAllocator<std::uint32_t>>;

// What a bitmap holds while only solid fills have drawn on it: one pixel
// under everything and the rectangles filled since, in order, each inside
// the bitmap. A window that is only ever erased then costs no memory.
struct DeferredFills {
  std::uint32_t under = 0;
  std::vector<std::pair<RECT, std::uint32_t>> fills;
  std::vector<std::uint32_t> row;  // `under` repeated, made when first read
};

struct Bitmap {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool monochrome = false;
  bool dibSection = false;
  PixelBuffer pixels;                      // empty while `deferred` holds them
  std::optional<DeferredFills> deferred;  // see deferred_pixels.h

  // The pixels to draw on or read, made from the deferred fills first
  // (which may throw std::bad_alloc).
  SurfaceView view() {
    if (deferred) Realize();
    return SurfaceView{pixels.data(), width, height, width};
  }
  void Realize();
};

// Largest bitmap we allocate: 2^27 pixels (512 MiB of 32-bit pixels) and
// 65536 pixels a side. Larger requests fail instead of exhausting memory.
constexpr std::int64_t kMaxBitmapPixels = std::int64_t{1} << 27;
constexpr std::int32_t kMaxBitmapSide = 1 << 16;

// A bitmap filled with `fill` (black for a fresh colour bitmap, as new
// device-dependent bitmaps start). Null when the size is negative, above the
// caps, or memory runs out. A zero width or height gives a 1 x 1 monochrome
// bitmap, as compatible bitmaps of size zero are.
std::shared_ptr<Bitmap> MakeBitmap(std::int32_t width, std::int32_t height, bool monochrome,
                                   std::uint32_t fill = 0);
// A colour bitmap whose pixels the caller writes, every one, straight away.
// Null for sizes MakeBitmap refuses and for a zero width or height.
std::shared_ptr<Bitmap> MakeUnsetBitmap(std::int32_t width, std::int32_t height);

// The black-or-white pixel a colour turns into on a monochrome surface:
// white when the colour's luminance is at least half.
constexpr std::uint32_t MonochromePixel(std::uint32_t pixel) {
  const std::uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  return (r * 299 + g * 587 + b * 114) >= 127500 ? 0xFFFFFFu : 0u;
}

}  // namespace gdi
