#pragma once
// The picture and view tables that the library keeps once per thread:
// every unit map on a thread reads and writes the same copy.
#include <cstdint>

#include "platform/gdi/types.h"
#include "platform/ole/bool.h"
#include "platform/ole/object.h"
#include "platform/ole/string.h"
#include "unitmap/datos_unidad.h"
#include "unitmap/tabla.h"

namespace marvessa {

struct BasUnidad {
  Tabla2<DatosTrozo> aTrozos;  // (row, column)
  std::int16_t nTrozosI = -1;
  std::int16_t nTrozosJ = -1;

  Tabla2<gdi::HDC> aDCEstado;  // (type, state)
  Tabla<gdi::HDC> aDCMascara;
  Tabla<gdi::HDC> aDCFondo;
  Tabla<gdi::HDC> aDCMascaraInv;
  Tabla<DatosImagen> aInfoImagen;
  std::int16_t nMaxImagen = -1;
  std::int16_t nMaxEstado = -1;

  Tabla<DatosRotada> aRotadas;

  ole::String sRutaTpUnidad;
  float nAnchoImagen = 0;
  float nAltoImagen = 0;
  float nOrigenX = 0;
  float nOrigenY = 0;

  gdi::HDC hDCZoomImg = 0;
  float nAnchoZoom = 0;
  float nAltoZoom = 0;

  // The host-visible object of the unit map last shown in run mode.
  ole::ObjectPtr oControl;
  ole::Bool bCtrlPulsada;
};

// This thread's tables.
BasUnidad& Modulo();

// Releases a memory device context and the bitmap selected into it.
void LiberarDC(gdi::HDC& hDC);

// What a unit map's start does to the shared tables: one empty entry in
// each picture table, the bounds at -1, the rotated cache emptied; the
// device contexts they held are released.
void ReiniciarTablas();

}  // namespace marvessa
