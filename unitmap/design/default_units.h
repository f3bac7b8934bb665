#pragma once
// The default unit pictures, 27 x 15, used for every unit type that brings no
// picture files of its own. Units are drawn by OR-ing the mask and then
// AND-ing the picture, so pictures are white outside the unit and the mask is
// the unit white on black; the inverse mask is the unit black on white. All
// five come from one ellipse, so the masks cover exactly what the pictures
// draw.
#include "unitmap/design/raster.h"

namespace marvessa::design {

inline constexpr int kDefaultUnitWidth = 27;
inline constexpr int kDefaultUnitHeight = 15;

Image DefaultUnitPicture();            // `ImgDefecto`: light blue, state 1
Image DefaultOtherStatePicture();      // `ImgDefectoE`: pale green, every other state
Image DefaultSelectionPicture();       // `ImgDefectoS`: salmon, selection background
Image DefaultUnitMask();               // `ImgDefectoMascara`
Image DefaultUnitInverseMask();        // `ImgDefectoMascaraInv`

}  // namespace marvessa::design
