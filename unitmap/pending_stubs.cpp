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

// Unit list.
ole::Bool ImgCementerio::MapeaExistencia(ole::String&, ole::String&, ole::String&, ole::String&, ole::String&,
                                         ole::String&, ole::String&, ole::String&, ole::String&) {
  return {};
}
ole::Bool ImgCementerio::Mapea() { return {}; }

// Unit states.
ole::Bool ImgCementerio::MapeaEstadosByte(ole::String&, ole::Bool) { return {}; }
ole::Bool ImgCementerio::MapeaEstadosFiltro(ole::Variant&) { return {}; }
std::int16_t ImgCementerio::PonEstados(ole::String&, std::uint8_t) { return 0; }
ole::Bool ImgCementerio::CambiaEstados(const ole::String&, const ole::String&) { return {}; }
std::int32_t ImgCementerio::GetIndice(const ole::String&) { return -1; }

// Scale and view position.
void ImgCementerio::AjustarEscala(double, float, float, ole::Bool) {}
void ImgCementerio::ColocarImagen(float, float) {}
void ImgCementerio::CentraPatio(const ole::String&) {}

// View painting.
void ImgCementerio::ImgPatio_Paint() {}

// Tooltip: nothing to release until the balloon exists.
void ImgCementerio::DescargarImagenes() {}

// Persistence.
void ImgCementerio::UserControl_InitProperties() {}
void ImgCementerio::UserControl_ReadProperties(ole::PropertyBag&) {}
void ImgCementerio::UserControl_WriteProperties(ole::PropertyBag&) {}

// Keys.
void ImgCementerio::UserControl_KeyDown(std::int16_t&, std::int16_t&) {}

}  // namespace marvessa
