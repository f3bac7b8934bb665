// Stand-ins for routines of the unit map still being written: each does
// nothing and returns the empty value. Delete a stand-in when its routine
// lands in its own file.
#include "unitmap/img_cementerio.h"

namespace marvessa {

// Plan and unit-type pictures.
ole::Bool ImgCementerio::CargarImagen(const ole::String&, const ole::String&, const ole::String&, float, float, float,
                                      float) {
  return {};
}
void ImgCementerio::ImagenesAsociadas(ole::Bool, std::int16_t, std::int16_t, ole::Bool, std::int32_t,
                                      const ole::String&, const ole::String&) {}
std::int32_t ImgCementerio::GetImagen() { return 0; }
ole::Bool ImgCementerio::CargarImagenOld(const ole::String&, const ole::String&, float, float, float, float) {
  return {};
}

// Rotated sets and unit drawing.
std::int32_t ImgCementerio::ObtenerImagenRotada(std::int16_t, std::int16_t, std::int16_t, std::int16_t) { return 0; }
void ImgCementerio::PintarUnidad(std::int32_t, bool, bool) {}

// Navigator frame step.
void ImgCementerio::EnviarMarcoZoom(bool) {}

// Overlays of the paint: the legend balloon and the monitor.
void ImgCementerio::PintarLeyenda() {}
void ImgCementerio::PintarMonitor() {}

// Tooltip: nothing to release until the balloon exists.
void ImgCementerio::DescargarImagenes() {}

// Persistence.
void ImgCementerio::UserControl_InitProperties() {}
void ImgCementerio::UserControl_ReadProperties(ole::PropertyBag&) {}
void ImgCementerio::UserControl_WriteProperties(ole::PropertyBag&) {}

// Keys.
void ImgCementerio::UserControl_KeyDown(std::int16_t&, std::int16_t&) {}

}  // namespace marvessa
