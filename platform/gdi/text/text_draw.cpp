// Measuring and drawing runs. Every position is computed in 64 bits from the
// run's origin and clipped per pixel, so a run drawn partly outside a
// surface puts exactly the pixels inside it that a larger surface would get.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <utility>

#include "platform/gdi/text/engine_lock.h"
#include "platform/gdi/text/font.h"
#include "platform/gdi/text/glyph_cache.h"
#include "platform/gdi/text/utf16.h"
#include "platform/gdi/wide_vectors.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace gdi::text {
namespace {

struct Box {
  std::int64_t left, top, right, bottom;
  bool Empty() const { return left >= right || top >= bottom; }
};

Box Intersect(const Box& a, const Box& b) {
  return Box{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
             std::min(a.bottom, b.bottom)};
}

std::int64_t RunWidth(const Font& font, std::u16string_view text) {
  if (font.face == nullptr) return 0;
  std::int64_t width = 0;
  for (std::size_t i = 0; i < text.size();) width += GetGlyph(font, NextCodePoint(text, i)).advance;
  return width;
}

void Fill(const SurfaceView& surface, const Box& box, std::uint32_t pixel) {
  for (std::int64_t y = box.top; y < box.bottom; ++y) {
    std::uint32_t* row = surface.row(static_cast<std::int32_t>(y));
    std::fill(row + box.left, row + box.right, pixel);
  }
}

// v / 255 rounded to nearest, for v in 0 .. 255 * 255.
std::uint32_t Div255(std::uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

std::uint32_t Blend(std::uint32_t dst, std::uint32_t src, std::uint32_t alpha) {
  const std::uint32_t inverse = 255 - alpha;
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t d = (dst >> shift) & 0xFF;
    const std::uint32_t s = (src >> shift) & 0xFF;
    out |= Div255(s * alpha + d * inverse) << shift;
  }
  return out;
}

void CoverRow(std::uint32_t* row, const std::uint8_t* coverage, std::int64_t count, std::uint32_t pixel) {
  for (std::int64_t x = 0; x < count; ++x) {
    const std::uint32_t alpha = coverage[x];
    if (alpha == 0) continue;
    row[x] = alpha == 255 ? pixel : Blend(row[x], pixel, alpha);
  }
}

// The rows of the glyph inside `box`.
struct GlyphRows {
  const Glyph& glyph;
  std::int64_t originX, originY;
  const std::uint8_t* Coverage(std::int64_t y, std::int64_t x) const {
    return glyph.coverage.data() + static_cast<std::size_t>(y - originY) * static_cast<std::size_t>(glyph.width) +
           static_cast<std::size_t>(x - originX);
  }
};

void DrawSmoothGlyph(const SurfaceView& surface, const Box& box, const GlyphRows& rows, std::uint32_t pixel) {
  for (std::int64_t y = box.top; y < box.bottom; ++y) {
    CoverRow(surface.row(static_cast<std::int32_t>(y)) + box.left, rows.Coverage(y, box.left),
             box.right - box.left, pixel);
  }
}

#if defined(__x86_64__)
// Eight coverage bytes from `at` on, as far as the glyph has them (the rest
// zero): near the glyph's end they are read from its last eight bytes and
// shifted into place.
std::uint64_t EightBytes(const std::uint8_t* at, const std::uint8_t* begin, const std::uint8_t* end) {
  const std::ptrdiff_t left = end - at;
  std::uint64_t bytes = 0;
  if (left >= 8) {
    std::memcpy(&bytes, at, sizeof bytes);
  } else if (end - begin >= 8) {
    std::memcpy(&bytes, end - 8, sizeof bytes);
    bytes >>= 8 * (8 - left);
  } else {
    for (std::ptrdiff_t k = left - 1; k >= 0; --k) bytes = bytes << 8 | at[k];
  }
  return bytes;
}

// A solid glyph (coverage 0 or 255 only), eight pixels a step: the coverage
// bytes, widened, are the mask of the pixels that take the text colour, so
// rows are written without reading them and without a branch per pixel.
// Bytes past a row belong to the next one and are masked off. The glyph's
// layout is read once, into locals the stores cannot touch.
__attribute__((target("avx2"))) void DrawSolidGlyph(const SurfaceView& surface, const Box& box,
                                                    const GlyphRows& rows, std::uint32_t pixel) {
  const __m256i text = _mm256_set1_epi32(static_cast<int>(pixel));
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const std::int64_t count = box.right - box.left;
  const std::uint8_t* const begin = rows.glyph.coverage.data();
  const std::uint8_t* const end = begin + rows.glyph.coverage.size();
  const auto glyphWidth = static_cast<std::ptrdiff_t>(rows.glyph.width);
  const std::ptrdiff_t stride = surface.stride;
  const std::uint8_t* coverage = rows.Coverage(box.top, box.left);
  std::uint32_t* row = surface.row(static_cast<std::int32_t>(box.top)) + box.left;
  for (std::int64_t y = box.top; y < box.bottom; ++y, row += stride, coverage += glyphWidth) {
    for (std::int64_t x = 0; x < count; x += 8) {
      const auto inRow = static_cast<int>(std::min<std::int64_t>(count - x, 8));
      const __m256i inside = _mm256_cmpgt_epi32(_mm256_set1_epi32(inRow), lanes);
      const auto bytes = static_cast<long long>(EightBytes(coverage + x, begin, end));
      const __m256i covered = _mm256_cvtepi8_epi32(_mm_cvtsi64_si128(bytes));
      _mm256_maskstore_epi32(reinterpret_cast<int*>(row + x), _mm256_and_si256(covered, inside), text);
    }
  }
}
#endif

void DrawGlyph(const SurfaceView& surface, const Box& clip, const Glyph& glyph, [[maybe_unused]] bool solid,
               std::int64_t originX, std::int64_t originY, std::uint32_t pixel) {
  const Box box = Intersect(clip, Box{originX, originY, originX + glyph.width, originY + glyph.rows});
  if (box.Empty()) return;
  const GlyphRows rows{glyph, originX, originY};
#if defined(__x86_64__)
  if (solid && detail::HasWideVectors()) {
    DrawSolidGlyph(surface, box, rows, pixel);
    return;
  }
#endif
  DrawSmoothGlyph(surface, box, rows, pixel);
}

}  // namespace

SIZE MeasureText(const Font& font, std::u16string_view text) {
  std::lock_guard lock(EngineMutex());
  const std::int64_t width = RunWidth(font, text);
  return SIZE{static_cast<std::int32_t>(std::min<std::int64_t>(width, INT32_MAX)), font.metrics.height};
}

void DrawText(const Font& font, std::u16string_view text, const SurfaceView& surface, std::int32_t x,
              std::int32_t y, const DrawOptions& options) {
  if (surface.pixels == nullptr || surface.width <= 0 || surface.height <= 0 || font.face == nullptr) return;
  const Box clip = Intersect(Box{0, 0, surface.width, surface.height},
                             Box{options.clip.left, options.clip.top, options.clip.right, options.clip.bottom});
  if (clip.Empty()) return;

  std::lock_guard lock(EngineMutex());
  const std::int64_t cellTop = y;
  const std::int64_t cellBottom = cellTop + font.metrics.height;
  if (options.opaque) {
    const Box cell{x, cellTop, x + RunWidth(font, text), cellBottom};
    const Box box = Intersect(clip, cell);
    if (!box.Empty()) Fill(surface, box, PixelFromColor(options.backColor));
  }

  const std::uint32_t pixel = PixelFromColor(options.textColor);
  const std::int64_t baseline = cellTop + font.metrics.ascent;
  std::int64_t pen = x;
  for (std::size_t i = 0; i < text.size();) {
    const Glyph& glyph = GetGlyph(font, NextCodePoint(text, i));
    DrawGlyph(surface, clip, glyph, font.monochrome, pen + glyph.left, baseline - glyph.top, pixel);
    pen += glyph.advance;
  }

  for (const auto& [on, band] : {std::pair{font.underline, font.underlineBand},
                                 std::pair{font.strikeout, font.strikeoutBand}}) {
    if (!on) continue;
    const Box line = Intersect(clip, Box{x, cellTop + band.top, pen, cellTop + band.top + band.height});
    if (!line.Empty()) Fill(surface, line, pixel);
  }
}

}  // namespace gdi::text
