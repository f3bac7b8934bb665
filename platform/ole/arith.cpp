/*
 * Computes narrow sums, differences and products exactly in int and range-checks them before
 * narrowing, so a result out of range throws instead of wrapping, while division tests for a zero
 * divisor first.
 */
#include "platform/ole/arith.h"

#include <limits>

#include "platform/ole/convert.h"
#include "platform/ole/error.h"

namespace ole {

namespace {
// Every operand pair fits in int, so the exact result is checked there.
template <class T>
T Checked(int exact) {
  if (exact < std::numeric_limits<T>::min() || exact > std::numeric_limits<T>::max()) {
    throw RuntimeError(err::Overflow);
  }
  return static_cast<T>(exact);
}
}  // namespace

std::int16_t Add16(std::int16_t a, std::int16_t b) { return Checked<std::int16_t>(a + b); }
std::int16_t Sub16(std::int16_t a, std::int16_t b) { return Checked<std::int16_t>(a - b); }
std::int16_t Mul16(std::int16_t a, std::int16_t b) { return Checked<std::int16_t>(a * b); }

std::int16_t Mod16(std::int16_t a, std::int16_t b) {
  if (b == 0) throw RuntimeError(err::DivisionByZero);
  // Both operands are promoted to int, so -32768 % -1 is a plain 0.
  return static_cast<std::int16_t>(a % b);  // C++ keeps the dividend's sign
}

std::uint8_t Add8(std::uint8_t a, std::uint8_t b) { return Checked<std::uint8_t>(a + b); }
// 3 - 5 is -2 in int, below the type's minimum, so it throws Overflow.
std::uint8_t Sub8(std::uint8_t a, std::uint8_t b) { return Checked<std::uint8_t>(a - b); }
std::uint8_t Mul8(std::uint8_t a, std::uint8_t b) { return Checked<std::uint8_t>(a * b); }

double Divide(double a, double b) {
  if (b == 0) throw RuntimeError(a == 0 ? err::Overflow : err::DivisionByZero);
  return a / b;
}

// CSng rejects a quotient past the single range, as in 1e38f / 0.01f.
float DivideSng(float a, float b) { return CSng(Divide(a, b)); }

}  // namespace ole
