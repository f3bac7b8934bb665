#pragma once
// The picture and view tables that the library keeps once per thread:
// every unit map on a thread reads and writes the same copy.
#include <cstdint>

#include "platform/ole/bool.h"
#include "platform/ole/object.h"
#include "platform/ole/string.h"
#include "unitmap/datos_unidad.h"
#include "unitmap/dc_propio.h"
#include "unitmap/tabla.h"

namespace marvessa {

struct BasUnidad {
  Tabla2<DatosTrozo> aTrozos;  // (row, column)
  std::int16_t nTrozosI = -1;
  std::int16_t nTrozosJ = -1;

  Tabla2<DCPropio> aDCEstado;  // (type, state)
  Tabla<DCPropio> aDCMascara;
  Tabla<DCPropio> aDCFondo;
  Tabla<DCPropio> aDCMascaraInv;
  Tabla<DatosImagen> aInfoImagen;
  std::int16_t nMaxImagen = -1;
  std::int16_t nMaxEstado = -1;

  Tabla<DatosRotada> aRotadas;

  ole::String sRutaTpUnidad;
  float nAnchoImagen = 0;
  float nAltoImagen = 0;
  float nOrigenX = 0;
  float nOrigenY = 0;

  DCPropio hDCZoomImg;  // the navigator picture of the last AsignaZoom
  float nAnchoZoom = 0;
  float nAltoZoom = 0;

  // The host-visible object of the unit map last shown in run mode.
  ole::ObjectPtr oControl;
  ole::Bool bCtrlPulsada;
};

// This thread's tables.
BasUnidad& Modulo();

// What a unit map's start does to the shared tables: one empty entry in
// each picture table, the bounds at -1, the rotated cache emptied; the
// device contexts they held go with the entries.
void ReiniciarTablas();

}  // namespace marvessa
