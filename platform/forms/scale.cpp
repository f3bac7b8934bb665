/*
 * Gives the size of each fixed scale mode in twips, and rounds computed pixel positions into 32
 * bits.
 */
#include "platform/forms/scale.h"

#include <cmath>
#include <limits>

#include "platform/ole/error.h"

namespace forms {

double TwipsPerUnit(std::int16_t scaleMode, bool vertical) {
  switch (scaleMode) {
    case vbTwips: return 1.0;
    case vbPoints: return 20.0;
    case vbPixels: return kTwipsPerPixel;
    // The one mode whose unit differs across and down.
    case vbCharacters: return vertical ? 240.0 : 120.0;
    case vbInches: return 1440.0;
    case vbMillimeters: return 1440.0 / 25.4;
    case vbCentimeters: return 1440.0 / 2.54;
    default: throw ole::RuntimeError(ole::err::InvalidPropertyValue);
  }
}

std::int32_t RoundPixels(double pixels) {
  if (std::isnan(pixels)) return 0;
  const double r = std::nearbyint(pixels);
  // The limits are tested before the cast, which is undefined for values out of range; infinities
  // end at the limits too.
  if (r <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (r >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(r);
}

}  // namespace forms
