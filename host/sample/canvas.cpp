/*
 * Paints on pixel buffers stored row by row, one 0xRRGGBB value per pixel, and derives masks and
 * reduced copies from them. MakeImage gives the buffer and the fill functions change it in place,
 * clipped to its edges, while MaskOf and Shrink leave their source alone and return a new image.
 */
#include "host/sample/canvas.h"

#include <algorithm>

namespace host::sample {

std::uint32_t Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

Image MakeImage(std::int32_t width, std::int32_t height, std::uint32_t fill) {
  Image image;
  image.width = width;
  image.height = height;
  image.bitsPerPixel = 24;
  image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
  return image;
}

void FillRect(Image& image, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
              std::uint32_t pixel) {
  // Clips the box to the image: with left -3 and width 10, columns 0 to 6 are filled.
  const std::int32_t x0 = std::max(left, 0), y0 = std::max(top, 0);
  const std::int32_t x1 = std::min(left + width, image.width), y1 = std::min(top + height, image.height);
  for (std::int32_t y = y0; y < y1; ++y)
    std::fill_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width + x0,
                std::max(0, x1 - x0), pixel);
}

void FrameRect(Image& image, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
               std::uint32_t pixel) {
  FillRect(image, left, top, width, 1, pixel);
  // The edges lie inside the box, hence the - 1 here and for the right side.
  FillRect(image, left, top + height - 1, width, 1, pixel);
  FillRect(image, left, top, 1, height, pixel);
  FillRect(image, left + width - 1, top, 1, height, pixel);
}

void FillEllipse(Image& image, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                 std::uint32_t pixel, int shade) {
  const double rx = width / 2.0, ry = height / 2.0;
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      // Measures the pixel's centre from the middle of the box in units of the radius, so the
      // ellipse is where the squares sum to at most 1.
      const double dx = (x + 0.5 - rx) / rx, dy = (y + 0.5 - ry) / ry;
      if (dx * dx + dy * dy > 1.0) continue;
      const std::int32_t px = left + x, py = top + y;
      if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
      // Inside the ellipse dx + dy runs from about -1.41 to 1.41, so shade 60 takes off 8 levels
      // at the upper left, 30 in the middle and 51 at the lower right.
      const int darken = static_cast<int>(shade * (dx + dy + 2.0) / 4.0);
      auto channel = [&](int shift) {
        return static_cast<std::uint32_t>(std::max(0, static_cast<int>((pixel >> shift) & 0xFF) - darken));
      };
      image.pixels[static_cast<std::size_t>(py) * image.width + px] =
          (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
  }
}

Image MaskOf(const Image& picture, std::uint32_t outside, bool inverse) {
  const std::uint32_t shape = inverse ? 0x000000 : 0xFFFFFF;
  const std::uint32_t rest = inverse ? 0xFFFFFF : 0x000000;
  Image mask = picture;
  // Only the low 24 bits are compared, so outside must have nothing above them.
  for (std::uint32_t& p : mask.pixels) p = (p & 0xFFFFFF) == outside ? rest : shape;
  return mask;
}

Image Shrink(const Image& image, std::int32_t width, std::int32_t height) {
  Image out = MakeImage(width, height, 0);
  for (std::int32_t y = 0; y < height; ++y) {
    // Source rows sy0 up to but not including sy1 feed this output row: from 1200 rows to 180, row
    // 1 averages rows 6 to 12. The max keeps at least one row when enlarging, so n is never 0 in
    // the division below.
    const std::int32_t sy0 = y * image.height / height, sy1 = std::max(sy0 + 1, (y + 1) * image.height / height);
    for (std::int32_t x = 0; x < width; ++x) {
      const std::int32_t sx0 = x * image.width / width, sx1 = std::max(sx0 + 1, (x + 1) * image.width / width);
      std::uint64_t r = 0, g = 0, b = 0, n = 0;
      for (std::int32_t sy = sy0; sy < sy1; ++sy) {
        for (std::int32_t sx = sx0; sx < sx1; ++sx) {
          const std::uint32_t p = image.pixels[static_cast<std::size_t>(sy) * image.width + sx];
          r += (p >> 16) & 0xFF;
          g += (p >> 8) & 0xFF;
          b += p & 0xFF;
          ++n;
        }
      }
      out.pixels[static_cast<std::size_t>(y) * width + x] =
          static_cast<std::uint32_t>(((r / n) << 16) | ((g / n) << 8) | (b / n));
    }
  }
  return out;
}

}  // namespace host::sample
