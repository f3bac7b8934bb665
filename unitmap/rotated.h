#pragma once
// The geometry of a rotated picture set: the side of its square canvas and
// the parallelogram onto which the type's pictures are turned.
#include <array>
#include <cstdint>

#include "platform/gdi/types.h"

namespace marvessa {

struct GiroRotada {
  std::int16_t D = 0;  // side of the square; 16-bit sums, error 6 beyond
  // Where the picture's upper-left, upper-right and lower-left corners land.
  std::array<gdi::POINT, 3> puntos{};
};

// For a unit box nAncho x nAlto at nAngulo degrees: angles 91 to 180 and
// 181 to 270 are turned as their mirror images (180 - a and 360 - a), which
// the drawing mirrors back.
GiroRotada CalcularGiro(std::int16_t nAngulo, std::int16_t nAncho, std::int16_t nAlto);

}  // namespace marvessa
