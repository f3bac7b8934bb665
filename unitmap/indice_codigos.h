#pragma once
// The units by code, for the searches by code: for every code, the indices
// of the units that have it, ascending. It answers what a search of the
// list from a position onward, going on at the start after the last unit,
// would meet first.
//
// It follows the unit array: built from it on first use, and again after
// the array has been replaced (its version changes).
#include <cstdint>
#include <vector>

#include "platform/ole/string.h"
#include "unitmap/datos_unidad.h"
#include "unitmap/tabla.h"

namespace marvessa {

class IndiceCodigos {
 public:
  // The first unit from index p onward whose code equals `codigo` exactly,
  // going on at unit 0 after the last; -1 when no unit has it.
  std::int32_t Siguiente(const Tabla<DatosUnidad>& aUnidades, const ole::String& codigo, std::int32_t p);

 private:
  // One code: part of its hash, and the first unit that has it (whose code
  // the lookup compares, so the table holds no strings). Eight slots share
  // a cache line, so that the table stays in the processor's caches while a
  // plan's pixels stream through them.
  struct Grupo {
    std::uint32_t marca = 0;    // the hash's high bits; bit 0 set: more than one unit
    std::int32_t primera = -1;  // -1: a free slot
  };
  // Where a code's units lie in unidades_, by the slot of its group.
  struct Tramo {
    std::int32_t inicio = 0, fin = 0;
  };

  void Construir(const Tabla<DatosUnidad>& aUnidades);
  // The slot of the code: its group's, or the free one where it would go.
  std::size_t Buscar(const Tabla<DatosUnidad>& aUnidades, ole::StringView codigo, std::uint32_t marca) const;

  std::uint64_t version_ = 0;
  std::vector<Grupo> grupos_;           // open addressing, a power of two long
  std::vector<Tramo> tramos_;           // beside grupos_, slot for slot
  std::vector<std::int32_t> unidades_;  // grouped by code, ascending within each
};

}  // namespace marvessa
