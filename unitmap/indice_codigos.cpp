#include "unitmap/indice_codigos.h"

#include <algorithm>
#include <functional>

namespace marvessa {

namespace {

std::uint64_t HashDe(ole::StringView codigo) { return std::hash<ole::StringView>{}(codigo); }

}  // namespace

IndiceCodigos::Grupo& IndiceCodigos::Buscar(const Tabla<DatosUnidad>& aUnidades, ole::StringView codigo,
                                            std::uint64_t hash) {
  const std::size_t mascara = grupos_.size() - 1;
  for (std::size_t i = hash & mascara;; i = (i + 1) & mascara) {
    Grupo& g = grupos_[i];
    if (g.primera < 0) return g;
    if (g.hash == hash && aUnidades(g.primera).Unidad == codigo) return g;
  }
}

void IndiceCodigos::Construir(const Tabla<DatosUnidad>& aUnidades) {
  version_ = aUnidades.Version();
  const std::int32_t n = aUnidades.UBound() + 1;
  std::size_t capacidad = 16;
  while (capacidad < 2 * static_cast<std::size_t>(n)) capacidad *= 2;
  grupos_.assign(capacidad, Grupo{});
  // Counted first, then each unit written into its code's group in list
  // order.
  std::vector<std::uint64_t> hashes(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    const std::uint64_t hash = hashes[static_cast<std::size_t>(i)] = HashDe(aUnidades(i).Unidad);
    Grupo& g = Buscar(aUnidades, aUnidades(i).Unidad, hash);
    if (g.primera < 0) g = Grupo{hash, i, 0, 0};
    ++g.fin;
  }
  std::int32_t inicio = 0;
  for (Grupo& g : grupos_) {
    if (g.primera < 0) continue;
    const std::int32_t cuenta = g.fin;
    g.inicio = g.fin = inicio;
    inicio += cuenta;
  }
  unidades_.resize(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    Grupo& g = Buscar(aUnidades, aUnidades(i).Unidad, hashes[static_cast<std::size_t>(i)]);
    unidades_[static_cast<std::size_t>(g.fin++)] = i;
  }
}

std::int32_t IndiceCodigos::Siguiente(const Tabla<DatosUnidad>& aUnidades, const ole::String& codigo,
                                      std::int32_t p) {
  // A list given in the order of the units finds its code right there.
  if (p >= 0 && p <= aUnidades.UBound() && aUnidades(p).Unidad == codigo) return p;
  if (version_ != aUnidades.Version()) Construir(aUnidades);
  const Grupo& g = Buscar(aUnidades, codigo, HashDe(codigo));
  if (g.primera < 0) return -1;
  // A code only one unit has, the usual case, needs no look at the others.
  if (g.fin - g.inicio == 1) return g.primera;
  const auto desde = unidades_.begin() + g.inicio;
  const auto hasta = unidades_.begin() + g.fin;
  const auto siguiente = std::lower_bound(desde, hasta, p);
  return siguiente != hasta ? *siguiente : *desde;
}

}  // namespace marvessa
