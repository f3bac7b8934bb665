#pragma once
// A small raster kit for the design-time pictures: pixel buffers, coverage
// shapes built from simple figures, and painting a shape into a picture.
// Pictures and their masks are painted from the same shape, so a mask always
// covers exactly the pixels its picture draws.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/codec/image.h"

namespace marvessa::design {

using Image = gdi::codec::Image;
using Rgb = std::uint32_t;  // 0x00RRGGBB

inline constexpr Rgb kWhite = 0xFFFFFF;
inline constexpr Rgb kBlack = 0x000000;
inline constexpr Rgb kButtonFace = 0xC0C0C0;

struct PointF {
  double x = 0;
  double y = 0;
};

// A 24-bit picture filled with one colour.
Image Blank(int width, int height, Rgb colour);
// Out-of-picture reads give white and writes are dropped, so figures clip.
Rgb PixelAt(const Image& image, int x, int y);
void PutPixel(Image& image, int x, int y, Rgb colour);
void FillRect(Image& image, int x, int y, int width, int height, Rgb colour);
// The one-pixel border of the rectangle.
void FrameRect(Image& image, int x, int y, int width, int height, Rgb colour);
// Both end points included.
void DrawLine(Image& image, int x0, int y0, int x1, int y1, Rgb colour);
// t = 0 gives a, t = 1 gives b.
Rgb Mix(Rgb a, Rgb b, double t);
Image MirrorLeftRight(const Image& image);
Image MirrorTopBottom(const Image& image);

// Which pixels of a picture-sized grid a figure covers. A pixel belongs to a
// figure when its centre does; each Add... call unites another figure.
struct Shape {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> cells;

  Shape(int w, int h);
  bool Has(int x, int y) const;  // false outside the grid
  void Put(int x, int y, bool on = true);

  Shape& AddRect(double x0, double y0, double x1, double y1);
  Shape& AddRoundRect(double x0, double y0, double x1, double y1, double radius);
  Shape& AddEllipse(double cx, double cy, double rx, double ry);
  // Every point within radius of the segment a-b.
  Shape& AddCapsule(PointF a, PointF b, double radius);
  // Scanline fill, non-zero winding.
  Shape& AddPolygon(std::span<const PointF> points);
  // An arrow from `from` to its tip: a shaft of halfShaft and a head of
  // halfHead half-widths and headLength along the arrow.
  Shape& AddArrow(PointF from, PointF tip, double halfShaft, double halfHead, double headLength);
  Shape& Add(const Shape& other);
};

// The shape with its mirror image about the grid's vertical and horizontal
// middle lines, for figures that must come out exactly symmetric.
Shape WithMirrors(const Shape& shape);
// Pixels of the shape within `thickness` steps (4-neighbour) of its outside;
// the grid's border counts as outside.
Shape Edge(const Shape& shape, int thickness = 1);
// The shape grown by one pixel in all eight directions.
Shape Grown(const Shape& shape);

void Paint(Image& image, const Shape& shape, Rgb colour);
// Colour per pixel: shade(x, y) for every pixel of the shape.
template <typename ShadeFn>
void PaintShaded(Image& image, const Shape& shape, ShadeFn shade) {
  for (int y = 0; y < shape.height; ++y)
    for (int x = 0; x < shape.width; ++x)
      if (shape.Has(x, y)) PutPixel(image, x, y, shade(x, y));
}
// The shape in `inside` on `outside`, at the shape's size.
Image ShapePicture(const Shape& shape, Rgb inside, Rgb outside);

}  // namespace marvessa::design
