#pragma once
// The design picture of the plan surface `ImgPatio`.
#include "unitmap/design/raster.h"

namespace marvessa::design {

// The plan surface's background colour &H00808000 (a BGR value) as 0x00RRGGBB.
inline constexpr Rgb kPlanSurfaceBack = 0x008080;

// 20 x 20: a white square with rounded corners on the background colour.
Image PlanSurfacePicture();

}  // namespace marvessa::design
