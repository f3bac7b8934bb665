#pragma once
// Drawing of one unit into the memory pictures of the plan tiles its pieces
// name: its picture through its mask, straight, mirrored at 180 degrees or
// from its rotated set, and its number. Shared by the control and by the
// class Unidad, which hold the same record.
#include <cstdint>
#include <utility>

#include "platform/ole/string.h"
#include "unitmap/datos_unidad.h"

namespace marvessa {

// Every piece in use: the picture when bImagen, the number when bNumero.
// Nothing at all when the type has no mask or the picture shown (state or
// selection background) is missing.
void DibujarUnidad(const DatosUnidad& u, bool bImagen, bool bNumero);
// Piece k of a unit whose angle is not a multiple of 180.
void DibujarUnidadRotada(const DatosUnidad& u, std::int16_t k);
// The number of piece k.
void DibujarNumero(const DatosUnidad& u, std::int16_t k);

// The text a unit shows as its number: a leading letter dropped, a number
// written back without leading zeros.
ole::String TextoNumero(const ole::String& TextoUnidad);
// Where the number of piece k starts, centred on the unit box by taking
// each character as half the font height wide.
std::pair<float, float> PosicionNumero(const DatosUnidad& u, std::int16_t k, const ole::String& texto,
                                       std::int16_t nTamañoNum);

}  // namespace marvessa
