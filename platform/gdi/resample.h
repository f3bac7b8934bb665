#pragma once
// Mapping a destination rectangle onto a source rectangle, one axis at a
// time, and producing the source pixels each destination row receives.
//
// Rules, per axis, with s source and d destination pixels:
// - Equal sizes copy pixel for pixel.
// - Enlarging (s < d) samples the source pixel under the destination
//   pixel's centre; the smooth filter blends the two nearest source pixels
//   by distance (bilinear) instead.
// - Shrinking (s > d) gives each destination pixel the run of source pixels
//   its footprint [k s/d, (k+1) s/d) starts in; the point filters pick the
//   first (COLORONCOLOR) or combine them all by AND (BLACKONWHITE) or OR
//   (WHITEONBLACK); the smooth filter (HALFTONE) averages every source pixel
//   by the share of it the footprint covers.
// - A destination pixel is drawn only when what it samples lies on the
//   source surface: centre sampling needs that pixel, a footprint needs at
//   least one of its pixels, and is cut to those. Smooth taps reaching past
//   an edge of the source rectangle, or of the surface, repeat the edge
//   pixel: nothing outside the source rectangle is ever blended in.
#include <cstdint>
#include <vector>

#include "platform/gdi/surface.h"

namespace gdi::detail {

enum class Filter { First, And, Or, Smooth };

Filter FilterForStretchMode(int mode);

// Smooth weights of one destination pixel sum to this.
constexpr std::uint32_t kWeightOne = 256;

struct Axis {
  std::int32_t begin = 0;  // destination indices drawn: [begin, end)
  std::int32_t end = 0;
  // Per drawn index (from begin): source pixels [start, start + count).
  std::vector<std::int32_t> start;
  std::vector<std::int32_t> count;
  // Smooth filter only: `count` weights per drawn index from weightAt.
  std::vector<std::int32_t> weightAt;
  std::vector<std::uint16_t> weight;

  // Every drawn index takes exactly one source pixel, the next one along.
  bool identity = false;

  std::int32_t size() const { return end - begin; }
};

// destSize and sourceSize are positive. Destination index i is taken from
// source position destSize - 1 - i when mirrored. Only indices in
// [visibleBegin, visibleEnd) are mapped; source pixels outside [lo, hi) are
// not on the source surface.
void BuildAxis(Axis& axis, Filter filter, std::int32_t destSize, std::int64_t sourceStart, std::int32_t sourceSize,
               bool mirrored, std::int64_t visibleBegin, std::int64_t visibleEnd, std::int32_t lo, std::int32_t hi);

// Calls sink(row, pixels) for every drawn destination row with the row's
// index (from y.begin) and the source pixels of its drawn columns (x.size()
// of them, from x.begin). A large job calls the sink for different rows from
// several threads at once (see row_bands.h); a row's own calls come in
// order, from one thread.
class RowSink {
 public:
  virtual void Row(std::int32_t row, const std::uint32_t* pixels) = 0;
  // Where a plain copy's row can be written straight away instead of
  // going through Row; null when the sink combines pixels.
  virtual std::uint32_t* Direct(std::int32_t /*row*/) { return nullptr; }

 protected:
  ~RowSink() = default;
};
void Resample(const SurfaceView& source, const Axis& x, const Axis& y, Filter filter, RowSink& sink);

}  // namespace gdi::detail
