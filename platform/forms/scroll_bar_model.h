#pragma once
// The numbers of a scroll bar, apart from its window: the range rules and
// the geometry of arrows, track and thumb along the bar.
//
// Min is always at the left (top) end and Max at the right (bottom) end, so
// with Max below Min the value falls as the thumb moves right. Value must
// lie between Min and Max in either order; steps are 1 to 32767 (0 is
// refused like any value out of that range, error 380).
#include <cstdint>

namespace forms::scroll {

struct Range {
  std::int16_t min = 0;
  std::int16_t max = 32767;
  std::int16_t value = 0;
  std::int16_t smallChange = 1;
  std::int16_t largeChange = 1;
};

std::int16_t Low(const Range& r);   // the smaller of Min and Max
std::int16_t High(const Range& r);  // the larger
// The value pulled into [Low, High].
std::int16_t Clamp(const Range& r, std::int32_t value);
// Error 380 unless the value lies within the range.
void CheckValue(const Range& r, std::int16_t value);
// Error 380 unless 1 to 32767.
void CheckStep(std::int16_t step);
// The value `steps` units towards Max (negative: towards Min), clamped.
std::int16_t Stepped(const Range& r, std::int32_t steps);

enum class Part { None, ArrowToMin, PageToMin, Thumb, PageToMax, ArrowToMax };

// Positions along the bar, in pixels from its left (top) end.
struct Layout {
  std::int32_t length = 0;  // along the bar
  std::int32_t arrow = 0;   // size of each arrow box along the bar
  std::int32_t trackStart = 0, trackEnd = 0;
  std::int32_t thumbStart = 0, thumbLength = 0;  // thumbLength 0: no thumb
};

inline constexpr std::int32_t kMinThumb = 8;

// Arrows are square boxes as thick as the bar (halved when the bar is too
// short for two); the thumb's share of the track is LargeChange over the
// span plus LargeChange, at least kMinThumb, and it is left out when the
// track is shorter than that.
Layout LayOut(const Range& r, std::int32_t length, std::int32_t thickness);
Part HitTest(const Layout& layout, std::int32_t position);
// The value for a thumb whose start is at `thumbStart`.
std::int16_t ValueAtThumb(const Range& r, const Layout& layout, std::int32_t thumbStart);

}  // namespace forms::scroll
