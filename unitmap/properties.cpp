// Property accessors: each setter stores its value, then records the
// change for persistence under the property's own name. A value the place
// refuses fails before anything is recorded.
#include "unitmap/img_cementerio.h"

namespace marvessa {

std::int16_t ImgCementerio::PasoCortoV() const { return ScrollVer.SmallChange(); }
void ImgCementerio::SetPasoCortoV(std::int16_t value) {
  ScrollVer.SetSmallChange(value);
  PropertyChanged("PasoCortoV");
}

std::int16_t ImgCementerio::PasoCortoH() const { return ScrollHor.SmallChange(); }
void ImgCementerio::SetPasoCortoH(std::int16_t value) {
  ScrollHor.SetSmallChange(value);
  PropertyChanged("PasoCortoH");
}

std::int16_t ImgCementerio::PasoLargoV() const { return ScrollVer.LargeChange(); }
void ImgCementerio::SetPasoLargoV(std::int16_t value) {
  ScrollVer.SetLargeChange(value);
  PropertyChanged("PasoLargoV");
}

std::int16_t ImgCementerio::PasoLargoH() const { return ScrollHor.LargeChange(); }
void ImgCementerio::SetPasoLargoH(std::int16_t value) {
  ScrollHor.SetLargeChange(value);
  PropertyChanged("PasoLargoH");
}

void ImgCementerio::SetbAcumular(ole::Bool value) {
  bAcumular = value;
  PropertyChanged("bAcumular");
}

// Only stored: the scale takes effect at the next painting.
void ImgCementerio::SetEscala(double value) {
  Escala = value;
  PropertyChanged("Escala");
}

void ImgCementerio::SetbCrearUnidad(ole::Bool value) {
  bCrearUnidad = value;
  PropertyChanged("bCrearUnidad");
}

void ImgCementerio::SetbMapeado(ole::Bool value) {
  bMapeado = value;
  PropertyChanged("bMapeado");
}

// The plan surface's device context; reading records nothing.
std::int32_t ImgCementerio::hdc() { return static_cast<std::int32_t>(ImgPatio.hDC()); }

}  // namespace marvessa
