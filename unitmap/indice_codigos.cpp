#include "unitmap/indice_codigos.h"

#include <algorithm>
#include <functional>

namespace marvessa {

namespace {

std::uint64_t HashDe(ole::StringView codigo) { return std::hash<ole::StringView>{}(codigo); }

// The slot's mark for a hash: its high bits, bit 0 left for the count.
std::uint32_t MarcaDe(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32) & ~1u; }
constexpr std::uint32_t kVarias = 1u;

// A unit the lookup compares is, when it is the one, read whole right after:
// all its cache lines are asked for at once rather than one after another.
void PedirUnidad(const DatosUnidad& u) {
  const char* p = reinterpret_cast<const char*>(&u);
  for (std::size_t b = 0; b < sizeof u; b += 64) __builtin_prefetch(p + b);
  __builtin_prefetch(p + sizeof u - 1);
}

}  // namespace

std::size_t IndiceCodigos::Buscar(const Tabla<DatosUnidad>& aUnidades, ole::StringView codigo,
                                  std::uint32_t marca) const {
  const std::size_t mascara = grupos_.size() - 1;
  // The mark above its count bit picks the first slot, and tells codes
  // apart before any unit is read.
  for (std::size_t i = (marca >> 1) & mascara;; i = (i + 1) & mascara) {
    const Grupo& g = grupos_[i];
    if (g.primera < 0) return i;
    if ((g.marca & ~kVarias) != marca) continue;
    const DatosUnidad& u = aUnidades(g.primera);
    PedirUnidad(u);
    if (u.Unidad == codigo) return i;
  }
}

void IndiceCodigos::Construir(const Tabla<DatosUnidad>& aUnidades) {
  version_ = aUnidades.Version();
  const std::int32_t n = aUnidades.UBound() + 1;
  std::size_t capacidad = 16;
  while (2 * capacidad < 3 * static_cast<std::size_t>(n)) capacidad *= 2;
  grupos_.assign(capacidad, Grupo{});
  tramos_.assign(capacidad, Tramo{});
  // Counted first, then each unit written into its code's group in list
  // order.
  std::vector<std::size_t> slots(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    const std::uint32_t marca = MarcaDe(HashDe(aUnidades(i).Unidad));
    const std::size_t slot = slots[static_cast<std::size_t>(i)] = Buscar(aUnidades, aUnidades(i).Unidad, marca);
    Grupo& g = grupos_[slot];
    if (g.primera < 0) g = Grupo{marca, i};
    if (++tramos_[slot].fin > 1) g.marca |= kVarias;
  }
  std::int32_t inicio = 0;
  for (Tramo& t : tramos_) {
    const std::int32_t cuenta = t.fin;
    t.inicio = t.fin = inicio;
    inicio += cuenta;
  }
  unidades_.resize(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    Tramo& t = tramos_[slots[static_cast<std::size_t>(i)]];
    unidades_[static_cast<std::size_t>(t.fin++)] = i;
  }
}

std::int32_t IndiceCodigos::Siguiente(const Tabla<DatosUnidad>& aUnidades, const ole::String& codigo,
                                      std::int32_t p) {
  // A list given in the order of the units finds its code right there.
  if (p >= 0 && p <= aUnidades.UBound() && aUnidades(p).Unidad == codigo) return p;
  if (version_ != aUnidades.Version()) Construir(aUnidades);
  const std::size_t slot = Buscar(aUnidades, codigo, MarcaDe(HashDe(codigo)));
  const Grupo& g = grupos_[slot];
  if (g.primera < 0) return -1;
  // A code only one unit has, the usual case, needs no look at the others.
  if (!(g.marca & kVarias)) return g.primera;
  const Tramo& t = tramos_[slot];
  const auto desde = unidades_.begin() + t.inicio;
  const auto hasta = unidades_.begin() + t.fin;
  const auto siguiente = std::lower_bound(desde, hasta, p);
  return siguiente != hasta ? *siguiente : *desde;
}

}  // namespace marvessa
