#include "platform/gdi/resample.h"
#include "platform/gdi/wide_vectors.h"

#include <algorithm>
#include <climits>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/gdi/row_bands.h"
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

  // Fills taps for source position k: the smooth filter gives one tap per
  // source pixel with its weight; the point filters one tap holding the
  // first pixel of the run and, as its weight, the run's length.
  bool Map(std::int64_t k, std::vector<Tap>& taps) const {
    taps.clear();
    if (s_ == d_) return Single(k + s0_, taps);
    if (s_ < d_) {
      const std::int64_t centre = FloorDiv(Wide{2 * k + 1} * s_, 2 * std::int64_t{d_}) + s0_;
      if (centre < lo_ || centre >= hi_) return false;
      if (filter_ != Filter::Smooth) return Single(centre, taps);
      // Bilinear: position of the centre in source pixel centres, in 1/256.
      const std::int64_t u = FloorDiv((Wide{2 * k + 1} * s_ * 128 - Wide{128} * d_) * 2 + d_, 2 * d_);  // rounded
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
      taps.push_back(Tap{a, static_cast<std::uint32_t>(b - a)});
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
    taps.push_back(Tap{j, filter_ == Filter::Smooth ? kWeightOne : 1u});
    return true;
  }
  // Blending taps stay inside the source rectangle (and the surface): a
  // stretched copy takes colour only from what it was asked to copy.
  std::int64_t Clamp(std::int64_t j) const {
    return std::clamp<std::int64_t>(j, std::max(lo_, s0_), std::min(hi_, s0_ + s_) - 1);
  }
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

// Each output pixel: its run of source pixels over `rows` rows combined by
// AND or by OR.
template <bool kAnd>
void FoldRow(const std::uint32_t* line, std::int32_t stride, std::int32_t rows, const Axis& x, std::uint32_t* out) {
  for (std::int32_t j = 0; j < x.size(); ++j) {
    const std::int32_t from = x.start[static_cast<std::size_t>(j)];
    const std::int32_t to = from + x.count[static_cast<std::size_t>(j)];
    std::uint32_t v = kAnd ? 0xFFFFFFu : 0u;
    for (std::int32_t rr = 0; rr < rows; ++rr) {
      const std::uint32_t* p = line + static_cast<std::ptrdiff_t>(rr) * stride;
      for (std::int32_t c = from; c < to; ++c) v = kAnd ? (v & p[c]) : (v | p[c]);
    }
    out[j] = v;
  }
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
    } else if (filter == Filter::And) {
      FoldRow<true>(line, source.stride, rows, x, row.data());
    } else {
      FoldRow<false>(line, source.stride, rows, x, row.data());
    }
    sink.Row(r, row.data());
  }
}

#if defined(__SSE2__)
constexpr std::size_t kPrefetchPixels = 512;

// Eight pixels of `Taps` rows weighed at once (Taps 0: any count up to 16).
// Each pixel splits into its even bytes (blue, red) and odd bytes (green,
// the unused top byte) as 16-bit lanes, so the vector unit needs no byte
// shuffles. Handles count - count % 8 pixels; returns how many.
template <int Taps>
std::size_t WeighRowsVector(const std::uint32_t* const* rows, const std::uint16_t* weights, std::int32_t taps,
                            std::uint32_t* out, std::size_t count) {
  const __m128i low = _mm_set1_epi16(0x00FF), high = _mm_set1_epi16(static_cast<short>(0xFF00));
  const __m128i half = _mm_set1_epi16(128);
  const std::int32_t n = Taps > 0 ? Taps : taps;
  __m128i w[16];
  const std::uint32_t* in[16];
  for (std::int32_t t = 0; t < n; ++t) {
    w[t] = _mm_set1_epi16(static_cast<short>(weights[t]));
    in[t] = rows[t];
  }
  std::size_t c = 0;
  for (; c + 8 <= count; c += 8) {
    __m128i even0 = half, odd0 = half, even1 = half, odd1 = half;
    for (std::int32_t t = 0; t < n; ++t) {
      const auto* at = reinterpret_cast<const __m128i*>(in[t] + c);
      // Several rows are read side by side; fetching ahead keeps them all streaming.
      _mm_prefetch(reinterpret_cast<const char*>(in[t] + c + kPrefetchPixels), _MM_HINT_T0);
      const __m128i p = _mm_loadu_si128(at), q = _mm_loadu_si128(at + 1);
      even0 = _mm_add_epi16(even0, _mm_mullo_epi16(_mm_and_si128(p, low), w[t]));
      odd0 = _mm_add_epi16(odd0, _mm_mullo_epi16(_mm_srli_epi16(p, 8), w[t]));
      even1 = _mm_add_epi16(even1, _mm_mullo_epi16(_mm_and_si128(q, low), w[t]));
      odd1 = _mm_add_epi16(odd1, _mm_mullo_epi16(_mm_srli_epi16(q, 8), w[t]));
    }
    auto* o = reinterpret_cast<__m128i*>(out + c);
    _mm_storeu_si128(o, _mm_or_si128(_mm_srli_epi16(even0, 8), _mm_and_si128(odd0, high)));
    _mm_storeu_si128(o + 1, _mm_or_si128(_mm_srli_epi16(even1, 8), _mm_and_si128(odd1, high)));
  }
  return c;
}
#endif

#if defined(__x86_64__)
// The same with 256-bit vectors, sixteen pixels at a time, for processors
// that have them.
template <int Taps>
__attribute__((target("avx2"))) std::size_t WeighRowsWide(const std::uint32_t* const* rows,
                                                           const std::uint16_t* weights, std::int32_t taps,
                                                           std::uint32_t* out, std::size_t count) {
  const __m256i low = _mm256_set1_epi16(0x00FF), high = _mm256_set1_epi16(static_cast<short>(0xFF00));
  const __m256i half = _mm256_set1_epi16(128);
  const std::int32_t n = Taps > 0 ? Taps : taps;
  __m256i w[16];
  const std::uint32_t* in[16];
  for (std::int32_t t = 0; t < n; ++t) {
    w[t] = _mm256_set1_epi16(static_cast<short>(weights[t]));
    in[t] = rows[t];
  }
  std::size_t c = 0;
  for (; c + 16 <= count; c += 16) {
    __m256i even0 = half, odd0 = half, even1 = half, odd1 = half;
    for (std::int32_t t = 0; t < n; ++t) {
      const auto* at = reinterpret_cast<const __m256i*>(in[t] + c);
      _mm_prefetch(reinterpret_cast<const char*>(in[t] + c + kPrefetchPixels), _MM_HINT_T0);
      const __m256i p = _mm256_loadu_si256(at), q = _mm256_loadu_si256(at + 1);
      even0 = _mm256_add_epi16(even0, _mm256_mullo_epi16(_mm256_and_si256(p, low), w[t]));
      odd0 = _mm256_add_epi16(odd0, _mm256_mullo_epi16(_mm256_srli_epi16(p, 8), w[t]));
      even1 = _mm256_add_epi16(even1, _mm256_mullo_epi16(_mm256_and_si256(q, low), w[t]));
      odd1 = _mm256_add_epi16(odd1, _mm256_mullo_epi16(_mm256_srli_epi16(q, 8), w[t]));
    }
    auto* o = reinterpret_cast<__m256i*>(out + c);
    _mm256_storeu_si256(o, _mm256_or_si256(_mm256_srli_epi16(even0, 8), _mm256_and_si256(odd0, high)));
    _mm256_storeu_si256(o + 1, _mm256_or_si256(_mm256_srli_epi16(even1, 8), _mm256_and_si256(odd1, high)));
  }
  return c;
}

#endif

// One pass of the smooth filter along columns: out[c] is the weighted sum
// of rows[t][c], rounded to 8 bits a channel.
void WeighRows(const std::uint32_t* const* rows, const std::uint16_t* weights, std::int32_t taps,
               std::uint32_t* out, std::size_t count) {
  std::size_t c = 0;
#if defined(__x86_64__)
  if (HasWideVectors()) {
    switch (taps) {
      case 2: c = WeighRowsWide<2>(rows, weights, taps, out, count); break;
      case 3: c = WeighRowsWide<3>(rows, weights, taps, out, count); break;
      case 4: c = WeighRowsWide<4>(rows, weights, taps, out, count); break;
      case 5: c = WeighRowsWide<5>(rows, weights, taps, out, count); break;
      default:
        if (taps <= 16) c = WeighRowsWide<0>(rows, weights, taps, out, count);
    }
  }
#endif
#if defined(__SSE2__)
  if (c == 0) switch (taps) {
    case 2: c = WeighRowsVector<2>(rows, weights, taps, out, count); break;
    case 3: c = WeighRowsVector<3>(rows, weights, taps, out, count); break;
    case 4: c = WeighRowsVector<4>(rows, weights, taps, out, count); break;
    case 5: c = WeighRowsVector<5>(rows, weights, taps, out, count); break;
    default:
      if (taps <= 16) c = WeighRowsVector<0>(rows, weights, taps, out, count);
  }
#endif
  for (; c < count; ++c) {
    std::uint64_t sum = 0;
    for (std::int32_t t = 0; t < taps; ++t) sum += std::uint64_t{weights[t]} * Spread(rows[t][c]);
    out[c] = Gather(sum);
  }
}

// The smooth filter along a row: each output pixel weighs its own run of
// consecutive input pixels. Short runs (enlarging) go two output pixels at a
// time; runs of up to eight (shrinking up to about 7:1) load their pixels
// in one or two vector loads; longer runs go pixel by pixel.
class RowWeigher {
 public:
  void Prepare(const Axis& x, std::int32_t offset) {
    width_ = x.size();
    taps_ = *std::max_element(x.count.begin(), x.count.end());
    const auto cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(taps_);
    start_.resize(static_cast<std::size_t>(width_));
    index_.assign(cells, 0);
    weight_.assign(cells, 0);
    for (std::int32_t j = 0; j < width_; ++j) {
      const auto ji = static_cast<std::size_t>(j);
      start_[ji] = x.start[ji] - offset;
      for (std::int32_t t = 0; t < taps_; ++t) {
        const bool real = t < x.count[ji];
        index_[Cell(j, t)] = start_[ji] + (real ? t : 0);
        weight_[Cell(j, t)] = real ? x.weight[static_cast<std::size_t>(x.weightAt[ji] + t)] : 0;
      }
    }
    // A shrink to a quarter: every output pixel the even average of the
    // next four input pixels.
    quarters_ = taps_ == 4;
    for (std::int32_t j = 0; j < width_ && quarters_; ++j) {
      const auto ji = static_cast<std::size_t>(j);
      quarters_ = x.count[ji] == 4 && start_[ji] == start_[0] + 4 * j;
      for (std::int32_t t = 0; t < 4 && quarters_; ++t) quarters_ = weight_[Cell(j, t)] == kWeightOne / 4;
    }
#if defined(__SSE2__)
    mode_ = taps_ <= 2 ? Mode::Pairs : (taps_ <= 8 ? Mode::Runs : Mode::Scalar);
    lanes_.clear();
    if (mode_ == Mode::Pairs) {
      for (std::int32_t j = 0; j < width_; j += 2) {
        for (std::int32_t t = 0; t < taps_; ++t) {
          const std::uint16_t a = weight_[Cell(j, t)];
          const std::uint16_t b = j + 1 < width_ ? weight_[Cell(j + 1, t)] : 0;
          lanes_.push_back(Lanes{{a, a, a, a, b, b, b, b}});
        }
      }
    } else if (mode_ == Mode::Runs) {
      // Per output pixel, the weights of its run as even/odd lane pairs.
      for (std::int32_t j = 0; j < width_; ++j) {
        for (int half = 0; half < 2; ++half) {
          Lanes l{};
          for (int k = 0; k < 4; ++k) {
            const std::int32_t t = half * 4 + k;
            const std::uint16_t w = t < taps_ ? weight_[Cell(j, t)] : 0;
            l.lanes[2 * k] = l.lanes[2 * k + 1] = w;
          }
          lanes_.push_back(l);
        }
      }
    }
#endif
  }

  // Run reads up to this many pixels past the last input pixel.
  bool NeedsPadding() const { return mode_ == Mode::Runs; }
  static constexpr std::size_t kPadding = 8;

  void Run(const std::uint32_t* in, std::uint32_t* out) const {
    std::int32_t j = 0;
#if defined(__SSE2__)
    if (mode_ == Mode::Pairs) {
      j = RunPairs(in, out);
    } else if (mode_ == Mode::Runs) {
#if defined(__x86_64__)
      if (HasWideVectors()) j = quarters_ ? RunQuartersWide(in, out) : RunRunsWide(in, out);
#endif
      j += RunRuns(in, out, j);
    }
#endif
    for (; j < width_; ++j) {
      std::uint64_t sum = 0;
      for (std::int32_t t = 0; t < taps_; ++t) sum += std::uint64_t{weight_[Cell(j, t)]} * Spread(in[index_[Cell(j, t)]]);
      out[j] = Gather(sum);
    }
  }

 private:
  enum class Mode { Pairs, Runs, Scalar };

  std::size_t Cell(std::int32_t j, std::int32_t t) const {
    return static_cast<std::size_t>(j) * static_cast<std::size_t>(taps_) + static_cast<std::size_t>(t);
  }

#if defined(__SSE2__)
  struct alignas(16) Lanes {
    std::uint16_t lanes[8];
  };
  static __m128i Load(const Lanes& l) { return _mm_load_si128(reinterpret_cast<const __m128i*>(l.lanes)); }

  std::int32_t RunPairs(const std::uint32_t* in, std::uint32_t* out) const {
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    std::int32_t j = 0;
    for (; j + 2 <= width_; j += 2) {
      const std::int32_t* ia = index_.data() + Cell(j, 0);
      const std::int32_t* ib = ia + taps_;
      const Lanes* w = lanes_.data() + j / 2 * taps_;
      __m128i sum = half;
      for (std::int32_t t = 0; t < taps_; ++t) {
        const __m128i two = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(in[ia[t]])),
                                               _mm_cvtsi32_si128(static_cast<int>(in[ib[t]])));
        sum = _mm_add_epi16(sum, _mm_mullo_epi16(_mm_unpacklo_epi8(two, zero), Load(w[t])));
      }
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + j), _mm_packus_epi16(_mm_srli_epi16(sum, 8), zero));
    }
    return j;
  }

  // Four pixels as even (blue, red) and odd (green, top) 16-bit lanes, weighed.
  static void Weigh4(const std::uint32_t* in, const Lanes& w, __m128i& even, __m128i& odd) {
    const __m128i low = _mm_set1_epi16(0x00FF);
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    even = _mm_add_epi16(even, _mm_mullo_epi16(_mm_and_si128(p, low), Load(w)));
    odd = _mm_add_epi16(odd, _mm_mullo_epi16(_mm_srli_epi16(p, 8), Load(w)));
  }

  // From output pixel `from` to the end; returns how many it did.
  std::int32_t RunRuns(const std::uint32_t* in, std::uint32_t* out, std::int32_t from) const {
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const bool two = taps_ > 4;
    for (std::int32_t j = from; j < width_; ++j) {
      const std::uint32_t* at = in + start_[static_cast<std::size_t>(j)];
      const Lanes* w = lanes_.data() + 2 * j;
      __m128i even = zero, odd = zero;
      Weigh4(at, w[0], even, odd);
      if (two) Weigh4(at + 4, w[1], even, odd);
      // Sum the four pixels' lanes: blue and red in even lanes 0 and 1,
      // green in odd lane 0.
      even = _mm_add_epi16(even, _mm_srli_si128(even, 8));
      even = _mm_add_epi16(even, _mm_srli_si128(even, 4));
      odd = _mm_add_epi16(odd, _mm_srli_si128(odd, 8));
      odd = _mm_add_epi16(odd, _mm_srli_si128(odd, 4));
      const __m128i bgrx = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi16(even, odd), half), 8);
      out[j] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(bgrx, zero)));
    }
    return width_ - from;
  }

#if defined(__x86_64__)
  // Two output pixels at a time, one in each half of a 256-bit vector.
  __attribute__((target("avx2"))) std::int32_t RunRunsWide(const std::uint32_t* in, std::uint32_t* out) const {
    const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(128), low = _mm256_set1_epi16(0x00FF);
    const bool two = taps_ > 4;
    std::int32_t j = 0;
    for (; j + 2 <= width_; j += 2) {
      const std::uint32_t* a = in + start_[static_cast<std::size_t>(j)];
      const std::uint32_t* b = in + start_[static_cast<std::size_t>(j + 1)];
      const Lanes* w = lanes_.data() + 2 * j;
      __m256i p = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(b), reinterpret_cast<const __m128i*>(a));
      __m256i weight = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(w[2].lanes),
                                           reinterpret_cast<const __m128i*>(w[0].lanes));
      __m256i even = _mm256_mullo_epi16(_mm256_and_si256(p, low), weight);
      __m256i odd = _mm256_mullo_epi16(_mm256_srli_epi16(p, 8), weight);
      if (two) {
        p = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(b + 4), reinterpret_cast<const __m128i*>(a + 4));
        weight = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(w[3].lanes),
                                     reinterpret_cast<const __m128i*>(w[1].lanes));
        even = _mm256_add_epi16(even, _mm256_mullo_epi16(_mm256_and_si256(p, low), weight));
        odd = _mm256_add_epi16(odd, _mm256_mullo_epi16(_mm256_srli_epi16(p, 8), weight));
      }
      even = _mm256_add_epi16(even, _mm256_srli_si256(even, 8));
      even = _mm256_add_epi16(even, _mm256_srli_si256(even, 4));
      odd = _mm256_add_epi16(odd, _mm256_srli_si256(odd, 8));
      odd = _mm256_add_epi16(odd, _mm256_srli_si256(odd, 4));
      const __m256i bgrx = _mm256_srli_epi16(_mm256_add_epi16(_mm256_unpacklo_epi16(even, odd), half), 8);
      const __m256i packed = _mm256_packus_epi16(bgrx, zero);
      out[j] = static_cast<std::uint32_t>(_mm256_extract_epi32(packed, 0));
      out[j + 1] = static_cast<std::uint32_t>(_mm256_extract_epi32(packed, 4));
    }
    return j;
  }
#endif

#if defined(__x86_64__)
  // Eight output pixels of a quarter shrink at a time: the channels of 32
  // input pixels as 16-bit lanes (blue and red, green and the top byte),
  // summed in fours by two horizontal additions and put back in order;
  // (sum + 2) / 4 is what the weights of 64 give, (64 sum + 128) / 256.
  __attribute__((target("avx2"))) std::int32_t RunQuartersWide(const std::uint32_t* in, std::uint32_t* out) const {
    const __m256i low = _mm256_set1_epi32(0x00FF00FF), two = _mm256_set1_epi16(2);
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const std::uint32_t* at = in + start_[0];
    std::int32_t j = 0;
    for (; j + 8 <= width_; j += 8, at += 32) {
      __m256i even[4], odd[4];
      for (int k = 0; k < 4; ++k) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 8 * k));
        even[k] = _mm256_and_si256(p, low);
        odd[k] = _mm256_and_si256(_mm256_srli_epi32(p, 8), low);
      }
      const __m256i evenSum = _mm256_permutevar8x32_epi32(
          _mm256_hadd_epi32(_mm256_hadd_epi32(even[0], even[1]), _mm256_hadd_epi32(even[2], even[3])), order);
      const __m256i oddSum = _mm256_permutevar8x32_epi32(
          _mm256_hadd_epi32(_mm256_hadd_epi32(odd[0], odd[1]), _mm256_hadd_epi32(odd[2], odd[3])), order);
      const __m256i evenMean = _mm256_srli_epi16(_mm256_add_epi16(evenSum, two), 2);
      const __m256i oddMean = _mm256_srli_epi16(_mm256_add_epi16(oddSum, two), 2);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j),
                          _mm256_or_si256(evenMean, _mm256_slli_epi32(oddMean, 8)));
    }
    return j;
  }
#endif

  std::vector<Lanes> lanes_;
#endif

  bool quarters_ = false;
  Mode mode_ = Mode::Scalar;
  std::int32_t width_ = 0, taps_ = 0;
  std::vector<std::int32_t> start_;
  std::vector<std::int32_t> index_;
  std::vector<std::uint16_t> weight_;
};

// Enlarging rows: each source row is filtered along the row once, kept in
// a small ring, and the rows are then weighed together; otherwise (the
// bulk of the work when shrinking) columns first, then along the row.
// Each pass rounds to 8 bits a channel.
void SmoothResample(const SurfaceView& source, const Axis& x, const Axis& y, RowSink& sink) {
  const std::int32_t width = x.size();
  const std::size_t last = static_cast<std::size_t>(width - 1);
  const std::int32_t xmin = std::min(x.start[0], x.start[last]);
  const std::int32_t xmax = std::max(x.start[0] + x.count[0], x.start[last] + x.count[last]);
  const auto span = static_cast<std::size_t>(xmax - xmin);
  const std::size_t lastRow = static_cast<std::size_t>(y.size() - 1);
  const std::int32_t sourceRows = std::max(y.start[0] + y.count[0], y.start[lastRow] + y.count[lastRow]) -
                                  std::min(y.start[0], y.start[lastRow]);
  const std::int32_t maxTaps = *std::max_element(y.count.begin(), y.count.end());

  thread_local std::vector<std::uint32_t> mid, out;
  thread_local std::vector<const std::uint32_t*> rows;
  thread_local RowWeigher weigher;
  if (!x.identity) weigher.Prepare(x, xmin);
  const bool padded = !x.identity && weigher.NeedsPadding();
  mid.resize(span + RowWeigher::kPadding);
  out.resize(static_cast<std::size_t>(width));
  rows.resize(static_cast<std::size_t>(maxTaps));

  // The source pixels of row `row` from xmin, safe to read past the span.
  auto sourceLine = [&](std::int32_t row) -> const std::uint32_t* {
    const std::uint32_t* line = source.row(row) + xmin;
    if (!padded) return line;
    std::copy(line, line + span, mid.begin());
    return mid.data();
  };

  if (y.size() > sourceRows && !x.identity) {
    thread_local std::vector<std::uint32_t> ring;
    thread_local std::vector<std::int32_t> tags;
    const auto slots = static_cast<std::size_t>(maxTaps + 1);
    ring.resize(slots * static_cast<std::size_t>(width));
    tags.assign(slots, INT32_MIN);
    for (std::int32_t r = 0; r < y.size(); ++r) {
      const auto ri = static_cast<std::size_t>(r);
      for (std::int32_t t = 0; t < y.count[ri]; ++t) {
        const std::int32_t row = y.start[ri] + t;
        const auto slot = static_cast<std::size_t>(row) % slots;
        std::uint32_t* filtered = ring.data() + slot * static_cast<std::size_t>(width);
        if (tags[slot] != row) {
          weigher.Run(sourceLine(row), filtered);
          tags[slot] = row;
        }
        rows[static_cast<std::size_t>(t)] = filtered;
      }
      if (y.count[ri] == 1) {
        sink.Row(r, rows[0]);
      } else if (std::uint32_t* direct = sink.Direct(r)) {
        WeighRows(rows.data(), y.weight.data() + y.weightAt[ri], y.count[ri], direct, static_cast<std::size_t>(width));
      } else {
        WeighRows(rows.data(), y.weight.data() + y.weightAt[ri], y.count[ri], out.data(),
                  static_cast<std::size_t>(width));
        sink.Row(r, out.data());
      }
    }
    return;
  }

  // Each destination row on its own, so that bands of them can go side by
  // side; the weigher is only read from here on.
  const RowWeigher& rowWeigher = weigher;
  const std::int64_t readPerRow = std::int64_t{maxTaps} * static_cast<std::int64_t>(span);
  RunInBands(y.size(), readPerRow, [&](std::int32_t begin, std::int32_t end) {
    thread_local std::vector<std::uint32_t> bandMid, bandOut;
    thread_local std::vector<const std::uint32_t*> bandRows;
    bandMid.resize(span + RowWeigher::kPadding);
    bandOut.resize(static_cast<std::size_t>(width));
    bandRows.resize(static_cast<std::size_t>(maxTaps));
    for (std::int32_t r = begin; r < end; ++r) {
      const auto ri = static_cast<std::size_t>(r);
      const std::int32_t taps = y.count[ri];
      const std::uint32_t* line = source.row(y.start[ri]) + xmin;
      if (taps > 1) {
        for (std::int32_t t = 0; t < taps; ++t) bandRows[static_cast<std::size_t>(t)] = source.row(y.start[ri] + t) + xmin;
        WeighRows(bandRows.data(), y.weight.data() + y.weightAt[ri], taps, bandMid.data(), span);
        line = bandMid.data();
      } else if (padded) {
        std::copy(line, line + span, bandMid.begin());
        line = bandMid.data();
      }
      if (x.identity) {
        sink.Row(r, line + (x.start[0] - xmin));
      } else if (std::uint32_t* direct = sink.Direct(r)) {
        rowWeigher.Run(line, direct);
      } else {
        rowWeigher.Run(line, bandOut.data());
        sink.Row(r, bandOut.data());
      }
    }
  });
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
    const auto count = static_cast<std::int32_t>(filter == Filter::Smooth ? taps.size() : taps.front().weight);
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
