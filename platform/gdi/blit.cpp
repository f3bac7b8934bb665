// Copies between device contexts: BitBlt, StretchBlt, PatBlt, AlphaBlend.
//
// A negative width or height mirrors: the rectangle then covers x + w + 1
// to x (the pixel at x included), so `StretchBlt(dc, x + w - 1, y, -w, h,
// ...)` mirrors into the same box as `StretchBlt(dc, x, y, w, h, ...)`.
// Mirroring the source and the destination together cancels out.
//
// Source pixels outside the source surface are never read: the destination
// pixels that would take them keep their value (see resample.h).
//
// Between kinds of surface: a monochrome source drawn on colour takes the
// destination's text colour for black and its background colour for white;
// a colour source drawn on monochrome gives white where it equals the
// source's background colour and black elsewhere.
#include <algorithm>
#include <limits>
#include <vector>

#include "platform/gdi/blit_support.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/raster_ops.h"
#include "platform/gdi/resample.h"

namespace gdi {
using namespace detail;

namespace {

struct Span {
  std::int64_t start = 0;
  std::int32_t size = 0;
  bool mirrored = false;
};

bool Normalize(std::int32_t position, std::int32_t size, Span& span) {
  if (size == std::numeric_limits<std::int32_t>::min()) return false;
  span.mirrored = size < 0;
  span.size = size < 0 ? -size : size;
  span.start = size < 0 ? std::int64_t{position} + size + 1 : position;
  return true;
}

class RopSink final : public RowSink {
 public:
  RopSink(const Canvas& dest, std::int64_t left, std::int64_t top, std::uint8_t code, std::uint32_t pattern)
      : dest_(dest), left_(left), top_(top), code_(code), pattern_(pattern) {}
  void Row(std::int32_t row, const std::uint32_t* pixels) override {
    if (quantize) {
      // Averaged pixels on a monochrome surface: back to black or white.
      thread_local std::vector<std::uint32_t> mono;
      mono.assign(pixels, pixels + width);
      for (auto& p : mono) p = MonochromePixel(p);
      pixels = mono.data();
    }
    RopRow(code_, Target(row), pixels, pattern_, width);
  }
  std::uint32_t* Direct(std::int32_t row) override {
    return code_ == RopCode(SRCCOPY) && !quantize ? Target(row) : nullptr;
  }
  std::uint32_t* Target(std::int32_t row) const {
    return dest_.surface.row(static_cast<std::int32_t>(top_ + row)) + (left_);
  }
  std::int32_t width = 0;
  bool quantize = false;

 private:
  const Canvas& dest_;
  std::int64_t left_, top_;  // surface position of the first drawn pixel of row 0
  std::uint8_t code_;
  std::uint32_t pattern_;
};

class BlendSink final : public RowSink {
 public:
  BlendSink(const Canvas& dest, std::int64_t left, std::int64_t top, std::uint32_t alpha)
      : dest_(dest), left_(left), top_(top), alpha_(alpha) {}
  void Row(std::int32_t row, const std::uint32_t* pixels) override {
    std::uint32_t* d = dest_.surface.row(static_cast<std::int32_t>(top_ + row)) + left_;
    for (std::int32_t i = 0; i < width; ++i) {
      const std::uint32_t blended = BlendPixel(pixels[i], d[i], alpha_);
      d[i] = dest_.monochrome ? MonochromePixel(blended) : blended;
    }
  }
  std::int32_t width = 0;

 private:
  const Canvas& dest_;
  std::int64_t left_, top_;
  std::uint32_t alpha_;
};

enum class Combine { Rop, Blend };

// Small copies into a large picture mostly wait for its rows to come from
// memory: ask for all of them before the source work starts.
void PrefetchRows(const Canvas& dest, std::int64_t left, std::int64_t top, std::int32_t width, std::int32_t height) {
  if (height > 64) return;
  for (std::int32_t row = 0; row < height; ++row) {
    const std::uint32_t* first = dest.surface.row(static_cast<std::int32_t>(top + row)) + left;
    __builtin_prefetch(first, 1);
    __builtin_prefetch(first + width - 1, 1);
  }
}

// One axis of a copy at the same size: the destination indices drawn,
// [begin, end), are those visible whose source pixel lies on the source
// surface; index i takes source pixel first + i, or first + size - 1 - i
// when reversed.
struct Run {
  std::int64_t begin = 0, end = 0;
  std::int64_t source = 0;  // the source pixel of index begin
  bool reversed = false;
};

Run SameSizeRun(std::int32_t size, std::int64_t first, bool reversed, std::int64_t visibleBegin,
                std::int64_t visibleEnd, std::int32_t lo, std::int32_t hi) {
  Run run;
  run.reversed = reversed;
  run.begin = std::max<std::int64_t>(visibleBegin, 0);
  run.end = std::min<std::int64_t>(visibleEnd, size);
  if (reversed) {
    run.begin = std::max(run.begin, first + size - hi);
    run.end = std::min(run.end, first + size - lo);
    run.source = first + size - 1 - run.begin;
  } else {
    run.begin = std::max(run.begin, lo - first);
    run.end = std::min(run.end, hi - first);
    run.source = first + run.begin;
  }
  return run;
}

// Rows straight from the source, or reversed into a scratch row: nothing
// to sample or combine.
template <typename Sink>
void CopyRows(const SurfaceView& pixels, const Run& x, const Run& y, Sink& sink) {
  const auto width = static_cast<std::int32_t>(x.end - x.begin);
  const auto height = static_cast<std::int32_t>(y.end - y.begin);
  thread_local std::vector<std::uint32_t> reversed;
  if (x.reversed) reversed.resize(static_cast<std::size_t>(width));
  for (std::int32_t r = 0; r < height; ++r) {
    const auto sourceRow = static_cast<std::int32_t>(y.reversed ? y.source - r : y.source + r);
    const std::uint32_t* line = pixels.row(sourceRow) + x.source;
    if (x.reversed) {
      std::reverse_copy(line - (width - 1), line + 1, reversed.begin());
      line = reversed.data();
    }
    sink.Row(r, line);
  }
}

bool SameSizeCopy(const Canvas& dest, const DeviceContext& destDc, const Canvas& source,
                  const DeviceContext& sourceDc, const Span& dx, const Span& dy, const Span& sx, const Span& sy,
                  Filter filter, Combine combine, std::uint32_t rop, std::uint32_t alpha) {
  const std::int64_t left = dx.start + dest.origin.x, top = dy.start + dest.origin.y;
  Run x = SameSizeRun(dx.size, sx.start + source.origin.x, dx.mirrored != sx.mirrored, dest.clip.left - left,
                      dest.clip.right - left, source.bounds.left, source.bounds.right);
  Run y = SameSizeRun(dy.size, sy.start + source.origin.y, dy.mirrored != sy.mirrored, dest.clip.top - top,
                      dest.clip.bottom - top, source.bounds.top, source.bounds.bottom);
  if (x.begin >= x.end || y.begin >= y.end) return true;
  const auto width = static_cast<std::int32_t>(x.end - x.begin);
  const auto height = static_cast<std::int32_t>(y.end - y.begin);

  SurfaceView pixels = source.surface;
  const Conversion conversion = ConversionBetween(sourceDc, source, destDc, dest);
  if (conversion.kind != Conversion::None || source.surface.pixels == dest.surface.pixels) {
    // A private, converted copy of just the pixels read.
    const std::int64_t x0 = x.reversed ? x.source - (width - 1) : x.source;
    const std::int64_t y0 = y.reversed ? y.source - (height - 1) : y.source;
    thread_local SourceCopy copy;
    pixels = copy.TakeRect(source.surface,
                           RECT{static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0),
                                static_cast<std::int32_t>(x0 + width), static_cast<std::int32_t>(y0 + height)},
                           conversion);
    x.source -= x0;
    y.source -= y0;
  }
  if (combine == Combine::Blend) {
    BlendSink sink(dest, left + x.begin, top + y.begin, alpha);
    sink.width = width;
    CopyRows(pixels, x, y, sink);
  } else {
    RopSink sink(dest, left + x.begin, top + y.begin, RopCode(rop), PatternPixel(destDc, dest));
    sink.width = width;
    sink.quantize = dest.monochrome && filter == Filter::Smooth;
    if (sink.quantize || x.reversed) {
      CopyRows(pixels, x, y, sink);
    } else {
      // The whole block in one call: the rows of a small picture are too
      // short to pay for a call each.
      const std::ptrdiff_t sourceStride = y.reversed ? -std::ptrdiff_t{pixels.stride} : pixels.stride;
      RopRows(RopCode(rop), sink.Target(0), dest.surface.stride,
              pixels.row(static_cast<std::int32_t>(y.source)) + x.source, sourceStride,
              PatternPixel(destDc, dest), width, height);
    }
  }
  return true;
}

bool StretchCopy(HDC destHandle, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                 HDC sourceHandle, std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth,
                 std::int32_t sourceHeight, Filter filter, Combine combine, std::uint32_t rop, std::uint32_t alpha) {
  const DeviceContext* destDc = FindDC(destHandle);
  const DeviceContext* sourceDc = FindDC(sourceHandle);
  Canvas dest, source;
  if (!destDc || !sourceDc || !MakeCanvas(*destDc, dest) || !MakeSourceCanvas(*sourceDc, source)) return false;
  Span dx, dy, sx, sy;
  if (!Normalize(x, width, dx) || !Normalize(y, height, dy) || !Normalize(sourceX, sourceWidth, sx) ||
      !Normalize(sourceY, sourceHeight, sy))
    return false;
  if (dx.size == 0 || dy.size == 0 || sx.size == 0 || sy.size == 0) return true;
  if (dx.size == sx.size && dy.size == sy.size)
    return SameSizeCopy(dest, *destDc, source, *sourceDc, dx, dy, sx, sy, filter, combine, rop, alpha);

  const std::int64_t left = dx.start + dest.origin.x, top = dy.start + dest.origin.y;
  thread_local Axis ax, ay;
  BuildAxis(ax, filter, dx.size, sx.start + source.origin.x, sx.size, dx.mirrored != sx.mirrored,
            dest.clip.left - left, dest.clip.right - left, source.bounds.left, source.bounds.right);
  BuildAxis(ay, filter, dy.size, sy.start + source.origin.y, sy.size, dy.mirrored != sy.mirrored,
            dest.clip.top - top, dest.clip.bottom - top, source.bounds.top, source.bounds.bottom);
  if (ax.size() <= 0 || ay.size() <= 0) return true;

  SurfaceView pixels = source.surface;
  thread_local SourceCopy copy;
  const Conversion conversion = ConversionBetween(*sourceDc, source, *destDc, dest);
  if (conversion.kind != Conversion::None || source.surface.pixels == dest.surface.pixels) {
    pixels = copy.Take(source.surface, ax, ay, conversion);
  }
  if (combine == Combine::Blend) {
    BlendSink sink(dest, left + ax.begin, top + ay.begin, alpha);
    sink.width = ax.size();
    Resample(pixels, ax, ay, filter, sink);
  } else {
    PrefetchRows(dest, left + ax.begin, top + ay.begin, ax.size(), ay.size());
    RopSink sink(dest, left + ax.begin, top + ay.begin, RopCode(rop), PatternPixel(*destDc, dest));
    sink.width = ax.size();
    sink.quantize = dest.monochrome && filter == Filter::Smooth;
    Resample(pixels, ax, ay, filter, sink);
  }
  return true;
}

bool PatternFill(HDC destHandle, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                 std::uint32_t rop) {
  const DeviceContext* dc = FindDC(destHandle);
  Canvas dest;
  if (!dc || !MakeCanvas(*dc, dest)) return false;
  Span sx, sy;
  if (!Normalize(x, width, sx) || !Normalize(y, height, sy)) return false;
  const RECT area = ClipSpan(dest, sx.start, sy.start, sx.size, sy.size);
  if (Empty(area)) return true;
  RopRows(RopCode(rop), dest.surface.row(area.top) + area.left, dest.surface.stride, nullptr, 0,
          PatternPixel(*dc, dest), area.right - area.left, area.bottom - area.top);
  return true;
}

}  // namespace

bool BitBlt(HDC dest, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, HDC source,
            std::int32_t sourceX, std::int32_t sourceY, std::uint32_t rop) {
  if (width < 0 || height < 0) return false;
  if (!RopUsesSource(RopCode(rop))) return PatternFill(dest, x, y, width, height, rop);
  return StretchCopy(dest, x, y, width, height, source, sourceX, sourceY, width, height, Filter::First,
                     Combine::Rop, rop, 0);
}

bool StretchBlt(HDC dest, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, HDC source,
                std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth, std::int32_t sourceHeight,
                std::uint32_t rop) {
  if (!RopUsesSource(RopCode(rop))) return PatternFill(dest, x, y, width, height, rop);
  const DeviceContext* dc = FindDC(dest);
  if (!dc) return false;
  return StretchCopy(dest, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight,
                     FilterForStretchMode(dc->stretchMode), Combine::Rop, rop, 0);
}

bool PatBlt(HDC dest, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::uint32_t rop) {
  if (RopUsesSource(RopCode(rop))) return false;
  return PatternFill(dest, x, y, width, height, rop);
}

// Constant alpha only; stretching picks source pixels as COLORONCOLOR does.
bool AlphaBlend(HDC dest, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, HDC source,
                std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth, std::int32_t sourceHeight,
                BLENDFUNCTION blend) {
  if (blend.BlendOp != AC_SRC_OVER || blend.AlphaFormat != 0) return false;
  if (width < 0 || height < 0 || sourceWidth < 0 || sourceHeight < 0) return false;
  return StretchCopy(dest, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, Filter::First,
                     Combine::Blend, 0, blend.SourceConstantAlpha);
}

}  // namespace gdi
