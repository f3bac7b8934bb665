/*
 * Turns geometric figures into pixel sets and pixel sets into pictures. The Add functions test
 * pixel centres against a figure and switch cells on in a Shape; Edge, Grown and WithMirrors
 * derive new shapes from it, and the paint functions copy a colour to the covered pixels. A pixel
 * is either in or out, with no partial coverage. Clipping rests on the bounds checks in the pixel
 * and cell accessors, so the drawing loops may run past the borders.
 */
#include "unitmap/design/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace marvessa::design {
namespace {

// Row by row from the top; the callers check the bounds first, since nothing is checked here.
std::size_t Index(int width, int x, int y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

// The grid range [first, last) of pixels whose centres lie in [lo, hi).
std::pair<int, int> CentreSpan(double lo, double hi, int limit) {
  // Pixel x has its centre at x + 0.5, hence the shift by a half. The span 10 to 15 gives pixels
  // 10 to 14. As the upper end is exclusive, figures that share an edge neither overlap nor leave
  // a gap. Off the grid, first may exceed last, and the callers' loops then do nothing.
  const int first = std::max(0, static_cast<int>(std::ceil(lo - 0.5)));
  const int last = std::min(limit, static_cast<int>(std::ceil(hi - 0.5)));
  return {first, last};
}

// The grid range of pixels that a figure spanning [lo, hi] can touch.
std::pair<int, int> Bounds(double lo, double hi, int limit) {
  // Deliberately loose, up to a pixel too wide: callers still test each centre, so the extra
  // pixels cost time but do not change the figure.
  const int first = std::max(0, static_cast<int>(std::floor(lo)));
  const int last = std::min(limit, static_cast<int>(std::ceil(hi)) + 1);
  return {first, last};
}

std::uint32_t Channel(Rgb colour, int shift) { return (colour >> shift) & 0xFFu; }

}  // namespace

Image Blank(int width, int height, Rgb colour) {
  Image image;
  image.width = width;
  image.height = height;
  image.bitsPerPixel = 24;
  image.hasAlpha = false;
  // Neither size may be negative, as the cast would turn it into a huge count.
  image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour);
  return image;
}

Rgb PixelAt(const Image& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return kWhite;
  return image.pixels[Index(image.width, x, y)];
}

void PutPixel(Image& image, int x, int y, Rgb colour) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  image.pixels[Index(image.width, x, y)] = colour;
}

void FillRect(Image& image, int x, int y, int width, int height, Rgb colour) {
  for (int row = y; row < y + height; ++row)
    for (int col = x; col < x + width; ++col) PutPixel(image, col, row, colour);
}

void FrameRect(Image& image, int x, int y, int width, int height, Rgb colour) {
  if (width <= 0 || height <= 0) return;
  // The far sides lie at x + width - 1 and y + height - 1 because DrawLine includes both end
  // points.
  DrawLine(image, x, y, x + width - 1, y, colour);
  DrawLine(image, x, y + height - 1, x + width - 1, y + height - 1, colour);
  DrawLine(image, x, y, x, y + height - 1, colour);
  DrawLine(image, x + width - 1, y, x + width - 1, y + height - 1, colour);
}

// Bresenham's line in integers for all directions: dy is kept negative, and err tells which axis
// is due for a step, possibly both at once. From (0, 0) to (4, 2) it sets (0, 0), (1, 1), (2, 1),
// (3, 2) and (4, 2).
void DrawLine(Image& image, int x0, int y0, int x1, int y1, Rgb colour) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    PutPixel(image, x0, y0, colour);
    if (x0 == x1 && y0 == y1) return;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

Rgb Mix(Rgb a, Rgb b, double t) {
  // The clamp lets callers pass distances beyond 1, and keeps each channel within 0 to 255 so that
  // none spills into its neighbour when shifted. White to black at 0.5 gives 127.5 per channel,
  // rounded to 0x80.
  t = std::clamp(t, 0.0, 1.0);
  Rgb out = 0;
  for (int shift : {16, 8, 0}) {
    const double ca = static_cast<double>(Channel(a, shift));
    const double cb = static_cast<double>(Channel(b, shift));
    const auto c = static_cast<std::uint32_t>(std::lround(ca + (cb - ca) * t));
    out |= c << shift;
  }
  return out;
}

Image MirrorLeftRight(const Image& image) {
  // Copied for its size and format; reading from the source while writing to the copy keeps the
  // second half from mirroring pixels already replaced.
  Image out = image;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) PutPixel(out, image.width - 1 - x, y, PixelAt(image, x, y));
  return out;
}

Image MirrorTopBottom(const Image& image) {
  Image out = image;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) PutPixel(out, x, image.height - 1 - y, PixelAt(image, x, y));
  return out;
}

Shape::Shape(int w, int h)
    : width(w), height(h), cells(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0) {}

bool Shape::Has(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  return cells[Index(width, x, y)] != 0;
}

void Shape::Put(int x, int y, bool on) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  cells[Index(width, x, y)] = on ? 1 : 0;
}

Shape& Shape::AddRect(double x0, double y0, double x1, double y1) {
  const auto [c0, c1] = CentreSpan(x0, x1, width);
  const auto [r0, r1] = CentreSpan(y0, y1, height);
  for (int y = r0; y < r1; ++y)
    for (int x = c0; x < c1; ++x) Put(x, y);
  return *this;
}

Shape& Shape::AddRoundRect(double x0, double y0, double x1, double y1, double radius) {
  const auto [c0, c1] = CentreSpan(x0, x1, width);
  const auto [r0, r1] = CentreSpan(y0, y1, height);
  for (int y = r0; y < r1; ++y) {
    for (int x = c0; x < c1; ++x) {
      const double px = x + 0.5;
      const double py = y + 0.5;
      // Distance to the nearest point of the rectangle shrunk by the radius.
      const double nx = std::clamp(px, x0 + radius, x1 - radius);
      const double ny = std::clamp(py, y0 + radius, y1 - radius);
      // In a 20 x 20 square with radius 5, pixel (0, 0) is 4.5 off on both axes, 40.5 against 25,
      // and stays out; (1, 1) gives 24.5 and is in. The radius must not exceed half of either
      // side, or the clamps above get reversed limits.
      if ((px - nx) * (px - nx) + (py - ny) * (py - ny) <= radius * radius) Put(x, y);
    }
  }
  return *this;
}

Shape& Shape::AddEllipse(double cx, double cy, double rx, double ry) {
  // Flat ellipses add nothing, which also avoids dividing by zero below.
  if (rx <= 0 || ry <= 0) return *this;
  const auto [c0, c1] = Bounds(cx - rx, cx + rx, width);
  const auto [r0, r1] = Bounds(cy - ry, cy + ry, height);
  for (int y = r0; y < r1; ++y) {
    for (int x = c0; x < c1; ++x) {
      const double u = (x + 0.5 - cx) / rx;
      const double v = (y + 0.5 - cy) / ry;
      if (u * u + v * v <= 1.0) Put(x, y);
    }
  }
  return *this;
}

Shape& Shape::AddCapsule(PointF a, PointF b, double radius) {
  const auto [c0, c1] = Bounds(std::min(a.x, b.x) - radius, std::max(a.x, b.x) + radius, width);
  const auto [r0, r1] = Bounds(std::min(a.y, b.y) - radius, std::max(a.y, b.y) + radius, height);
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  for (int y = r0; y < r1; ++y) {
    for (int x = c0; x < c1; ++x) {
      const double px = x + 0.5 - a.x;
      const double py = y + 0.5 - a.y;
      // The position along the segment of the point nearest to the pixel, held between the ends so
      // that the caps come out round. When a and b coincide, the figure is a disc around a.
      const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
      const double ex = px - t * dx;
      const double ey = py - t * dy;
      if (ex * ex + ey * ey <= radius * radius) Put(x, y);
    }
  }
  return *this;
}

// Works row by row: finds where the outline crosses the line through the pixel centres, sorts the
// crossings and fills wherever the winding count is not zero. The outline may run in either
// direction and leave the grid, since CentreSpan clips the columns.
Shape& Shape::AddPolygon(std::span<const PointF> points) {
  const std::size_t n = points.size();
  if (n < 3) return *this;
  std::vector<std::pair<double, int>> crossings;
  for (int y = 0; y < height; ++y) {
    const double sy = y + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const PointF& a = points[i];
      const PointF& b = points[(i + 1) % n];
      int winding = 0;
      // One end is inclusive and the other exclusive, so a corner exactly on the row counts once
      // for an outline passing through. Horizontal edges match neither test, which keeps the
      // division below from meeting zero.
      if (a.y <= sy && b.y > sy) winding = 1;
      else if (b.y <= sy && a.y > sy) winding = -1;
      else continue;
      crossings.emplace_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y), winding);
    }
    std::sort(crossings.begin(), crossings.end());
    int winding = 0;
    double start = 0;
    for (const auto& [x, w] : crossings) {
      const int before = winding;
      winding += w;
      // A run opens when the count leaves zero and closes when it returns. Crossings at 2, 5, 8
      // and 11 with windings +1, +1, -1, -1 fill columns 2 to 10 without a hole in the overlap.
      if (before == 0 && winding != 0) start = x;
      if (before != 0 && winding == 0) {
        const auto [c0, c1] = CentreSpan(start, x, width);
        for (int col = c0; col < c1; ++col) Put(col, y);
      }
    }
  }
  return *this;
}

// Takes the unit direction and its normal, then hands a seven-point outline to AddPolygon. From
// (0, 0) to (10, 0) with a head length of 4, head and shaft meet at (6, 0). Without a length there
// is no direction, so nothing is added.
Shape& Shape::AddArrow(PointF from, PointF tip, double halfShaft, double halfHead, double headLength) {
  const double dx = tip.x - from.x;
  const double dy = tip.y - from.y;
  const double len = std::hypot(dx, dy);
  if (len <= 0) return *this;
  const double ux = dx / len;
  const double uy = dy / len;
  const double nx = -uy;
  const double ny = ux;
  const PointF base{tip.x - ux * headLength, tip.y - uy * headLength};
  const PointF outline[] = {
      tip,
      {base.x + nx * halfHead, base.y + ny * halfHead},
      {base.x + nx * halfShaft, base.y + ny * halfShaft},
      {from.x + nx * halfShaft, from.y + ny * halfShaft},
      {from.x - nx * halfShaft, from.y - ny * halfShaft},
      {base.x - nx * halfShaft, base.y - ny * halfShaft},
      {base.x - nx * halfHead, base.y - ny * halfHead},
  };
  return AddPolygon(outline);
}

// Aligns both grids at the top left; cells beyond this grid are dropped.
Shape& Shape::Add(const Shape& other) {
  for (int y = 0; y < other.height; ++y)
    for (int x = 0; x < other.width; ++x)
      if (other.Has(x, y)) Put(x, y);
  return *this;
}

Shape WithMirrors(const Shape& shape) {
  Shape out = shape;
  for (int y = 0; y < shape.height; ++y)
    for (int x = 0; x < shape.width; ++x)
      if (shape.Has(x, y)) {
        // On a grid 25 wide, column 3 maps to 21 and the middle column 12 to itself.
        const int mx = shape.width - 1 - x;
        const int my = shape.height - 1 - y;
        out.Put(mx, y);
        out.Put(x, my);
        out.Put(mx, my);
      }
  return out;
}

// Peels the shape one layer per step and returns what was peeled. Each pass reads inner and clears
// in next; clearing in place would expose neighbours within the same pass and eat too deep. A full
// 5 x 5 grid at thickness 1 keeps a 3 x 3 core and yields 16 edge pixels. Thickness 0 yields an
// empty shape.
Shape Edge(const Shape& shape, int thickness) {
  Shape inner = shape;
  for (int step = 0; step < thickness; ++step) {
    Shape next = inner;
    for (int y = 0; y < shape.height; ++y)
      for (int x = 0; x < shape.width; ++x)
        if (inner.Has(x, y) && !(inner.Has(x - 1, y) && inner.Has(x + 1, y) && inner.Has(x, y - 1) &&
                                 inner.Has(x, y + 1)))
          next.Put(x, y, false);
    inner = std::move(next);
  }
  Shape edge(shape.width, shape.height);
  for (int y = 0; y < shape.height; ++y)
    for (int x = 0; x < shape.width; ++x)
      if (shape.Has(x, y) && !inner.Has(x, y)) edge.Put(x, y);
  return edge;
}

// Sets a pixel when it or one of its eight neighbours is set, so a lone pixel becomes a 3 x 3
// block, cut at the grid's border.
Shape Grown(const Shape& shape) {
  Shape out(shape.width, shape.height);
  for (int y = 0; y < shape.height; ++y)
    for (int x = 0; x < shape.width; ++x)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (shape.Has(x + dx, y + dy)) out.Put(x, y);
  return out;
}

void Paint(Image& image, const Shape& shape, Rgb colour) {
  PaintShaded(image, shape, [colour](int, int) { return colour; });
}

Image ShapePicture(const Shape& shape, Rgb inside, Rgb outside) {
  Image image = Blank(shape.width, shape.height, outside);
  Paint(image, shape, inside);
  return image;
}

}  // namespace marvessa::design
