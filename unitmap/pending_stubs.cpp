// Stand-ins for routines of the unit map still being written: each does
// nothing and returns the empty value. Delete a stand-in when its routine
// lands in its own file.
#include "unitmap/img_cementerio.h"

namespace marvessa {

// Unit tooltip.
void ImgCementerio::CrearToolTip(std::int32_t) {}
void ImgCementerio::LiberarToolTip() {}

// Monitor, printing and saving.
void ImgCementerio::AsignarEventosMonitor() {}

// Overlay of the paint: the monitor.
void ImgCementerio::PintarMonitor() {}

// Tooltip: nothing to release until the balloon exists.
void ImgCementerio::DescargarImagenes() {}

}  // namespace marvessa
