#pragma once
// The legend balloon (`ImgLeyenda`) and its mask (`ImgLeyendaMascara`). The
// view ORs the mask in and then ANDs the balloon, so the balloon is white
// outside and the mask is the same shape, outline included, white on black.
#include "unitmap/design/raster.h"

namespace marvessa::design {

inline constexpr int kLegendWidth = 255;
inline constexpr int kLegendHeight = 300;
inline constexpr Rgb kLegendFill = 0xFFFFE1;
// The tail's tip, at the bottom edge; the balloon is drawn 25 pixels left of
// the legend button, so the tip points into the button.
inline constexpr int kLegendTailX = 33;

// Pale yellow with a black outline, rounded corners and the tail at the lower left.
Image LegendBalloon();
Image LegendBalloonMask();

}  // namespace marvessa::design
