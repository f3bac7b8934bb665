#pragma once
// Class and interface identifiers, written as the registry writes them:
// "{5CCE4AB5-5625-44DF-8E0E-DF5B524EA356}" (braces optional when parsing,
// hexadecimal digits in either case).
//
//   constexpr ole::Guid kIid = ole::Guid::From("{0C2C07A1-A5B2-42D7-8962-6DAC6E1C322B}");
//   if (auto g = ole::Guid::Parse(text)) ...
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ole {

struct Guid {
  std::array<std::uint8_t, 16> bytes{};  // in the order the text writes them

  static constexpr std::optional<Guid> Parse(std::string_view text);
  // For identifiers written in code: a malformed one is a compile error in
  // a constant expression and std::invalid_argument otherwise.
  static constexpr Guid From(std::string_view text) {
    const std::optional<Guid> g = Parse(text);
    if (!g) throw std::invalid_argument("malformed identifier");
    return *g;
  }

  constexpr bool isNull() const {
    for (const std::uint8_t b : bytes) {
      if (b != 0) return false;
    }
    return true;
  }
  std::string ToString() const;  // upper case, with braces

  friend constexpr auto operator<=>(const Guid&, const Guid&) = default;
};

constexpr std::optional<Guid> Guid::Parse(std::string_view text) {
  if (text.size() == 38) {
    if (text.front() != '{' || text.back() != '}') return std::nullopt;
    text = text.substr(1, 36);
  }
  if (text.size() != 36) return std::nullopt;
  Guid g;
  std::size_t out = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (text[i] != '-') return std::nullopt;
      ++i;
      continue;
    }
    int pair = 0;
    for (int k = 0; k < 2; ++k, ++i) {
      const char c = text[i];
      int d = -1;
      if (c >= '0' && c <= '9') d = c - '0';
      if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      if (d < 0) return std::nullopt;
      pair = pair * 16 + d;
    }
    g.bytes[out++] = static_cast<std::uint8_t>(pair);
  }
  return g;
}

// The identifiers every object answers to.
inline constexpr Guid kIidUnknown = Guid::From("{00000000-0000-0000-C000-000000000046}");
inline constexpr Guid kIidDispatch = Guid::From("{00020400-0000-0000-C000-000000000046}");

}  // namespace ole
