/*
 * Prepares what the copy routines feed to their row kernels: the brush pixel, the conversion
 * between surface kinds, a converted copy of source pixels and a clipped rectangle. A conversion
 * is chosen once per copy and then applied to each pixel while the private copy is filled. The
 * copy lives in the SourceCopy object, so its view lasts only until that object is filled again or
 * destroyed.
 */
#include "platform/gdi/blit_support.h"

#include <algorithm>

namespace gdi::detail {

Conversion ConversionBetween(const DeviceContext& sourceDc, const Canvas& source, const DeviceContext& destDc,
                             const Canvas& dest) {
  // Stays None when both surfaces are of the same kind, and Apply then returns pixels unchanged.
  Conversion conversion;
  if (source.monochrome && !dest.monochrome) {
    conversion.kind = Conversion::MonoToColor;
    conversion.black = PixelFromColor(destDc.textColor);
    conversion.white = PixelFromColor(destDc.backColor);
  } else if (!source.monochrome && dest.monochrome) {
    conversion.kind = Conversion::ColorToMono;
    conversion.background = PixelFromColor(sourceDc.backColor);
  }
  return conversion;
}

std::uint32_t PatternPixel(const DeviceContext& dc, const Canvas& canvas) {
  return dc.brush.hollow ? 0u : CanvasPixel(canvas, dc.brush.color);
}

// The rectangle is not checked against the source; callers must pass one that lies inside it.
SurfaceView SourceCopy::TakeRect(const SurfaceView& source, const RECT& rect, const Conversion& conversion) {
  const std::int32_t width = rect.right - rect.left, height = rect.bottom - rect.top;
  pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::int32_t row = 0; row < height; ++row) {
    const std::uint32_t* in = source.row(rect.top + row) + rect.left;
    std::uint32_t* out = pixels_.data() + static_cast<std::ptrdiff_t>(row) * width;
    for (std::int32_t i = 0; i < width; ++i) out[i] = conversion.Apply(in[i]);
  }
  return SurfaceView{pixels_.data(), width, height, width};
}

// Both axes must be non-empty, and their starts are rewritten, so they fit only the returned view
// afterwards.
SurfaceView SourceCopy::Take(const SurfaceView& source, Axis& x, Axis& y, const Conversion& conversion) {
  auto range = [](const Axis& axis) {
    const std::size_t last = axis.start.size() - 1;
    // A mirrored axis runs downwards, so either end may hold the lowest pixel. Starts 14, 12, 10
    // with counts of 2 span 10 to 16 and become 4, 2, 0.
    return std::pair{std::min(axis.start[0], axis.start[last]),
                     std::max(axis.start[0] + axis.count[0], axis.start[last] + axis.count[last])};
  };
  const auto [x0, x1] = range(x);
  const auto [y0, y1] = range(y);
  for (auto& s : x.start) s -= x0;
  for (auto& s : y.start) s -= y0;
  return TakeRect(source, RECT{x0, y0, x1, y1}, conversion);
}

RECT ClipSpan(const Canvas& canvas, std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
  // Sums stay in 64 bits so a far-off span cannot wrap; once cut to the clip, the edges fit 32
  // bits again.
  const std::int64_t left = std::max<std::int64_t>(x + canvas.origin.x, canvas.clip.left);
  const std::int64_t top = std::max<std::int64_t>(y + canvas.origin.y, canvas.clip.top);
  const std::int64_t right = std::min<std::int64_t>(x + canvas.origin.x + width, canvas.clip.right);
  const std::int64_t bottom = std::min<std::int64_t>(y + canvas.origin.y + height, canvas.clip.bottom);
  if (left >= right || top >= bottom) return RECT{};
  return RECT{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), static_cast<std::int32_t>(right),
              static_cast<std::int32_t>(bottom)};
}

}  // namespace gdi::detail
