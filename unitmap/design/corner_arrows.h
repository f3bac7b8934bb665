#pragma once
// Pictures of the four corner scroll buttons (`EsquinaSI`, `EsquinaSD`,
// `EsquinaII`, `EsquinaID`): a blue arrowhead pointing into the corner.
#include "unitmap/design/raster.h"

namespace marvessa::design {

enum class Corner { UpLeft, UpRight, DownLeft, DownRight };

// 25 x 25, the arrowhead on button-face grey.
Image CornerArrowPicture(Corner corner);

}  // namespace marvessa::design
