#pragma once
// 16-bit and 8-bit arithmetic as the runtime does it where the behaviour is
// in Integer or Byte: the result keeps the type, and a result that leaves
// it fails with error 6. Mod16 is the remainder with the sign of the
// dividend (-7 Mod 3 = -1); a zero divisor fails with error 11.
//
//   std::int16_t right = ole::Add16(x, nAncho);
#include <cstdint>

namespace ole {

std::int16_t Add16(std::int16_t a, std::int16_t b);
std::int16_t Sub16(std::int16_t a, std::int16_t b);
std::int16_t Mul16(std::int16_t a, std::int16_t b);
std::int16_t Mod16(std::int16_t a, std::int16_t b);

std::uint8_t Add8(std::uint8_t a, std::uint8_t b);
std::uint8_t Sub8(std::uint8_t a, std::uint8_t b);
std::uint8_t Mul8(std::uint8_t a, std::uint8_t b);

// The runtime's "/": 0 / 0 overflows (6), any other x / 0 divides by zero (11).
double Divide(double a, double b);
// The same on singles, the quotient rounded to single precision (6 past its range).
float DivideSng(float a, float b);

}  // namespace ole
