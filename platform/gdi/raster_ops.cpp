#include "platform/gdi/raster_ops.h"
#include "platform/gdi/wide_vectors.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace gdi::detail {
namespace {

// One row: d[i] = op(s[i], d[i]). The destination never overlaps the
// source (a copy within one bitmap reads from a private copy), hence
// restrict, which lets the loop become vector code without overlap checks.
template <typename Op>
inline void SourceSpan(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, std::int32_t count, Op op) {
  for (std::int32_t i = 0; i < count; ++i) d[i] = op(s[i], d[i]);
}

// Any code over a block of rows, pixel by pixel.
template <typename Op>
void Block(std::uint32_t* dest, std::ptrdiff_t destStride, const std::uint32_t* source,
           std::ptrdiff_t sourceStride, std::uint32_t pattern, std::int32_t count, std::int32_t rows, Op op) {
  for (std::int32_t r = 0; r < rows; ++r) {
    std::uint32_t* d = dest + r * destStride;
    const std::uint32_t* s = source ? source + r * sourceStride : nullptr;
    for (std::int32_t i = 0; i < count; ++i) d[i] = op(pattern, s ? s[i] : 0u, d[i]);
  }
}

// OR, AND and XOR (named by their codes), on single pixels and, where the
// vector unit allows, on four at a time.
struct Or {
  static constexpr std::uint8_t kCode = 0xEE;
  static std::uint32_t Apply(std::uint32_t s, std::uint32_t d) { return d | s; }
#if defined(__SSE2__)
  static __m128i Apply(__m128i s, __m128i d) { return _mm_or_si128(d, s); }
#endif
};
struct And {
  static constexpr std::uint8_t kCode = 0x88;
  static std::uint32_t Apply(std::uint32_t s, std::uint32_t d) { return d & s; }
#if defined(__SSE2__)
  static __m128i Apply(__m128i s, __m128i d) { return _mm_and_si128(d, s); }
#endif
};
struct Xor {
  static constexpr std::uint8_t kCode = 0x66;
  static std::uint32_t Apply(std::uint32_t s, std::uint32_t d) { return d ^ s; }
#if defined(__SSE2__)
  static __m128i Apply(__m128i s, __m128i d) { return _mm_xor_si128(d, s); }
#endif
};

// Source operations with a source value that leaves the destination as it
// is (OR and XOR with black, AND with white, on 24-bit pixels) pass over
// such source pixels without reading the destination under them: pictures
// drawn through masks are mostly surround, and in a large picture the
// destination rows are what costs. One row from pixel `from` on.
template <typename Op>
void MaskedRow(std::uint32_t* d, const std::uint32_t* s, std::int32_t from, std::int32_t count,
               std::uint32_t neutral) {
  std::int32_t i = from;
#if defined(__SSE2__)
  const __m128i same = _mm_set1_epi32(static_cast<int>(neutral));
  for (; i + 4 <= count; i += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(p, same)) == 0xFFFF) continue;
    auto* at = reinterpret_cast<__m128i*>(d + i);
    _mm_storeu_si128(at, Op::Apply(p, _mm_loadu_si128(at)));
  }
#endif
  for (; i < count; ++i) {
    if (s[i] != neutral) d[i] = Op::Apply(s[i], d[i]);
  }
}

#if defined(__x86_64__)
template <typename Op>
__attribute__((target("avx2"))) inline __m256i Apply8(__m256i s, __m256i d) {
  if constexpr (Op::kCode == 0xEE) {
    return _mm256_or_si256(d, s);
  } else if constexpr (Op::kCode == 0x88) {
    return _mm256_and_si256(d, s);
  } else {
    return _mm256_xor_si256(d, s);
  }
}

__attribute__((target("avx2"))) inline bool AllNeutral(__m256i s, __m256i neutral) {
  return _mm256_movemask_epi8(_mm256_cmpeq_epi32(s, neutral)) == -1;
}

// Eight pixels, unless all eight are the neutral value.
template <typename Op>
__attribute__((target("avx2"))) inline void MaskedStep(std::uint32_t* d, const std::uint32_t* s, __m256i neutral) {
  const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
  if (AllNeutral(p, neutral)) return;
  auto* at = reinterpret_cast<__m256i*>(d);
  _mm256_storeu_si256(at, Apply8<Op>(p, _mm256_loadu_si256(at)));
}

// A block the size of a unit (a picture drawn through its mask) is mostly
// the first touch of its destination rows, which lie a stride apart: all of
// them are asked for at once, with a little of each row to the right, where
// the next unit along the row goes, so that memory serves them together
// rather than one row after another. Its rows are short, so every step
// writes rather than branching on neutral pixels: pixels hold no high byte,
// so a neutral source pixel gives back the pixel as it was.
constexpr std::int32_t kSmallRowsUpTo = 64;
constexpr std::int32_t kSmallPixelsUpTo = 256;
constexpr std::int32_t kFetchAheadBytes = 320;
constexpr std::ptrdiff_t kNearBytes = 1024;

template <typename Op>
__attribute__((target("avx2"))) void SmallBlockWide(std::uint32_t* dest, std::ptrdiff_t destStride,
                                                    const std::uint32_t* source, std::ptrdiff_t sourceStride,
                                                    std::int32_t count, std::int32_t rows) {
  // A picture goes on through its mask by OR first: that step is the one
  // that meets the rows first, the AND after it finds them fetched. The
  // rows to the right are asked for only while blocks march along them:
  // for blocks drawn here and there they would be fetched for nothing.
  if constexpr (Op::kCode == 0xEE) {
    // Near the block before it (by address only, which may be another
    // bitmap's, or gone): within its height above or below, and a short way
    // to either side.
    thread_local std::uintptr_t lastBlock = 0;
    const auto here = reinterpret_cast<std::uintptr_t>(dest);
    const std::uintptr_t distance = here >= lastBlock ? here - lastBlock : lastBlock - here;
    const auto near = static_cast<std::uintptr_t>(rows * std::abs(destStride) * std::ptrdiff_t{sizeof(std::uint32_t)} +
                                                  kNearBytes);
    const bool marching = lastBlock != 0 && distance <= near;
    lastBlock = here;
    const std::int32_t bytes =
        count * static_cast<std::int32_t>(sizeof(std::uint32_t)) + (marching ? kFetchAheadBytes : 0);
    for (std::int32_t r = 0; r < rows; ++r) {
      // A prefetch never faults, so the bytes past the row's end need no check.
      const char* row = reinterpret_cast<const char*>(dest + r * destStride);
      for (std::int32_t b = 0; b < bytes; b += 64) _mm_prefetch(row + b, _MM_HINT_T0);
    }
  }
  const std::int32_t whole = count / 8 * 8;
  for (std::int32_t r = 0; r < rows; ++r) {
    std::uint32_t* d = dest + r * destStride;
    const std::uint32_t* s = source + r * sourceStride;
    // The last eight pixels are read before the other steps store theirs
    // (see MaskedBlockWide).
    auto* lastAt = reinterpret_cast<__m256i*>(d + count - 8);
    const __m256i lastSource = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + count - 8));
    const __m256i lastBefore = _mm256_loadu_si256(lastAt);
    for (std::int32_t i = 0; i < whole; i += 8) {
      auto* at = reinterpret_cast<__m256i*>(d + i);
      const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
      _mm256_storeu_si256(at, Apply8<Op>(p, _mm256_loadu_si256(at)));
    }
    if (whole != count) _mm256_storeu_si256(lastAt, Apply8<Op>(lastSource, lastBefore));
  }
}

// Eight pixels a step, for processors that have 256-bit vectors. A row whose
// width is not a multiple of eight ends with one more step over its last
// eight pixels, computed from the row as it was before the other steps
// stored theirs: the pixels both steps cover get the same value twice, and
// the last step's load never waits on a store it only partly overlaps.
template <typename Op>
__attribute__((target("avx2"))) void MaskedBlockWide(std::uint32_t* dest, std::ptrdiff_t destStride,
                                                     const std::uint32_t* source, std::ptrdiff_t sourceStride,
                                                     std::int32_t count, std::int32_t rows, std::uint32_t value) {
  const __m256i neutral = _mm256_set1_epi32(static_cast<int>(value));
  if (rows <= kSmallRowsUpTo && count <= kSmallPixelsUpTo) {
    SmallBlockWide<Op>(dest, destStride, source, sourceStride, count, rows);
    return;
  }
  const std::int32_t whole = count / 8 * 8;
  for (std::int32_t r = 0; r < rows; ++r) {
    std::uint32_t* d = dest + r * destStride;
    const std::uint32_t* s = source + r * sourceStride;
    if (whole == count) {
      for (std::int32_t i = 0; i < count; i += 8) MaskedStep<Op>(d + i, s + i, neutral);
      continue;
    }
    auto* lastAt = reinterpret_cast<__m256i*>(d + count - 8);
    const __m256i lastSource = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + count - 8));
    const __m256i lastBefore = _mm256_loadu_si256(lastAt);
    for (std::int32_t i = 0; i < whole; i += 8) MaskedStep<Op>(d + i, s + i, neutral);
    if (!AllNeutral(lastSource, neutral)) _mm256_storeu_si256(lastAt, Apply8<Op>(lastSource, lastBefore));
  }
}

#endif

template <typename Op>
void MaskedBlock(std::uint32_t* dest, std::ptrdiff_t destStride, const std::uint32_t* source,
                 std::ptrdiff_t sourceStride, std::int32_t count, std::int32_t rows, std::uint32_t neutral) {
#if defined(__x86_64__)
  if (count >= 8 && HasWideVectors()) {
    MaskedBlockWide<Op>(dest, destStride, source, sourceStride, count, rows, neutral);
    return;
  }
#endif
  for (std::int32_t r = 0; r < rows; ++r) {
    MaskedRow<Op>(dest + r * destStride, source + r * sourceStride, 0, count, neutral);
  }
}

template <typename Op>
void SourceBlock(std::uint32_t* dest, std::ptrdiff_t destStride, const std::uint32_t* source,
                 std::ptrdiff_t sourceStride, std::int32_t count, std::int32_t rows, Op op) {
  for (std::int32_t r = 0; r < rows; ++r) SourceSpan(dest + r * destStride, source + r * sourceStride, count, op);
}

template <typename Op>
void FillBlock(std::uint32_t* dest, std::ptrdiff_t destStride, std::int32_t count, std::int32_t rows, Op op) {
  for (std::int32_t r = 0; r < rows; ++r) {
    std::uint32_t* __restrict d = dest + r * destStride;
    for (std::int32_t i = 0; i < count; ++i) d[i] = op(d[i]);
  }
}

}  // namespace

void RopRows(std::uint8_t code, std::uint32_t* dest, std::ptrdiff_t destStride, const std::uint32_t* source,
             std::ptrdiff_t sourceStride, std::uint32_t pattern, std::int32_t count, std::int32_t rows) {
  if (count <= 0 || rows <= 0) return;
  switch (code) {
    case 0xCC:  // SRCCOPY
      for (std::int32_t r = 0; r < rows; ++r)
        std::memcpy(dest + r * destStride, source + r * sourceStride, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
      return;
    case 0xEE:  // SRCPAINT
      MaskedBlock<Or>(dest, destStride, source, sourceStride, count, rows, 0u);
      return;
    case 0x88:  // SRCAND
      MaskedBlock<And>(dest, destStride, source, sourceStride, count, rows, 0xFFFFFFu);
      return;
    case 0x66:  // SRCINVERT
      MaskedBlock<Xor>(dest, destStride, source, sourceStride, count, rows, 0u);
      return;
    case 0x33:  // NOTSRCCOPY
      SourceBlock(dest, destStride, source, sourceStride, count, rows,
                  [](std::uint32_t s, std::uint32_t) { return ~s & 0xFFFFFFu; });
      return;
    case 0xF0:  // PATCOPY
      FillBlock(dest, destStride, count, rows, [pattern](std::uint32_t) { return pattern; });
      return;
    case 0x00:  // BLACKNESS
      FillBlock(dest, destStride, count, rows, [](std::uint32_t) { return 0u; });
      return;
    case 0xFF:  // WHITENESS
      FillBlock(dest, destStride, count, rows, [](std::uint32_t) { return 0xFFFFFFu; });
      return;
    case 0x55:  // DSTINVERT
      FillBlock(dest, destStride, count, rows, [](std::uint32_t d) { return d ^ 0xFFFFFFu; });
      return;
    case 0xAA:  // the destination unchanged
      return;
    default:
      // Every other code: the operation as the sum of its minterms.
      Block(dest, destStride, source, sourceStride, pattern, count, rows,
            [code](std::uint32_t p, std::uint32_t s, std::uint32_t d) { return ApplyRop(code, p, s, d); });
  }
}

}  // namespace gdi::detail
