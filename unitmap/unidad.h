#pragma once
// The unit class: the data of one unit record as an object, drawn with the
// same routines as the control's units. The library carries it; no code
// creates it.
#include <array>
#include <cstdint>
#include <utility>

#include "platform/ole/bool.h"
#include "platform/ole/string.h"
#include "unitmap/datos_unidad.h"

namespace marvessa {

class Unidad {
 public:
  // The class declares no constructor, so that its first member may carry
  // the class's own name, as the record's field does.
  ole::String Unidad;
  ole::String TextoUnidad;
  std::int16_t nTop = 0;
  std::int16_t nLeft = 0;
  std::uint8_t nAncho = 0;
  std::uint8_t nAlto = 0;
  std::uint8_t Estado = 0;
  std::uint8_t nImagen = 0;
  std::uint8_t nImagenRotada = 0;
  std::int16_t nAngulo = 0;
  ole::Bool bMostrarNumero;
  ole::Bool bSeleccionada;
  ole::Bool bSeleccionFondo;

  // Piece Indice (0 to 3, else error 9): tile row I, column J, and the
  // unit's corner L, T relative to that tile.
  void AsignaValores(std::int16_t Indice, std::int16_t I, std::int16_t J, std::int16_t L, std::int16_t T);
  // Draws the unit into its tiles: pictures when bCrearUnidad, numbers when bPintar.
  void Crear(ole::Bool bCrearUnidad, ole::Bool bPintar);
  // The number of piece K; nothing when bMostrarNumero is false.
  void Pintar(std::int16_t K);
  void PintarZoom() {}
  // A new state, redrawn; the same state again only when bForzar.
  void CambiaEstado(std::uint8_t nEstado, ole::Bool bForzar);
  // A new state, not drawn.
  void CambiaSoloEstado(std::uint8_t nEstado) { Estado = nEstado; }

 private:
  DatosUnidad Registro() const;
  void CrearRotada(std::int16_t k);
  std::pair<float, float> PosicionTexto(std::int16_t k, const ole::String& texto, std::int16_t nTamañoNum) const;

  std::array<std::int16_t, 4> aTrozoI{};
  std::array<std::int16_t, 4> aTrozoJ{};
  std::array<std::int16_t, 4> aLeft{};
  std::array<std::int16_t, 4> aTop{};
};

}  // namespace marvessa
