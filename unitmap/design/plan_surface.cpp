/*
 * Paints one small rounded square through a shape, so its corners are hard-edged, without
 * blending.
 */
#include "unitmap/design/plan_surface.h"

namespace marvessa::design {

Image PlanSurfacePicture() {
  constexpr int kSide = 20;
  Shape square(kSide, kSide);
  square.AddRoundRect(0, 0, kSide, kSide, 5);
  return ShapePicture(square, kWhite, kPlanSurfaceBack);
}

}  // namespace marvessa::design
