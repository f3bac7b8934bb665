/*
 * Allocates and frees pixel memory and builds bitmaps on top of it. Both makers check the size
 * before allocating and turn std::bad_alloc into a null result, so callers test a pointer rather
 * than catch. The vector inside each bitmap reaches AllocatePixels and FreePixels through
 * PixelAllocator, and the two must agree on the size threshold.
 */
#include "platform/gdi/bitmap.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace gdi {

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kHugeFrom = std::size_t{8} << 20;
}  // namespace

void* AllocatePixels(std::size_t bytes) {
  if (bytes >= kHugeFrom) {
    // Rounds up to whole 2 MiB units, as aligned_alloc wants a multiple of the alignment: 9 MiB
    // becomes 10 MiB.
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* p = std::aligned_alloc(kHugePage, rounded);
    if (!p) throw std::bad_alloc();
#if defined(__linux__)
    madvise(p, rounded, MADV_HUGEPAGE);  // a hint; without it the pages are small
#endif
    return p;
  }
  return ::operator new(bytes);
}

// Needs the byte count given to AllocatePixels, since the count alone selects the matching release
// function.
void FreePixels(void* p, std::size_t bytes) {
  if (bytes >= kHugeFrom) {
    std::free(p);
  } else {
    ::operator delete(p);
  }
}

std::shared_ptr<Bitmap> MakeBitmap(std::int32_t width, std::int32_t height, bool monochrome,
                                   std::uint32_t fill) {
  if (width < 0 || height < 0) return nullptr;
  // Comes before the caps, so 0 x 100000 still yields the 1 x 1 bitmap.
  if (width == 0 || height == 0) {
    width = 1;
    height = 1;
    monochrome = true;
  }
  if (width > kMaxBitmapSide || height > kMaxBitmapSide) return nullptr;
  // Multiplied in 64 bits: 65536 x 65536 would overflow 32.
  const std::int64_t count = std::int64_t{width} * height;
  if (count > kMaxBitmapPixels) return nullptr;
  try {
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->monochrome = monochrome;
    bitmap->pixels.assign(static_cast<std::size_t>(count), monochrome ? MonochromePixel(fill) : fill & 0xFFFFFFu);
    return bitmap;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::shared_ptr<Bitmap> MakeUnsetBitmap(std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return nullptr;
  const std::int64_t count = std::int64_t{width} * height;
  if (count > kMaxBitmapPixels) return nullptr;
  try {
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->width = width;
    bitmap->height = height;
    // Resizing without a value uses the allocator's one-argument construct, which leaves the
    // pixels unset.
    bitmap->pixels.resize(static_cast<std::size_t>(count));
    return bitmap;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace gdi
