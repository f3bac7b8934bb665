#pragma once
// The automation boolean: 16 bits, true is -1 and false is 0. It never
// converts silently from or to bool or to a number; say which you mean.
//
//   ole::Bool b = ole::VbTrue;         if (b) ...
//   ole::Bool c{x > 0};                 c.raw() == -1
#include <cstdint>

namespace ole {

class Bool {
 public:
  constexpr Bool() = default;  // false
  constexpr explicit Bool(bool value) : raw_(value ? -1 : 0) {}
  // Any non-zero 16-bit value reads as true.
  static constexpr Bool FromRaw(std::int16_t raw) {
    Bool b;
    b.raw_ = raw;
    return b;
  }

  constexpr explicit operator bool() const { return raw_ != 0; }
  constexpr std::int16_t raw() const { return raw_; }

  friend constexpr bool operator==(Bool, Bool) = default;  // the 16-bit values

 private:
  std::int16_t raw_ = 0;
};

inline constexpr Bool VbTrue{true};
inline constexpr Bool VbFalse{false};

}  // namespace ole
