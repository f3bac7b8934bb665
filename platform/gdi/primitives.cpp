// Pixels, lines, rectangles, ellipses and arcs with the current pen and
// brush. Coordinates are device coordinates of the device context; nothing
// is drawn outside its clip.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/gdi/canvas.h"
#include "platform/gdi/gdi.h"

namespace gdi {
using namespace detail;

namespace {

// Drawing state resolved once per call.
struct Painter {
  Canvas canvas;
  const DeviceContext* dc = nullptr;

  bool Open(HDC handle) {
    dc = FindDC(handle);
    return dc && MakeCanvas(*dc, canvas);
  }
  void Put(std::int64_t x, std::int64_t y, std::uint32_t pixel) const {
    x += canvas.origin.x;
    y += canvas.origin.y;
    if (x < canvas.clip.left || x >= canvas.clip.right || y < canvas.clip.top || y >= canvas.clip.bottom) return;
    canvas.surface.row(static_cast<std::int32_t>(y))[x] = pixel;
  }
  // Rows [y0, y1) of a fill, cut to the clip, so that huge shapes cost
  // only what shows.
  void Rows(std::int64_t y0, std::int64_t y1, std::int64_t x0, std::int64_t x1, std::uint32_t pixel) const {
    y0 = std::max<std::int64_t>(y0, std::int64_t{canvas.clip.top} - canvas.origin.y);
    y1 = std::min<std::int64_t>(y1, std::int64_t{canvas.clip.bottom} - canvas.origin.y);
    for (std::int64_t y = y0; y < y1; ++y) Span(y, x0, x1, pixel);
  }
  // The clip in device coordinates, widened by `margin`.
  struct Area {
    double left, top, right, bottom;
  };
  Area DeviceClip(double margin) const {
    return Area{double(canvas.clip.left) - canvas.origin.x - margin, double(canvas.clip.top) - canvas.origin.y - margin,
                double(canvas.clip.right) - canvas.origin.x + margin,
                double(canvas.clip.bottom) - canvas.origin.y + margin};
  }
  void Span(std::int64_t y, std::int64_t x0, std::int64_t x1, std::uint32_t pixel) const {  // [x0, x1)
    y += canvas.origin.y;
    if (y < canvas.clip.top || y >= canvas.clip.bottom) return;
    x0 = std::max<std::int64_t>(x0 + canvas.origin.x, canvas.clip.left);
    x1 = std::min<std::int64_t>(x1 + canvas.origin.x, canvas.clip.right);
    std::uint32_t* row = canvas.surface.row(static_cast<std::int32_t>(y));
    for (std::int64_t x = x0; x < x1; ++x) row[x] = pixel;
  }
};

// Dash patterns of styled one-pixel pens, in pixels: on, off, on, off...
struct Dashes {
  const int* lengths = nullptr;
  int count = 0;
};
Dashes DashesFor(int style) {
  static constexpr int kDash[] = {18, 6};
  static constexpr int kDot[] = {3, 3};
  static constexpr int kDashDot[] = {9, 6, 3, 6};
  static constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};
  switch (style) {
    case PS_DASH: return {kDash, 2};
    case PS_DOT: return {kDot, 2};
    case PS_DASHDOT: return {kDashDot, 4};
    case PS_DASHDOTDOT: return {kDashDotDot, 6};
    default: return {};
  }
}

// Strokes a pen along a path of pixels: a one-pixel pen draws each pixel
// (styled pens draw their dashes, and their gaps in the background colour
// when the background mode is OPAQUE); a wider pen draws a round dot of its
// width at each pixel. Styles apply to one-pixel pens only.
class Stroke {
 public:
  explicit Stroke(const Painter& painter) : p_(painter) {
    const PenObject& pen = painter.dc->pen;
    visible_ = pen.style != PS_NULL;
    ink_ = CanvasPixel(painter.canvas, pen.color);
    gap_ = CanvasPixel(painter.canvas, painter.dc->backColor);
    opaqueGaps_ = painter.dc->backMode == OPAQUE;
    width_ = pen.width;
    if (width_ <= 1) dashes_ = DashesFor(pen.style);
  }
  bool visible() const { return visible_; }

  void Plot(std::int64_t x, std::int64_t y) {
    if (!visible_) return;
    if (width_ > 1) {
      Dot(x, y);
      return;
    }
    if (!dashes_.count) {
      p_.Put(x, y, ink_);
      return;
    }
    const bool on = dash_ % 2 == 0;
    if (on) {
      p_.Put(x, y, ink_);
    } else if (opaqueGaps_) {
      p_.Put(x, y, gap_);
    }
    if (++run_ >= dashes_.lengths[dash_]) {
      run_ = 0;
      dash_ = (dash_ + 1) % dashes_.count;
    }
  }

  // A line from (x0, y0) towards (x1, y1), the end point left out. A line
  // far longer than the clip is first cut to it (widened by the pen), so
  // that its cost stays bounded.
  void Line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    const Painter::Area area = p_.DeviceClip(width_ + 2.0);
    const double reach = (area.right - area.left) + (area.bottom - area.top);
    if (double(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) > 4 * reach + 64) {
      if (!CutToArea(area, x0, y0, x1, y1)) return;
    }
    const std::int64_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
    std::int64_t error = dx + dy;
    while (x0 != x1 || y0 != y1) {
      Plot(x0, y0);
      const std::int64_t twice = 2 * error;
      if (twice >= dy) {
        error += dy;
        x0 += stepX;
      }
      if (twice <= dx) {
        error += dx;
        y0 += stepY;
      }
    }
  }

 private:
  // Liang-Barsky: the part of the segment inside the area, end points
  // rounded; false when none of it is.
  static bool CutToArea(const Painter::Area& a, std::int64_t& x0, std::int64_t& y0, std::int64_t& x1,
                        std::int64_t& y1) {
    const double dx = double(x1 - x0), dy = double(y1 - y0);
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {double(x0) - a.left, a.right - double(x0), double(y0) - a.top, a.bottom - double(y0)};
    for (int i = 0; i < 4; ++i) {
      if (p[i] == 0) {
        if (q[i] < 0) return false;
        continue;
      }
      const double r = q[i] / p[i];
      if (p[i] < 0) {
        t0 = std::max(t0, r);
      } else {
        t1 = std::min(t1, r);
      }
    }
    if (t0 > t1) return false;
    const double sx = double(x0), sy = double(y0);
    x0 = std::llround(sx + t0 * dx);
    y0 = std::llround(sy + t0 * dy);
    if (t1 < 1) {  // the real end lies beyond the area: keep the cut end drawn
      x1 = std::llround(sx + t1 * dx) + (dx > 0 ? 1 : (dx < 0 ? -1 : 0));
      y1 = std::llround(sy + t1 * dy) + (dy > 0 ? 1 : (dy < 0 ? -1 : 0));
    }
    return true;
  }

  void Dot(std::int64_t x, std::int64_t y) {
    const double r = width_ / 2.0;
    const std::int64_t reach = width_ / 2;
    for (std::int64_t oy = -reach; oy <= reach; ++oy) {
      for (std::int64_t ox = -reach; ox <= reach; ++ox) {
        // Pixel centres within the pen's radius of the path pixel's centre.
        const double fx = double(ox) + (width_ % 2 ? 0.0 : 0.5), fy = double(oy) + (width_ % 2 ? 0.0 : 0.5);
        if (fx * fx + fy * fy <= r * r) p_.Put(x + ox, y + oy, ink_);
      }
    }
  }

  const Painter& p_;
  bool visible_ = true, opaqueGaps_ = false;
  std::uint32_t ink_ = 0, gap_ = 0;
  std::int32_t width_ = 1;
  Dashes dashes_;
  int dash_ = 0, run_ = 0;
};

// The ellipse inscribed in a box: centre and radii of pixel centres.
struct EllipseShape {
  double cx, cy, rx, ry;
  EllipseShape(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    cx = (double(left) + right - 1) / 2;
    cy = (double(top) + bottom - 1) / 2;
    rx = std::max(0.0, (double(right) - left - 1) / 2);
    ry = std::max(0.0, (double(bottom) - top - 1) / 2);
  }
  // Parametric angle of the ray from the centre through (x, y), counter-
  // clockwise on the screen from the positive x axis.
  double AngleOf(std::int32_t x, std::int32_t y) const {
    return std::atan2(-(double(y) - cy) * std::max(rx, 1e-9), (double(x) - cx) * std::max(ry, 1e-9));
  }
  // The outline from angle `from` counter-clockwise to `to`, as connected
  // pixels. Stretches of the outline far outside `area` are stepped over
  // in proportion to their distance from it, so huge ellipses cost what
  // shows.
  void Trace(double from, double to, Stroke& stroke, const Painter::Area& area) const {
    const double radius = std::max({rx, ry, 1.0});
    const double step = 0.5 / radius;
    std::int64_t lastX = INT64_MIN, lastY = INT64_MIN;
    for (double t = from;; t += step) {
      const bool end = t >= to;
      if (end) t = to;
      const double px = cx + rx * std::cos(t), py = cy - ry * std::sin(t);
      const double away = std::max({area.left - px, px - area.right, area.top - py, py - area.bottom, 0.0});
      if (away > 2 && !end) {
        t += (away - 1) / radius - step;  // the outline moves at most `radius` per unit of angle
        lastX = lastY = INT64_MIN;
        continue;
      }
      const auto x = static_cast<std::int64_t>(std::llround(px));
      const auto y = static_cast<std::int64_t>(std::llround(py));
      if (x != lastX || y != lastY) stroke.Plot(x, y);
      lastX = x;
      lastY = y;
      if (end) break;
    }
  }
  void Fill(const Painter& painter, std::uint32_t pixel) const {
    const auto top = static_cast<std::int64_t>(std::ceil(cy - ry)), bottom = static_cast<std::int64_t>(std::floor(cy + ry));
    const Painter::Area area = painter.DeviceClip(1);
    for (std::int64_t y = std::max<std::int64_t>(top, std::llround(area.top)); y <= std::min<std::int64_t>(bottom, std::llround(area.bottom)); ++y) {
      const double dy = ry > 0 ? (double(y) - cy) / ry : 0;
      const double half = rx * std::sqrt(std::max(0.0, 1 - dy * dy));
      const auto x0 = static_cast<std::int64_t>(std::ceil(cx - half)), x1 = static_cast<std::int64_t>(std::floor(cx + half));
      painter.Span(y, x0, x1 + 1, pixel);
    }
  }
};

}  // namespace

COLORREF SetPixel(HDC dc, std::int32_t x, std::int32_t y, COLORREF color) {
  Painter painter;
  if (!painter.Open(dc)) return CLR_INVALID;
  const std::int64_t sx = std::int64_t{x} + painter.canvas.origin.x, sy = std::int64_t{y} + painter.canvas.origin.y;
  if (sx < painter.canvas.clip.left || sx >= painter.canvas.clip.right || sy < painter.canvas.clip.top ||
      sy >= painter.canvas.clip.bottom)
    return CLR_INVALID;
  const std::uint32_t pixel = CanvasPixel(painter.canvas, color);
  painter.Put(x, y, pixel);
  return ColorFromPixel(pixel);
}

COLORREF GetPixel(HDC handle, std::int32_t x, std::int32_t y) {
  const DeviceContext* dc = FindDC(handle);
  Canvas canvas;
  if (!dc || !MakeSourceCanvas(*dc, canvas)) return CLR_INVALID;
  const std::int64_t sx = std::int64_t{x} + canvas.origin.x, sy = std::int64_t{y} + canvas.origin.y;
  const RECT& b = canvas.bounds;
  if (sx < b.left || sx >= b.right || sy < b.top || sy >= b.bottom) return CLR_INVALID;
  return ColorFromPixel(canvas.surface.row(static_cast<std::int32_t>(sy))[sx]);
}

bool MoveToEx(HDC handle, std::int32_t x, std::int32_t y, POINT* previous) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return false;
  if (previous) *previous = dc->position;
  dc->position = POINT{x, y};
  return true;
}

bool LineTo(HDC handle, std::int32_t x, std::int32_t y) {
  Painter painter;
  if (!painter.Open(handle)) return false;
  Stroke stroke(painter);
  stroke.Line(painter.dc->position.x, painter.dc->position.y, x, y);
  FindDC(handle)->position = POINT{x, y};
  return true;
}

// The outline runs along the box's outer pixels; the brush fills inside it.
// With a null pen the filled box is one pixel smaller each way.
bool Rectangle(HDC handle, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  Painter painter;
  if (!painter.Open(handle)) return false;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  Stroke stroke(painter);
  const BrushObject& brush = painter.dc->brush;
  if (!brush.hollow) {
    const std::uint32_t pixel = CanvasPixel(painter.canvas, brush.color);
    const std::int32_t shrink = stroke.visible() ? 0 : 1;
    painter.Rows(top, std::int64_t{bottom} - shrink, left, std::int64_t{right} - shrink, pixel);
  }
  if (stroke.visible() && right > left && bottom > top) {
    const std::int64_t r = std::int64_t{right} - 1, b = std::int64_t{bottom} - 1;
    if (r == left || b == top) {
      stroke.Line(left, top, r, b);
      stroke.Plot(r, b);
    } else {
      stroke.Line(left, top, r, top);
      stroke.Line(r, top, r, b);
      stroke.Line(r, b, left, b);
      stroke.Line(left, b, left, top);
    }
  }
  return true;
}

bool Ellipse(HDC handle, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  Painter painter;
  if (!painter.Open(handle)) return false;
  const EllipseShape shape(left, top, right, bottom);
  const BrushObject& brush = painter.dc->brush;
  if (!brush.hollow) shape.Fill(painter, CanvasPixel(painter.canvas, brush.color));
  Stroke stroke(painter);
  if (stroke.visible()) shape.Trace(0, 2 * std::numbers::pi, stroke, painter.DeviceClip(painter.dc->pen.width + 2.0));
  return true;
}

// Counter-clockwise from the start radial to the end radial; the same
// radial twice draws the whole ellipse.
bool Arc(HDC handle, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t startX,
         std::int32_t startY, std::int32_t endX, std::int32_t endY) {
  Painter painter;
  if (!painter.Open(handle)) return false;
  const EllipseShape shape(left, top, right, bottom);
  const double from = shape.AngleOf(startX, startY);
  double to = shape.AngleOf(endX, endY);
  while (to <= from) to += 2 * std::numbers::pi;
  Stroke stroke(painter);
  if (stroke.visible()) shape.Trace(from, to, stroke, painter.DeviceClip(painter.dc->pen.width + 2.0));
  return true;
}

int FillRect(HDC handle, const RECT& rect, HBRUSH brushHandle) {
  const DeviceContext* dc = FindDC(handle);
  const BrushObject* brush = Find<BrushObject>(brushHandle);
  if (!dc || !dc->bitmap || !brush) return 0;
  // A bitmap that only fills have drawn on keeps this one too.
  if (brush->hollow || DeferSolidFill(*dc, rect, brush->color)) return 1;
  Painter painter;
  if (!painter.Open(handle)) return 0;
  const std::uint32_t pixel = CanvasPixel(painter.canvas, brush->color);
  painter.Rows(rect.top, rect.bottom, rect.left, rect.right, pixel);
  return 1;
}

bool IntersectRect(RECT* result, const RECT* a, const RECT* b) {
  if (!result || !a || !b) return false;
  *result = Intersect(*a, *b);
  return !Empty(*result);
}

bool IsRectEmpty(const RECT* rect) { return !rect || Empty(*rect); }

}  // namespace gdi
