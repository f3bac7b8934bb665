/*
 * Holds one unit's data and draws it by handing a fresh DatosUnidad copy to the shared routines,
 * so a changed field shows only at the next draw. AsignaValores must set all four pieces before
 * that: they start at tile 0, 0, and only a negative row or column marks a piece as unused.
 */
#include "unitmap/unidad.h"

#include "platform/ole/error.h"
#include "unitmap/unit_drawing.h"

namespace marvessa {

// A field added to DatosUnidad must be copied here too, or it is drawn with its default.
DatosUnidad Unidad::Registro() const {
  DatosUnidad u;
  u.Unidad = Unidad;
  u.TextoUnidad = TextoUnidad;
  u.nTop = nTop;
  u.nLeft = nLeft;
  u.nAncho = nAncho;
  u.nAlto = nAlto;
  u.Estado = Estado;
  u.nImagen = nImagen;
  u.nImagenRotada = nImagenRotada;
  u.nAngulo = nAngulo;
  u.bMostrarNumero = bMostrarNumero;
  u.bSeleccionada = bSeleccionada;
  u.bSeleccionFondo = bSeleccionFondo;
  u.aTrozoI = aTrozoI;
  u.aTrozoJ = aTrozoJ;
  u.aLeft = aLeft;
  u.aTop = aTop;
  return u;
}

void Unidad::AsignaValores(std::int16_t Indice, std::int16_t I, std::int16_t J, std::int16_t L, std::int16_t T) {
  if (Indice < 0 || Indice > 3) throw ole::RuntimeError(ole::err::SubscriptOutOfRange);
  const auto k = static_cast<std::size_t>(Indice);
  aTrozoI[k] = I;
  aTrozoJ[k] = J;
  aLeft[k] = L;
  aTop[k] = T;
}

void Unidad::Crear(ole::Bool bCrearUnidad, ole::Bool bPintar) {
  DibujarUnidad(Registro(), static_cast<bool>(bCrearUnidad), static_cast<bool>(bPintar));
}

void Unidad::Pintar(std::int16_t K) {
  // Tested here because DibujarNumero does not look at the flag; Crear draws the number
  // regardless.
  if (!bMostrarNumero) return;
  DibujarNumero(Registro(), K);
}

void Unidad::CambiaEstado(std::uint8_t nEstado, ole::Bool bForzar) {
  if (!bForzar && Estado == nEstado) return;
  // Set before Crear, which copies the fields to choose the picture.
  Estado = nEstado;
  Crear(ole::VbTrue, ole::VbTrue);
}

void Unidad::CrearRotada(std::int16_t k) { DibujarUnidadRotada(Registro(), k); }

std::pair<float, float> Unidad::PosicionTexto(std::int16_t k, const ole::String& texto,
                                              std::int16_t nTamañoNum) const {
  return PosicionNumero(Registro(), k, texto, nTamañoNum);
}

}  // namespace marvessa
