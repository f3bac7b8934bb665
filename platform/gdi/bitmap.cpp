#include "platform/gdi/bitmap.h"

#include <new>

namespace gdi {

std::shared_ptr<Bitmap> MakeBitmap(std::int32_t width, std::int32_t height, bool monochrome,
                                   std::uint32_t fill) {
  if (width < 0 || height < 0) return nullptr;
  if (width == 0 || height == 0) {
    width = 1;
    height = 1;
    monochrome = true;
  }
  if (width > kMaxBitmapSide || height > kMaxBitmapSide) return nullptr;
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

}  // namespace gdi
