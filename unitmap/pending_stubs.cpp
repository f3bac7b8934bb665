// Stand-ins for routines of the unit map still being written: each does
// nothing and returns the empty value. Delete a stand-in when its routine
// lands in its own file.
#include "unitmap/img_cementerio.h"

namespace marvessa {

// Navigator frame step.
void ImgCementerio::EnviarMarcoZoom(bool) {}

// Buttons, scroll bars, keys and the legend.
void ImgCementerio::AsignarEventosBotones() {}
void ImgCementerio::OptZoomMas_MouseUp(std::int16_t&, std::int16_t&, float&, float&) {}
void ImgCementerio::OptZoomMenos_MouseUp(std::int16_t&, std::int16_t&, float&, float&) {}

// Unit tooltip.
void ImgCementerio::CrearToolTip(std::int32_t) {}
void ImgCementerio::LiberarToolTip() {}

// Monitor, printing and saving.
void ImgCementerio::AsignarEventosMonitor() {}

// Overlays of the paint: the legend balloon and the monitor.
void ImgCementerio::PintarLeyenda() {}
void ImgCementerio::PintarMonitor() {}

// Tooltip: nothing to release until the balloon exists.
void ImgCementerio::DescargarImagenes() {}

// Keys.
void ImgCementerio::UserControl_KeyDown(std::int16_t&, std::int16_t&) {}

}  // namespace marvessa
