#pragma once
// Icons of the print, save, legend and monitor buttons, on button-face grey.
#include "unitmap/design/raster.h"

namespace marvessa::design {

Image PrinterIcon();         // `CmmImprimir`, 16 x 16
Image DiskIcon();            // `CmmGuardar`, 16 x 16
Image InfoBalloonIcon();     // `CmmLeyenda`, 16 x 16
Image MonitorIcon();         // `CmmMonitor`, 17 x 16

}  // namespace marvessa::design
