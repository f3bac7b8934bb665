#pragma once
// The automation currency: a 64-bit integer count of ten-thousandths, so
// that four decimals are exact (a font size of 8.25 points stays 8.25).
// Conversions from and to other values are CCur and friends in convert.h.
#include <cstdint>

namespace ole {

struct Currency {
  std::int64_t scaled = 0;  // value x 10000

  static constexpr Currency FromScaled(std::int64_t scaled) { return Currency{scaled}; }
  constexpr double toDouble() const { return static_cast<double>(scaled) / 10000.0; }

  friend constexpr bool operator==(Currency, Currency) = default;
};

}  // namespace ole
