#include "platform/gdi/resample.h"

#include <algorithm>

#include "platform/gdi/types.h"

namespace gdi::detail {
namespace {

__extension__ using Wide = __int128;

std::int64_t FloorDiv(Wide n, std::int64_t d) {
  Wide q = n / d;
  if ((n % d != 0) && ((n < 0) != (d < 0))) --q;
  return static_cast<std::int64_t>(q);
}

struct Tap {
  std::int64_t index;
  std::uint32_t weight;
};

// The source pixels of one destination pixel, before they are cut to the
// source surface. Returns false when nothing of it lies on the surface.
class Mapper {
 public:
  Mapper(Filter filter, std::int32_t destSize, std::int64_t sourceStart, std::int32_t sourceSize, std::int32_t lo,
         std::int32_t hi)
      : filter_(filter), d_(destSize), s0_(sourceStart), s_(sourceSize), lo_(lo), hi_(hi) {}

  // Fills taps for source position k. Point filters give one tap per
  // pixel of the run with weight 0; the smooth filter gives weights.
  bool Map(std::int64_t k, std::vector<Tap>& taps) const {
    taps.clear();
    if (s_ == d_) return Single(k + s0_, taps);
    if (s_ < d_) {
      const std::int64_t centre = FloorDiv(Wide{2 * k + 1} * s_, 2 * std::int64_t{d_}) + s0_;
      if (centre < lo_ || centre >= hi_) return false;
      if (filter_ != Filter::Smooth) return Single(centre, taps);
      // Bilinear: position of the centre in source pixel centres, in 1/256.
      const std::int64_t u = FloorDiv(Wide{2 * k + 1} * s_ * 128 - Wide{128} * d_, d_);
      const std::int64_t j0 = FloorDiv(u, 256) + s0_;
      const auto f = static_cast<std::uint32_t>(u - FloorDiv(u, 256) * 256);
      Add(taps, Clamp(j0), kWeightOne - f);
      Add(taps, Clamp(j0 + 1), f);
      return true;
    }
    // Shrinking: the footprint [k s, (k+1) s) in units of 1/d source pixel.
    const std::int64_t from = k * s_, to = (k + 1) * s_;
    const std::int64_t first = from / d_, end = (to + d_ - 1) / d_;  // source pixels touched
    const std::int64_t a = std::max<std::int64_t>(first + s0_, lo_), b = std::min<std::int64_t>(end + s0_, hi_);
    if (a >= b) return false;
    if (filter_ != Filter::Smooth) {
      for (std::int64_t j = a; j < b; ++j) taps.push_back(Tap{j, 0});
      return true;
    }
    // Cumulative share of the footprint up to the end of source pixel j,
    // rounded to 1/256, so the weights always sum to exactly 256; pixels cut
    // off at an edge give their share to the edge pixel.
    auto cumulative = [&](std::int64_t j) -> std::uint32_t {
      const std::int64_t covered = std::clamp<std::int64_t>(std::min((j - s0_ + 1) * d_, to) - from, 0, s_);
      return static_cast<std::uint32_t>((covered * 2 * kWeightOne + s_) / (2 * std::int64_t{s_}));
    };
    std::uint32_t previous = 0;
    for (std::int64_t j = a; j < b; ++j) {
      const std::uint32_t upTo = j + 1 == b ? kWeightOne : cumulative(j);
      Add(taps, j, upTo - previous);
      previous = upTo;
    }
    return true;
  }

 private:
  bool Single(std::int64_t j, std::vector<Tap>& taps) const {
    if (j < lo_ || j >= hi_) return false;
    taps.push_back(Tap{j, kWeightOne});
    return true;
  }
  std::int64_t Clamp(std::int64_t j) const { return std::clamp<std::int64_t>(j, lo_, hi_ - 1); }
  static void Add(std::vector<Tap>& taps, std::int64_t j, std::uint32_t weight) {
    if (weight == 0) return;
    if (!taps.empty() && taps.back().index == j) {
      taps.back().weight += weight;
    } else {
      taps.push_back(Tap{j, weight});
    }
  }

  Filter filter_;
  std::int64_t d_, s0_, s_, lo_, hi_;
};

// Pixels as three 16-bit lanes (blue, green, red), so that one multiply
// weighs all channels and sums of weights up to 256 cannot carry over.
inline std::uint64_t Spread(std::uint32_t p) {
  return (p & 0xFFu) | ((p & 0xFF00u) << 8) | (std::uint64_t{p & 0xFF0000u} << 16);
}
constexpr std::uint64_t kHalf = 0x0000'0080'0080'0080ull;
inline std::uint32_t Gather(std::uint64_t lanes) {
  lanes += kHalf;
  return static_cast<std::uint32_t>(((lanes >> 8) & 0xFFu) | ((lanes >> 16) & 0xFF00u) | ((lanes >> 24) & 0xFF0000u));
}

void PointResample(const SurfaceView& source, const Axis& x, const Axis& y, Filter filter, RowSink& sink) {
  const std::int32_t width = x.size();
  thread_local std::vector<std::uint32_t> row;
  row.resize(static_cast<std::size_t>(width));
  const bool firstOnly = filter == Filter::First;
  bool singleX = firstOnly;
  if (!singleX) singleX = std::all_of(x.count.begin(), x.count.end(), [](std::int32_t c) { return c == 1; });
  for (std::int32_t r = 0; r < y.size(); ++r) {
    const std::int32_t rows = firstOnly ? 1 : y.count[static_cast<std::size_t>(r)];
    const std::uint32_t* line = source.row(y.start[static_cast<std::size_t>(r)]);
    if (rows == 1 && x.identity) {
      sink.Row(r, line + x.start[0]);
      continue;
    }
    if (rows == 1 && singleX) {
      for (std::int32_t j = 0; j < width; ++j) row[static_cast<std::size_t>(j)] = line[x.start[static_cast<std::size_t>(j)]];
    } else {
      const bool isAnd = filter == Filter::And;
      for (std::int32_t j = 0; j < width; ++j) {
        const std::int32_t from = x.start[static_cast<std::size_t>(j)];
        const std::int32_t to = from + (firstOnly ? 1 : x.count[static_cast<std::size_t>(j)]);
        std::uint32_t v = isAnd ? 0xFFFFFFu : 0u;
        for (std::int32_t rr = 0; rr < rows; ++rr) {
          const std::uint32_t* p = line + static_cast<std::ptrdiff_t>(rr) * source.stride;
          for (std::int32_t c = from; c < to; ++c) v = isAnd ? (v & p[c]) : (v | p[c]);
        }
        row[static_cast<std::size_t>(j)] = v;
      }
    }
    sink.Row(r, row.data());
  }
}

void SmoothResample(const SurfaceView& source, const Axis& x, const Axis& y, RowSink& sink) {
  const std::int32_t width = x.size();
  const std::size_t last = static_cast<std::size_t>(width - 1);
  const std::int32_t xmin = std::min(x.start[0], x.start[last]);
  const std::int32_t xmax = std::max(x.start[0] + x.count[0], x.start[last] + x.count[last]);
  const auto span = static_cast<std::size_t>(xmax - xmin);
  thread_local std::vector<std::uint64_t> sum;
  thread_local std::vector<std::uint32_t> mid, out;
  sum.resize(span);
  mid.resize(span);
  out.resize(static_cast<std::size_t>(width));
  for (std::int32_t r = 0; r < y.size(); ++r) {
    const auto ri = static_cast<std::size_t>(r);
    const std::int32_t taps = y.count[ri];
    const std::uint16_t* weights = y.weight.data() + y.weightAt[ri];
    const std::uint32_t* line;
    if (taps == 1) {
      line = source.row(y.start[ri]) + xmin;
    } else {
      // Vertical pass over the columns the row needs.
      const std::uint32_t* p = source.row(y.start[ri]) + xmin;
      std::uint64_t w = weights[0];
      for (std::size_t c = 0; c < span; ++c) sum[c] = w * Spread(p[c]);
      for (std::int32_t t = 1; t < taps; ++t) {
        p += source.stride;
        w = weights[t];
        for (std::size_t c = 0; c < span; ++c) sum[c] += w * Spread(p[c]);
      }
      for (std::size_t c = 0; c < span; ++c) mid[c] = Gather(sum[c]);
      line = mid.data();
    }
    if (x.identity) {
      sink.Row(r, line + (x.start[0] - xmin));
      continue;
    }
    // Horizontal pass.
    for (std::int32_t j = 0; j < width; ++j) {
      const auto ji = static_cast<std::size_t>(j);
      const std::uint32_t* p = line + (x.start[ji] - xmin);
      const std::uint16_t* wx = x.weight.data() + x.weightAt[ji];
      std::uint64_t s = 0;
      for (std::int32_t t = 0; t < x.count[ji]; ++t) s += std::uint64_t{wx[t]} * Spread(p[t]);
      out[ji] = Gather(s);
    }
    sink.Row(r, out.data());
  }
}

}  // namespace

Filter FilterForStretchMode(int mode) {
  switch (mode) {
    case WHITEONBLACK: return Filter::Or;
    case COLORONCOLOR: return Filter::First;
    case HALFTONE: return Filter::Smooth;
    default: return Filter::And;
  }
}

void BuildAxis(Axis& axis, Filter filter, std::int32_t destSize, std::int64_t sourceStart, std::int32_t sourceSize,
               bool mirrored, std::int64_t visibleBegin, std::int64_t visibleEnd, std::int32_t lo, std::int32_t hi) {
  axis.begin = axis.end = 0;
  axis.start.clear();
  axis.count.clear();
  axis.weightAt.clear();
  axis.weight.clear();
  axis.identity = false;
  const auto from = static_cast<std::int32_t>(std::max<std::int64_t>(visibleBegin, 0));
  const auto to = static_cast<std::int32_t>(std::min<std::int64_t>(visibleEnd, destSize));
  if (from >= to || destSize <= 0 || sourceSize <= 0 || lo >= hi) return;
  const Mapper mapper(filter, destSize, sourceStart, sourceSize, lo, hi);
  thread_local std::vector<Tap> taps;
  bool identity = true;
  for (std::int32_t i = from; i < to; ++i) {
    const std::int64_t k = mirrored ? std::int64_t{destSize} - 1 - i : i;
    if (!mapper.Map(k, taps)) {
      if (!axis.start.empty()) break;  // the drawn indices are one run
      continue;
    }
    if (axis.start.empty()) axis.begin = i;
    axis.end = i + 1;
    const auto start = static_cast<std::int32_t>(taps.front().index);
    const auto count = static_cast<std::int32_t>(taps.size());
    if (count != 1 || (!axis.start.empty() && start != axis.start.back() + 1)) identity = false;
    axis.start.push_back(start);
    axis.count.push_back(count);
    if (filter == Filter::Smooth) {
      axis.weightAt.push_back(static_cast<std::int32_t>(axis.weight.size()));
      for (const Tap& tap : taps) axis.weight.push_back(static_cast<std::uint16_t>(tap.weight));
    }
  }
  axis.identity = identity && !axis.start.empty();
}

void Resample(const SurfaceView& source, const Axis& x, const Axis& y, Filter filter, RowSink& sink) {
  if (x.size() <= 0 || y.size() <= 0) return;
  if (filter == Filter::Smooth) {
    SmoothResample(source, x, y, sink);
  } else {
    PointResample(source, x, y, filter, sink);
  }
}

}  // namespace gdi::detail
