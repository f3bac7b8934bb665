// Measuring and drawing runs. Every position is computed in 64 bits from the
// run's origin and clipped per pixel, so a run drawn partly outside a
// surface puts exactly the pixels inside it that a larger surface would get.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/gdi/text/engine_lock.h"
#include "platform/gdi/text/font.h"
#include "platform/gdi/text/glyph_cache.h"
#include "platform/gdi/text/glyph_draw.h"
#include "platform/gdi/text/utf16.h"
#include "platform/gdi/wide_vectors.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace gdi::text {
namespace {

PixelBox Intersect(const PixelBox& a, const PixelBox& b) {
  return PixelBox{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom)};
}

std::int64_t RunWidth(const Font& font, std::u16string_view text) {
  if (font.face == nullptr) return 0;
  const FontGlyphs glyphs(font);
  std::int64_t width = 0;
  for (std::size_t i = 0; i < text.size();) width += glyphs[NextCodePoint(text, i)].advance;
  return width;
}

void Fill(const SurfaceView& surface, const PixelBox& box, std::uint32_t pixel) {
  for (std::int64_t y = box.top; y < box.bottom; ++y) {
    std::uint32_t* row = surface.row(static_cast<std::int32_t>(y));
    std::fill(row + box.left, row + box.right, pixel);
  }
}

// v / 255 rounded to nearest, for v in 0 .. 255 * 255.
std::uint32_t Div255(std::uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

// Mixes each 8-bit channel separately and leaves the high byte 0. The weights add up to 255, which
// keeps the sum in Div255's range: 200 under black at alpha 128 gives 200 * 127 / 255, or 100.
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

// The part of a glyph inside `box`, its top-left pixel at (originX, originY).
void DrawSmoothGlyph(const SurfaceView& surface, const PixelBox& box, const Glyph& glyph, std::int64_t originX,
                     std::int64_t originY, std::uint32_t pixel) {
  const auto width = static_cast<std::size_t>(glyph.width);
  const std::uint8_t* coverage = glyph.coverage.data() + static_cast<std::size_t>(box.top - originY) * width +
                                 static_cast<std::size_t>(box.left - originX);
  for (std::int64_t y = box.top; y < box.bottom; ++y, coverage += width) {
    CoverRow(surface.row(static_cast<std::int32_t>(y)) + box.left, coverage, box.right - box.left, pixel);
  }
}

// The pixels a glyph with its top-left pixel at (x, y) would cover.
PixelBox GlyphBox(const Glyph& glyph, std::int64_t x, std::int64_t y) {
  return PixelBox{x, y, x + glyph.width, y + glyph.rows};
}

// The glyph with its top-left pixel at (x, y), inside `clip`, blended by coverage.
void DrawGlyphPerPixel(const SurfaceView& surface, const PixelBox& clip, const Glyph& glyph, std::int64_t x,
                       std::int64_t y, std::uint32_t pixel) {
  const PixelBox box = Intersect(clip, GlyphBox(glyph, x, y));
  if (!box.Empty()) DrawSmoothGlyph(surface, box, glyph, x, y, pixel);
}

// A run's glyphs from the pen on, inside the clip; DrawText's part that
// depends on the path. Returns the pen after the run.
struct Run {
  const FontGlyphs& glyphs;
  std::u16string_view text;
  const SurfaceView& surface;
  PixelBox clip;
  std::int64_t pen, baseline;
  std::uint32_t pixel;
};

std::int64_t DrawRunPerPixel(const Run& run) {
  std::int64_t pen = run.pen;
  for (std::size_t i = 0; i < run.text.size();) {
    const Glyph& glyph = run.glyphs[NextCodePoint(run.text, i)];
    DrawGlyphPerPixel(run.surface, run.clip, glyph, pen + glyph.left, run.baseline - glyph.top, run.pixel);
    pen += glyph.advance;
  }
  return pen;
}

#if defined(__x86_64__)
// The solid path walks the mask of a glyph the clip cuts eight columns a
// step. The steps start at the box's left column, so on every row and step the bits come
// from the sixteen read at the step's byte, shifted by the same amount; in
// the last step of a row those past the box are masked off (they may belong
// to the next row). Rows are written without reading them and without a
// branch per pixel.
struct MaskWalk {
  const std::uint8_t* bits;   // the byte of the box's top-left pixel in the mask
  std::ptrdiff_t maskStride;
  unsigned shift;             // of that pixel in its byte
  std::int64_t count;         // columns in the box
  std::uint32_t last;         // the last step's columns, one bit each
  std::uint32_t* row;         // the box's top-left pixel
  std::ptrdiff_t stride;

  MaskWalk(const SurfaceView& surface, const PixelBox& box, const Glyph& glyph, std::int64_t originX,
           std::int64_t originY)
      : bits(glyph.mask.data() + (box.top - originY) * glyph.maskStride + ((box.left - originX) >> 3)),
        maskStride(glyph.maskStride),
        shift(static_cast<unsigned>(box.left - originX) & 7),
        count(box.right - box.left),
        last(0xFFu >> (7 - ((count - 1) & 7))),
        row(surface.row(static_cast<std::int32_t>(box.top)) + box.left),
        stride(surface.stride) {}

  // The step at column x of the box (a multiple of 8) on the current row:
  // its pixels in the low eight bits, the higher bits unspecified.
  std::uint32_t Step(std::int64_t x) const {
    std::uint16_t sixteen;
    std::memcpy(&sixteen, bits + (x >> 3), sizeof sixteen);
    return static_cast<std::uint32_t>(sixteen) >> shift;
  }
  void Next() {
    bits += maskStride;
    row += stride;
  }
};

// The eight pixels from `at` on whose bits (the low eight of `eight`) are
// set take the colour `text`; `lanes` holds 1, 2, 4 ... 128.
__attribute__((target("avx2"))) inline void StoreEight(std::uint32_t* at, std::uint32_t eight, __m256i lanes,
                                                       __m256i text) {
  const __m256i bits = _mm256_and_si256(_mm256_set1_epi32(static_cast<int>(eight)), lanes);
  _mm256_maskstore_epi32(reinterpret_cast<int*>(at), _mm256_cmpeq_epi32(bits, lanes), text);
}

// The part of a glyph with a mask inside the non-empty `box`.
__attribute__((target("avx2"))) inline void DrawClippedGlyphAvx2(const SurfaceView& surface, const PixelBox& box,
                                                                 const Glyph& glyph, std::int64_t originX,
                                                                 std::int64_t originY, __m256i lanes,
                                                                 __m256i text) {
  MaskWalk walk(surface, box, glyph, originX, originY);
  std::int64_t rows = box.bottom - box.top;
  if (walk.count <= 8) {  // one step a row: the narrow glyphs of small fonts
    do {
      StoreEight(walk.row, walk.Step(0) & walk.last, lanes, text);
      walk.Next();
    } while (--rows > 0);
    return;
  }
  do {
    std::int64_t x = 0;
    for (; x < walk.count - 8; x += 8) StoreEight(walk.row + x, walk.Step(x), lanes, text);
    StoreEight(walk.row + x, walk.Step(x) & walk.last, lanes, text);
    walk.Next();
  } while (--rows > 0);
}

// A whole glyph with a mask, its top-left pixel at `row`: every step is a
// byte of the mask as it is, the bits past the glyph's width zero.
__attribute__((target("avx2"))) inline void DrawWholeGlyphAvx2(std::uint32_t* row, std::ptrdiff_t stride,
                                                               const Glyph& glyph, __m256i lanes, __m256i text) {
  const std::uint8_t* bits = glyph.mask.data();
  std::int32_t rows = glyph.rows;
  if (glyph.maskStride == 1) {
    do {
      StoreEight(row, *bits++, lanes, text);
      row += stride;
    } while (--rows > 0);
    return;
  }
  const std::ptrdiff_t steps = glyph.maskStride;
  do {
    for (std::ptrdiff_t k = 0; k < steps; ++k) StoreEight(row + 8 * k, bits[k], lanes, text);
    bits += steps;
    row += stride;
  } while (--rows > 0);
}

// Without a mask, a glyph is drawn per pixel; no glyph of a monochrome font
// lacks one unless it has no pixels.
[[gnu::cold, gnu::noinline]] void DrawGlyphWithoutMask(const SurfaceView& surface, const PixelBox& clip,
                                                       const Glyph& glyph, std::int64_t x, std::int64_t y,
                                                       std::uint32_t pixel) {
  DrawGlyphPerPixel(surface, clip, glyph, x, y, pixel);
}

// The glyph with its top-left pixel at (x, y), inside `clip`; most lie
// wholly inside it.
__attribute__((target("avx2"))) inline void DrawSolidGlyphAvx2(const SurfaceView& surface, const PixelBox& clip,
                                                               const Glyph& glyph, std::int64_t x, std::int64_t y,
                                                               std::uint32_t pixel, __m256i lanes, __m256i text) {
  if (glyph.mask.empty()) return DrawGlyphWithoutMask(surface, clip, glyph, x, y, pixel);
  if (x >= clip.left && y >= clip.top && x + glyph.width <= clip.right && y + glyph.rows <= clip.bottom) {
    return DrawWholeGlyphAvx2(surface.row(static_cast<std::int32_t>(y)) + x, surface.stride, glyph, lanes, text);
  }
  const PixelBox box = Intersect(clip, GlyphBox(glyph, x, y));
  if (!box.Empty()) DrawClippedGlyphAvx2(surface, box, glyph, x, y, lanes, text);
}

__attribute__((target("avx2"))) std::int64_t DrawRunAvx2(const Run& run) {
  const __m256i text = _mm256_set1_epi32(static_cast<int>(run.pixel));
  const __m256i lanes = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
  std::int64_t pen = run.pen;
  for (std::size_t i = 0; i < run.text.size();) {
    const Glyph& glyph = run.glyphs[NextCodePoint(run.text, i)];
    DrawSolidGlyphAvx2(run.surface, run.clip, glyph, pen + glyph.left, run.baseline - glyph.top, run.pixel, lanes,
                       text);
    pen += glyph.advance;
  }
  return pen;
}

__attribute__((target("avx2"))) void DrawOneAvx2(const SurfaceView& surface, const PixelBox& clip, const Glyph& glyph,
                                                 std::int64_t x, std::int64_t y, std::uint32_t pixel) {
  DrawSolidGlyphAvx2(surface, clip, glyph, x, y, pixel, _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128),
                     _mm256_set1_epi32(static_cast<int>(pixel)));
}
#endif

std::int64_t DrawRun(GlyphPath path, const Run& run) {
#if defined(__x86_64__)
  if (path == GlyphPath::kAvx2) return DrawRunAvx2(run);
#endif
  return DrawRunPerPixel(run);
}

GlyphPath& SolidPathSetting() {
  static GlyphPath path = HasGlyphPath(GlyphPath::kAvx2) ? GlyphPath::kAvx2 : GlyphPath::kPerPixel;
  return path;
}

}  // namespace

bool HasGlyphPath(GlyphPath path) {
  switch (path) {
    case GlyphPath::kPerPixel:
      return true;
#if defined(__x86_64__)
    case GlyphPath::kAvx2:
      return gdi::detail::HasWideVectors();
#endif
    default:
      return false;
  }
}

void DrawGlyph(GlyphPath path, const SurfaceView& surface, const PixelBox& clip, const Glyph& glyph,
               std::int64_t x, std::int64_t y, std::uint32_t pixel) {
#if defined(__x86_64__)
  if (path == GlyphPath::kAvx2 && HasGlyphPath(path)) return DrawOneAvx2(surface, clip, glyph, x, y, pixel);
#endif
  DrawGlyphPerPixel(surface, clip, glyph, x, y, pixel);
}

GlyphPath SolidGlyphPath() {
  std::lock_guard lock(EngineMutex());
  return SolidPathSetting();
}

void SetSolidGlyphPath(GlyphPath path) {
  std::lock_guard lock(EngineMutex());
  SolidPathSetting() = HasGlyphPath(path) ? path : GlyphPath::kPerPixel;
}

SIZE MeasureText(const Font& font, std::u16string_view text) {
  std::lock_guard lock(EngineMutex());
  const std::int64_t width = RunWidth(font, text);
  return SIZE{static_cast<std::int32_t>(std::min<std::int64_t>(width, INT32_MAX)), font.metrics.height};
}

void DrawText(const Font& font, std::u16string_view text, const SurfaceView& surface, std::int32_t x,
              std::int32_t y, const DrawOptions& options) {
  if (surface.pixels == nullptr || surface.width <= 0 || surface.height <= 0 || font.face == nullptr) return;
  const RECT& wanted = options.clip;
  const PixelBox clip = Intersect(PixelBox{0, 0, surface.width, surface.height},
                                  PixelBox{wanted.left, wanted.top, wanted.right, wanted.bottom});
  if (clip.Empty()) return;

  std::lock_guard lock(EngineMutex());
  const std::int64_t cellTop = y;
  const std::int64_t cellBottom = cellTop + font.metrics.height;
  if (options.opaque) {
    const PixelBox cell{x, cellTop, x + RunWidth(font, text), cellBottom};
    const PixelBox box = Intersect(clip, cell);
    if (!box.Empty()) Fill(surface, box, PixelFromColor(options.backColor));
  }

  const std::uint32_t pixel = PixelFromColor(options.textColor);
  const std::int64_t baseline = cellTop + font.metrics.ascent;
  const GlyphPath path = font.monochrome ? SolidPathSetting() : GlyphPath::kPerPixel;
  const FontGlyphs glyphs(font);
  const std::int64_t pen = DrawRun(path, Run{glyphs, text, surface, clip, x, baseline, pixel});

  const auto line = [&](const Band& band) {
    const PixelBox box = Intersect(clip, PixelBox{x, cellTop + band.top, pen, cellTop + band.top + band.height});
    if (!box.Empty()) Fill(surface, box, pixel);
  };
  if (font.underline) line(font.underlineBand);
  if (font.strikeout) line(font.strikeoutBand);
}

}  // namespace gdi::text
