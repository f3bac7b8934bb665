/*
 * Pure arithmetic between a scroll bar's range and its pixels, with no state of its own. LayOut
 * turns a Range into a Layout, HitTest finds the part under a position in it, and ValueAtThumb
 * maps a dragged thumb back to a value. The Layout passed to ValueAtThumb has to come from the
 * same Range, or the result is off.
 */
#include "platform/forms/scroll_bar_model.h"

#include <algorithm>
#include <cmath>

#include "platform/ole/error.h"

namespace forms::scroll {
namespace {

// Widened because -32768 to 32767 spans 65535, more than a signed 16-bit number holds.
std::int32_t Span(const Range& r) { return std::int32_t{High(r)} - Low(r); }
// Distance of the value from Min, 0 to Span.
std::int32_t Offset(const Range& r) { return std::abs(std::int32_t{r.value} - r.min); }

}  // namespace

std::int16_t Low(const Range& r) { return std::min(r.min, r.max); }
std::int16_t High(const Range& r) { return std::max(r.min, r.max); }

// Takes 32 bits so that a sum past 32767 is cut to the range before it is narrowed.
std::int16_t Clamp(const Range& r, std::int32_t value) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, Low(r), High(r)));
}

void CheckValue(const Range& r, std::int16_t value) {
  if (value < Low(r) || value > High(r)) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
}

void CheckStep(std::int16_t step) {
  if (step < 1) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
}

std::int16_t Stepped(const Range& r, std::int32_t steps) {
  const std::int32_t direction = r.max >= r.min ? 1 : -1;
  return Clamp(r, std::int32_t{r.value} + direction * steps);
}

Layout LayOut(const Range& r, std::int32_t length, std::int32_t thickness) {
  Layout l;
  l.length = std::max(length, 0);
  l.arrow = std::min(std::max(thickness, 0), l.length / 2);
  l.trackStart = l.arrow;
  l.trackEnd = l.length - l.arrow;
  const std::int32_t track = l.trackEnd - l.trackStart;
  if (track < kMinThumb) return l;
  // With 0 to 100 at 50, LargeChange 10, length 200 and thickness 16, the track is 168, the thumb
  // 15 and the travel 153, so the thumb starts at 16 + 77 = 93.
  const double share = static_cast<double>(r.largeChange) / (Span(r) + r.largeChange);
  l.thumbLength = std::clamp(static_cast<std::int32_t>(std::lround(track * share)), kMinThumb, track);
  const std::int32_t travel = track - l.thumbLength;
  l.thumbStart = l.trackStart + (Span(r) == 0 ? 0
                                              : static_cast<std::int32_t>(std::lround(
                                                    static_cast<double>(travel) * Offset(r) / Span(r))));
  return l;
}

Part HitTest(const Layout& l, std::int32_t p) {
  if (p < 0 || p >= l.length) return Part::None;
  if (p < l.trackStart) return Part::ArrowToMin;
  if (p >= l.trackEnd) return Part::ArrowToMax;
  if (l.thumbLength == 0) return Part::None;
  if (p < l.thumbStart) return Part::PageToMin;
  if (p >= l.thumbStart + l.thumbLength) return Part::PageToMax;
  return Part::Thumb;
}

std::int16_t ValueAtThumb(const Range& r, const Layout& l, std::int32_t thumbStart) {
  const std::int32_t travel = l.trackEnd - l.trackStart - l.thumbLength;
  // No room to move: the value stays, and the division by travel below is avoided.
  if (travel <= 0) return r.value;
  const std::int32_t moved = std::clamp(thumbStart - l.trackStart, 0, travel);
  const std::int32_t offset = static_cast<std::int32_t>(std::lround(static_cast<double>(moved) * Span(r) / travel));
  const std::int32_t direction = r.max >= r.min ? 1 : -1;
  return Clamp(r, std::int32_t{r.min} + direction * offset);
}

}  // namespace forms::scroll
