// ExtFloodFill: fills, with the current brush, the 4-connected region
// around a point: up to a border colour (FLOODFILLBORDER) or of one colour
// (FLOODFILLSURFACE). Scanline spans on an explicit stack, with a bit per
// pixel of the clip so that no pixel is taken twice whatever the brush.
#include <cstdint>
#include <vector>

#include "platform/gdi/canvas.h"
#include "platform/gdi/gdi.h"

namespace gdi {
using namespace detail;

bool ExtFloodFill(HDC handle, std::int32_t x, std::int32_t y, COLORREF color, unsigned type) {
  const DeviceContext* dc = FindDC(handle);
  Canvas canvas;
  if (!dc || !MakeCanvas(*dc, canvas) || dc->brush.hollow) return false;
  if (type != FLOODFILLBORDER && type != FLOODFILLSURFACE) return false;
  const RECT clip = canvas.clip;
  const std::int64_t sx = std::int64_t{x} + canvas.origin.x, sy = std::int64_t{y} + canvas.origin.y;
  if (sx < clip.left || sx >= clip.right || sy < clip.top || sy >= clip.bottom) return false;

  const std::uint32_t key = CanvasPixel(canvas, color);
  const std::uint32_t fill = CanvasPixel(canvas, dc->brush.color);
  const bool border = type == FLOODFILLBORDER;
  auto inside = [&](std::uint32_t pixel) { return border ? pixel != key : pixel == key; };

  const std::int64_t width = clip.right - clip.left, height = clip.bottom - clip.top;
  std::vector<std::uint64_t> taken(static_cast<std::size_t>((width * height + 63) / 64), 0);
  auto bit = [&](std::int64_t px, std::int64_t py) {
    return static_cast<std::size_t>((py - clip.top) * width + (px - clip.left));
  };
  auto isTaken = [&](std::int64_t px, std::int64_t py) {
    const std::size_t b = bit(px, py);
    return (taken[b / 64] >> (b % 64)) & 1;
  };
  auto open = [&](std::int64_t px, std::int64_t py) {
    return !isTaken(px, py) && inside(canvas.surface.row(static_cast<std::int32_t>(py))[px]);
  };
  if (!open(sx, sy)) return false;

  struct Seed {
    std::int32_t x, y;
  };
  std::vector<Seed> stack{{static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy)}};
  while (!stack.empty()) {
    const Seed seed = stack.back();
    stack.pop_back();
    if (!open(seed.x, seed.y)) continue;
    std::int32_t from = seed.x, to = seed.x + 1;
    while (from > clip.left && open(from - 1, seed.y)) --from;
    while (to < clip.right && open(to, seed.y)) ++to;
    std::uint32_t* row = canvas.surface.row(seed.y);
    for (std::int32_t px = from; px < to; ++px) {
      const std::size_t b = bit(px, seed.y);
      taken[b / 64] |= std::uint64_t{1} << (b % 64);
      row[px] = fill;
    }
    // One seed per run of open pixels above and below the span.
    for (const std::int32_t ny : {seed.y - 1, seed.y + 1}) {
      if (ny < clip.top || ny >= clip.bottom) continue;
      bool inRun = false;
      for (std::int32_t px = from; px < to; ++px) {
        const bool o = open(px, ny);
        if (o && !inRun) stack.push_back(Seed{px, ny});
        inRun = o;
      }
    }
  }
  return true;
}

}  // namespace gdi
