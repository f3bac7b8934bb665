#include "unitmap/indice_codigos.h"

#include <algorithm>

namespace marvessa {

void IndiceCodigos::Construir(const Tabla<DatosUnidad>& aUnidades) {
  version_ = aUnidades.Version();
  const std::int32_t n = aUnidades.UBound() + 1;
  grupos_.clear();
  grupos_.reserve(static_cast<std::size_t>(n));
  // Counted first, then each unit written into its code's group in list
  // order.
  for (const DatosUnidad& u : aUnidades) ++grupos_[u.Unidad].fin;
  std::int32_t inicio = 0;
  for (auto& [codigo, g] : grupos_) {
    const std::int32_t cuenta = g.fin;
    g.inicio = g.fin = inicio;
    inicio += cuenta;
  }
  unidades_.resize(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    Grupo& g = grupos_[aUnidades(i).Unidad];
    unidades_[static_cast<std::size_t>(g.fin++)] = i;
  }
}

std::int32_t IndiceCodigos::Siguiente(const Tabla<DatosUnidad>& aUnidades, const ole::String& codigo,
                                      std::int32_t p) {
  // A list given in the order of the units finds its code right there.
  if (p >= 0 && p <= aUnidades.UBound() && aUnidades(p).Unidad == codigo) return p;
  if (version_ != aUnidades.Version()) Construir(aUnidades);
  const auto it = grupos_.find(codigo);
  if (it == grupos_.end()) return -1;
  const auto desde = unidades_.begin() + it->second.inicio;
  const auto hasta = unidades_.begin() + it->second.fin;
  const auto siguiente = std::lower_bound(desde, hasta, p);
  return siguiente != hasta ? *siguiente : *desde;
}

}  // namespace marvessa
