#pragma once
// Pictures of the zoom buttons, all 25 x 25. The buttons show about the
// middle 16 pixels, so the figures keep to them.
#include "unitmap/design/raster.h"

namespace marvessa::design {

enum class ZoomSign { Plus, Minus };           // `OptZoomMas`, `OptZoomMenos`
enum class MarkBackdrop { ShadedBlue, Plain };  // the two pictures of each option

// A magnifying glass with the sign, on a shaded blue or a plain pale backdrop.
Image MarkZoomPicture(ZoomSign sign, MarkBackdrop backdrop);
// `OptZoom`(0): four white arrows pointing to the centre, on blue.
Image ZoomInPicture();
// `OptZoom`(1): "1:1" in white on blue.
Image ActualSizePicture();
// `OptZoom`(2): four white arrows pointing outwards from a dark square, on blue.
Image ZoomOutPicture();

}  // namespace marvessa::design
