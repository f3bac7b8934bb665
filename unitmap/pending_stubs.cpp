// Stand-ins for routines of the unit map still being written: each does
// nothing and returns the empty value. Delete a stand-in when its routine
// lands in its own file.
#include "unitmap/img_cementerio.h"

namespace marvessa {

// Navigator frame step.
void ImgCementerio::EnviarMarcoZoom(bool) {}

// Pointer on the plan.
void ImgCementerio::AsignarEventosPlano() {}

// Buttons, scroll bars, keys and the legend.
void ImgCementerio::AsignarEventosBotones() {}
void ImgCementerio::OptZoomMas_MouseUp(std::int16_t&, std::int16_t&, float&, float&) {}
void ImgCementerio::OptZoomMenos_MouseUp(std::int16_t&, std::int16_t&, float&, float&) {}

// Monitor, printing and saving.
void ImgCementerio::AsignarEventosImpresion() {}

// Overlays of the paint: the legend balloon and the monitor.
void ImgCementerio::PintarLeyenda() {}

// Persistence.
void ImgCementerio::UserControl_InitProperties() {}
void ImgCementerio::UserControl_ReadProperties(ole::PropertyBag&) {}
void ImgCementerio::UserControl_WriteProperties(ole::PropertyBag&) {}

// Keys.
void ImgCementerio::UserControl_KeyDown(std::int16_t&, std::int16_t&) {}

}  // namespace marvessa
