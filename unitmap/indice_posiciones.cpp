#include "unitmap/indice_posiciones.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ole/convert.h"

namespace marvessa {

namespace {

// Far enough inside the 16-bit range that rounding a coordinate, or a
// point turned about a centre, cannot leave it.
constexpr double kLimite = 32000;
constexpr double kMaximo16 = 32766;

// What the test of one unit looks at, in plan pixels.
struct Caja {
  bool siempre = false;  // the test fails at any point
  bool girada = false;
  double cx = 0, cy = 0;  // centre the point is turned about
  double izquierda = 0, arriba = 0, derecha = 0, abajo = 0;  // no point outside is under the unit
};

Caja CajaDe(const DatosUnidad& u) {
  Caja c;
  const std::int32_t derecha = std::int32_t{u.nLeft} + u.nAncho;
  const std::int32_t abajo = std::int32_t{u.nTop} + u.nAlto;
  if (derecha > std::numeric_limits<std::int16_t>::max() || abajo > std::numeric_limits<std::int16_t>::max()) {
    c.siempre = true;
    return c;
  }
  if (u.nAngulo != 0) {
    // The turned point is as far from the centre as the point itself; on
    // the unit it lies within half a pixel of the box, whose middle is
    // within half a pixel of the rounded centre.
    c.girada = true;
    c.cx = ole::RoundHalfEven(u.nAncho / 2.0 + u.nLeft);
    c.cy = ole::RoundHalfEven(u.nAlto / 2.0 + u.nTop);
    const double radio = std::hypot(u.nAncho / 2.0 + 1, u.nAlto / 2.0 + 1) + 1;
    c.izquierda = c.cx - radio;
    c.derecha = c.cx + radio;
    c.arriba = c.cy - radio;
    c.abajo = c.cy + radio;
  } else {
    // The point is rounded to the nearest pixel before the box test.
    c.izquierda = u.nLeft - 1.0;
    c.derecha = derecha + 1.0;
    c.arriba = u.nTop - 1.0;
    c.abajo = abajo + 1.0;
  }
  return c;
}

}  // namespace

void IndicePosiciones::Construir(const Tabla<DatosUnidad>& aUnidades) {
  version_ = aUnidades.Version();
  nUnidades_ = aUnidades.UBound() + 1;
  siempre_.clear();
  hayGiradas_ = false;
  std::vector<Caja> cajas;
  cajas.reserve(static_cast<std::size_t>(nUnidades_));
  double x0 = std::numeric_limits<double>::max(), y0 = x0;
  double x1 = std::numeric_limits<double>::lowest(), y1 = x1;
  for (std::int32_t i = 0; i < nUnidades_; ++i) {
    const Caja c = CajaDe(aUnidades(i));
    cajas.push_back(c);
    if (c.siempre) {
      siempre_.push_back(i);
      continue;
    }
    x0 = std::min(x0, c.izquierda);
    y0 = std::min(y0, c.arriba);
    x1 = std::max(x1, c.derecha);
    y1 = std::max(y1, c.abajo);
    if (c.girada) {
      if (!hayGiradas_) {
        giradasX0_ = giradasX1_ = c.cx;
        giradasY0_ = giradasY1_ = c.cy;
        hayGiradas_ = true;
      }
      giradasX0_ = std::min(giradasX0_, c.cx);
      giradasX1_ = std::max(giradasX1_, c.cx);
      giradasY0_ = std::min(giradasY0_, c.cy);
      giradasY1_ = std::max(giradasY1_, c.cy);
    }
  }

  columnas_ = filas_ = 0;
  inicio_.assign(1, 0);
  unidades_.clear();
  if (x0 > x1) return;  // no unit in the grid
  // Cells about the size of a unit, fewer as the plan grows so that the
  // grid stays within a few cells per unit.
  const auto celdas = [&](std::int32_t lado) {
    return (static_cast<std::int64_t>((x1 - x0) / lado) + 1) * (static_cast<std::int64_t>((y1 - y0) / lado) + 1);
  };
  lado_ = 32;
  while (celdas(lado_) > std::max<std::int64_t>(4096, 4 * std::int64_t{nUnidades_})) lado_ *= 2;
  x0_ = x0;
  y0_ = y0;
  columnas_ = static_cast<std::int32_t>((x1 - x0) / lado_) + 1;
  filas_ = static_cast<std::int32_t>((y1 - y0) / lado_) + 1;

  // Counted first, then each unit written into its cells in list order, so
  // every cell lists its units ascending.
  const auto recorrer = [&](auto&& visitar) {
    for (std::int32_t i = 0; i < nUnidades_; ++i) {
      const Caja& c = cajas[static_cast<std::size_t>(i)];
      if (c.siempre) continue;
      const auto col0 = static_cast<std::int32_t>((c.izquierda - x0_) / lado_);
      const auto col1 = static_cast<std::int32_t>((c.derecha - x0_) / lado_);
      const auto fila0 = static_cast<std::int32_t>((c.arriba - y0_) / lado_);
      const auto fila1 = static_cast<std::int32_t>((c.abajo - y0_) / lado_);
      for (std::int32_t f = fila0; f <= fila1; ++f)
        for (std::int32_t k = col0; k <= col1; ++k) visitar(static_cast<std::size_t>(f * columnas_ + k), i);
    }
  };
  std::vector<std::int32_t> cuenta(static_cast<std::size_t>(columnas_) * static_cast<std::size_t>(filas_) + 1, 0);
  recorrer([&](std::size_t celda, std::int32_t) { ++cuenta[celda + 1]; });
  for (std::size_t c = 1; c < cuenta.size(); ++c) cuenta[c] += cuenta[c - 1];
  inicio_ = cuenta;
  unidades_.resize(static_cast<std::size_t>(inicio_.back()));
  recorrer([&](std::size_t celda, std::int32_t i) { unidades_[static_cast<std::size_t>(cuenta[celda]++)] = i; });
}

bool IndicePosiciones::PuntoSeguro(double X, double Y) const {
  if (!(std::abs(X) <= kLimite && std::abs(Y) <= kLimite)) return false;
  if (!hayGiradas_) return true;
  // The farthest turned centre from the point bounds how far any turned
  // point lies from its centre.
  const double dx = std::max(std::abs(X - giradasX0_), std::abs(X - giradasX1_));
  const double dy = std::max(std::abs(Y - giradasY0_), std::abs(Y - giradasY1_));
  const double r = std::hypot(dx, dy) + 1;
  return giradasX1_ + r < kMaximo16 && giradasX0_ - r > -kMaximo16 && giradasY1_ + r < kMaximo16 &&
         giradasY0_ - r > -kMaximo16;
}

std::span<const std::int32_t> IndicePosiciones::Candidatas(const Tabla<DatosUnidad>& aUnidades, float X, float Y) {
  if (version_ != aUnidades.Version()) Construir(aUnidades);
  resultado_.clear();
  if (!PuntoSeguro(X, Y)) {
    for (std::int32_t i = 0; i < nUnidades_; ++i) resultado_.push_back(i);
    return resultado_;
  }
  const double col = std::floor((double{X} - x0_) / lado_);
  const double fila = std::floor((double{Y} - y0_) / lado_);
  const std::int32_t* desde = nullptr;
  const std::int32_t* hasta = nullptr;
  if (col >= 0 && col < columnas_ && fila >= 0 && fila < filas_) {
    const auto celda = static_cast<std::size_t>(fila * columnas_ + col);
    desde = unidades_.data() + inicio_[celda];
    hasta = unidades_.data() + inicio_[celda + 1];
  }
  std::merge(desde, hasta, siempre_.begin(), siempre_.end(), std::back_inserter(resultado_));
  return resultado_;
}

}  // namespace marvessa
