#pragma once
// Where the units lie, for the hit test: a grid over the plan whose cells
// list, in list order, the units whose box may hold a point of the cell.
// The hit test then tries only those units, in the same order as the whole
// list, so it finds the same unit, and fails where the whole scan fails.
//
// It follows the unit array: built from it on first use, and again after
// the array has been replaced (its version changes).
#include <cstdint>
#include <span>
#include <vector>

#include "unitmap/datos_unidad.h"
#include "unitmap/tabla.h"

namespace marvessa {

class IndicePosiciones {
 public:
  // The indices, ascending, of the units the hit test has to try at the
  // plan point (X, Y): every unit that may be under the point, and every
  // unit whose test fails wherever the point lies. All the units when the
  // point is so far out that a test might fail on its own coordinates.
  std::span<const std::int32_t> Candidatas(const Tabla<DatosUnidad>& aUnidades, float X, float Y);

 private:
  void Construir(const Tabla<DatosUnidad>& aUnidades);
  bool PuntoSeguro(double X, double Y) const;

  std::uint64_t version_ = 0;
  std::int32_t nUnidades_ = 0;
  // Grid: cells of lado_ plan pixels from (x0_, y0_), columnas_ x filas_;
  // the units of cell c are unidades_[inicio_[c]] to unidades_[inicio_[c + 1]].
  double x0_ = 0, y0_ = 0;
  std::int32_t lado_ = 1, columnas_ = 0, filas_ = 0;
  std::vector<std::int32_t> inicio_;
  std::vector<std::int32_t> unidades_;
  // Units whose box runs past 16 bits: their test fails at any point.
  std::vector<std::int32_t> siempre_;
  // Centres of the turned units, whose point turned back must stay within
  // 16 bits: their extent, empty when there are none.
  bool hayGiradas_ = false;
  double giradasX0_ = 0, giradasX1_ = 0, giradasY0_ = 0, giradasY1_ = 0;
  std::vector<std::int32_t> resultado_;
};

}  // namespace marvessa
