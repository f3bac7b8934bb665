#pragma once
// Pieces the copy routines share: the brush pattern, conversions between
// monochrome and colour surfaces, private copies of source pixels, blending.
#include <cstdint>
#include <vector>

#include "platform/gdi/canvas.h"
#include "platform/gdi/resample.h"

namespace gdi::detail {

struct Conversion {
  enum Kind { None, MonoToColor, ColorToMono } kind = None;
  std::uint32_t black = 0, white = 0;  // MonoToColor: what black and white become
  std::uint32_t background = 0;        // ColorToMono: the source pixel that becomes white
  std::uint32_t Apply(std::uint32_t p) const {
    if (kind == MonoToColor) return p ? white : black;
    if (kind == ColorToMono) return p == background ? 0xFFFFFFu : 0u;
    return p;
  }
};
Conversion ConversionBetween(const DeviceContext& sourceDc, const Canvas& source, const DeviceContext& destDc,
                             const Canvas& dest);

// The destination's brush as a pixel of the destination's kind.
std::uint32_t PatternPixel(const DeviceContext& dc, const Canvas& canvas);

// A private copy of the source pixels two axes sample, converted; the axes
// are moved to index into it. Used when the source must be converted or is
// the destination itself.
class SourceCopy {
 public:
  SurfaceView Take(const SurfaceView& source, Axis& x, Axis& y, const Conversion& conversion);
  SurfaceView TakeRect(const SurfaceView& source, const RECT& rect, const Conversion& conversion);

 private:
  std::vector<std::uint32_t> pixels_;
};

// The surface rectangle of a device-space span, cut to the canvas clip.
RECT ClipSpan(const Canvas& canvas, std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height);

// Each channel (alpha * source + (255 - alpha) * dest) / 255, rounded to
// the nearest integer.
inline std::uint32_t BlendPixel(std::uint32_t source, std::uint32_t dest, std::uint32_t alpha) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t s = (source >> shift) & 0xFF, d = (dest >> shift) & 0xFF;
    out |= ((alpha * s + (255 - alpha) * d + 127) / 255) << shift;
  }
  return out;
}

}  // namespace gdi::detail
