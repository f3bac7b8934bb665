// Measuring and drawing runs. Every position is computed in 64 bits from the
// run's origin and clipped per pixel, so a run drawn partly outside a
// surface puts exactly the pixels inside it that a larger surface would get.
#include <algorithm>
#include <initializer_list>
#include <mutex>
#include <utility>

#include "platform/gdi/text/engine_lock.h"
#include "platform/gdi/text/font.h"
#include "platform/gdi/text/glyph_cache.h"
#include "platform/gdi/text/utf16.h"

namespace gdi::text {
namespace {

// Right and bottom are exclusive. The 64-bit edges let a run start near the 32-bit limits without
// overflow.
struct Box {
  std::int64_t left, top, right, bottom;
  bool Empty() const { return left >= right || top >= bottom; }
};

// Boxes that do not overlap give inverted edges, so callers test Empty() before using the result.
Box Intersect(const Box& a, const Box& b) {
  return Box{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
             std::min(a.bottom, b.bottom)};
}

// The loop has no increment because NextCodePoint moves i, by two units for a surrogate pair. The
// caller must hold the engine lock.
std::int64_t RunWidth(const Font& font, std::u16string_view text) {
  if (font.face == nullptr) return 0;
  std::int64_t width = 0;
  for (std::size_t i = 0; i < text.size();) width += GetGlyph(font, NextCodePoint(text, i)).advance;
  return width;
}

// Does no clipping: the box must be non-empty and lie within the surface.
void Fill(const SurfaceView& surface, const Box& box, std::uint32_t pixel) {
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

void DrawGlyph(const SurfaceView& surface, const Box& clip, const Glyph& glyph, std::int64_t originX,
               std::int64_t originY, std::uint32_t pixel) {
  const Box box = Intersect(clip, Box{originX, originY, originX + glyph.width, originY + glyph.rows});
  if (box.Empty()) return;
  for (std::int64_t y = box.top; y < box.bottom; ++y) {
    std::uint32_t* row = surface.row(static_cast<std::int32_t>(y));
    // Indexed from the glyph's own origin rather than the clipped box, so with originX at -3 the
    // pixel at x = 0 reads column 3.
    const std::uint8_t* coverage =
        glyph.coverage.data() + static_cast<std::size_t>(y - originY) * static_cast<std::size_t>(glyph.width);
    for (std::int64_t x = box.left; x < box.right; ++x) {
      const std::uint32_t alpha = coverage[x - originX];
      if (alpha == 0) continue;
      // Full coverage skips the blend, so monochrome glyphs, which hold just 0 and 255, are drawn
      // solid.
      row[x] = alpha == 255 ? pixel : Blend(row[x], pixel, alpha);
    }
  }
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
  // The whole background is filled before the first glyph. Filling cell by cell would erase the
  // parts of a glyph that reach into its neighbour's cell.
  if (options.opaque) {
    const Box cell{x, cellTop, x + RunWidth(font, text), cellBottom};
    const Box box = Intersect(clip, cell);
    if (!box.Empty()) Fill(surface, box, PixelFromColor(options.backColor));
  }

  const std::uint32_t pixel = PixelFromColor(options.textColor);
  const std::int64_t baseline = cellTop + font.metrics.ascent;
  std::int64_t pen = x;
  for (std::size_t i = 0; i < text.size();) {
    // The reference holds until the next GetGlyph call, so the glyph is drawn and its advance read
    // within this pass.
    const Glyph& glyph = GetGlyph(font, NextCodePoint(text, i));
    // Rows count downwards while glyph.top counts up from the baseline: with y 100 and ascent 13
    // the baseline is 113, and a glyph with top 10 starts at row 103.
    DrawGlyph(surface, clip, glyph, pen + glyph.left, baseline - glyph.top, pixel);
    pen += glyph.advance;
  }

  // By now pen marks the end of the run, so the lines span its full advance width; for empty text
  // it equals x and nothing is filled.
  for (const auto& [on, band] : {std::pair{font.underline, font.underlineBand},
                                 std::pair{font.strikeout, font.strikeoutBand}}) {
    if (!on) continue;
    const Box line = Intersect(clip, Box{x, cellTop + band.top, pen, cellTop + band.top + band.height});
    if (!line.Empty()) Fill(surface, line, pixel);
  }
}

}  // namespace gdi::text
