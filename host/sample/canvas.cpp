/*
 * Draws and converts small pictures held as 0xRRGGBB pixels: shaded ellipses, two-colour masks and
 * reduced copies. Shapes and painting come from the design library, while the averaging in Shrink
 * works on the pixels directly.
 */
#include "host/sample/canvas.h"

#include <algorithm>

namespace host::sample {

namespace design = marvessa::design;

std::uint32_t Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

void FillEllipse(Image& image, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                 std::uint32_t pixel, int shade) {
  // Dividing by 2.0 keeps the half pixel of odd sizes: a width of 5 gives a radius of 2.5.
  const double rx = width / 2.0, ry = height / 2.0, cx = left + rx, cy = top + ry;
  design::Shape ellipse(image.width, image.height);
  ellipse.AddEllipse(cx, cy, rx, ry);
  design::PaintShaded(image, ellipse, [&](int x, int y) {
    const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
    // Darkens towards the lower right: dx + dy is 0 at the centre, so a shade of 40 takes 20 off
    // each channel there, less above left and more below right.
    const int darken = static_cast<int>(shade * (dx + dy + 2.0) / 4.0);
    auto channel = [&](int shift) {
      return static_cast<std::uint32_t>(std::max(0, static_cast<int>((pixel >> shift) & 0xFF) - darken));
    };
    return (channel(16) << 16) | (channel(8) << 8) | channel(0);
  });
}

Image MaskOf(const Image& picture, std::uint32_t outside, bool inverse) {
  design::Shape shape(picture.width, picture.height);
  // The top byte of a pixel is masked off before comparing, so outside must have a zero top byte
  // to match.
  for (std::int32_t y = 0; y < picture.height; ++y)
    for (std::int32_t x = 0; x < picture.width; ++x)
      shape.Put(x, y, (design::PixelAt(picture, x, y) & 0xFFFFFF) != outside);
  return inverse ? design::ShapePicture(shape, design::kBlack, design::kWhite)
                 : design::ShapePicture(shape, design::kWhite, design::kBlack);
}

Image Shrink(const Image& image, std::int32_t width, std::int32_t height) {
  Image out = Blank(width, height, 0);
  for (std::int32_t y = 0; y < height; ++y) {
    // Each output row averages a band of source rows: shrinking 10 rows to 4 gives bands starting
    // at 0, 2, 5 and 7. The minimum of one row keeps n above 0 when the output is larger than the
    // source.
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
