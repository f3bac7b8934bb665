#pragma once
// The records of the unit map: one unit, one tile of the plan picture, one
// picture type, one cached set of rotated pictures and one state of it.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/ole/bool.h"
#include "platform/ole/string.h"
#include "unitmap/dc_propio.h"

namespace marvessa {

// One unit of the list, in list order in aUnidades.
struct DatosUnidad {
  ole::String Unidad;       // code exactly as cut from the list
  ole::String TextoUnidad;  // text, trimmed: the number drawn on the unit
  std::int16_t nTop = 0;    // plan Y of the top-left corner
  std::int16_t nLeft = 0;   // plan X of the top-left corner
  std::uint8_t nAncho = 0;
  std::uint8_t nAlto = 0;
  std::uint8_t Estado = 0;  // 0 to 9; 0 hides the unit from clicks and hovering
  std::uint8_t nImagen = 0;
  std::uint8_t nImagenRotada = 0;
  std::int16_t nAngulo = 0;
  ole::Bool bMostrarNumero;
  ole::Bool bSeleccionada;
  ole::Bool bSeleccionFondo;
  // Per piece (0 the tile of the top-left corner, 1 its right neighbour,
  // 2 the one below, 3 the diagonal one): tile row and column, and the
  // unit's corner relative to that tile. A negative row or column: unused.
  std::array<std::int16_t, 4> aTrozoI{};
  std::array<std::int16_t, 4> aTrozoJ{};
  std::array<std::int16_t, 4> aTop{};
  std::array<std::int16_t, 4> aLeft{};
};

// One tile of the plan picture.
struct DatosTrozo {
  DCPropio hDC;
  std::int16_t nAncho = 0;
  std::int16_t nAlto = 0;
  std::int16_t nLeft = 0;
  std::int16_t nTop = 0;
};

// One picture type, indexed by nImagen.
struct DatosImagen {
  ole::String sCodigo;  // the type index with two digits: the code in its file names
  std::int16_t nAncho = 0;
  std::int16_t nAlto = 0;
  std::int16_t nTamañoNum = 0;
  std::int16_t nColorNum = 0;  // 1 white numbers, else black
  ole::Bool bBoldNum;
  ole::String sFuente;  // kept, not used for drawing
  ole::String sTexto;   // legend text
};

struct DatosRotadaEstado {
  DCPropio hDC;         // turned state picture on a white canvas
  DCPropio hDCMascara;  // turned mask on a black canvas
};

// One cached set of rotated pictures, keyed by type, angle and size.
struct DatosRotada {
  std::int16_t nImagen = 0;
  std::int16_t nAngulo = 0;
  std::int16_t nAncho = 0;
  std::int16_t nAlto = 0;
  std::int16_t nAltoRotada = 0;  // side of the square canvas; 0 marks a free record
  std::int16_t nAnchoRotada = 0;
  std::vector<DatosRotadaEstado> aEstados;
  DCPropio hDCFondo;
};

// Published with the unit map; no member uses it.
enum TipoOpciones : std::int32_t { TO_Venta = 0, TO_Consulta = 1, TO_BloqueoPerm = 2, TO_BloqueoSesi = 3 };

}  // namespace marvessa
