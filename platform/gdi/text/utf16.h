#pragma once
// UTF-16 decoding for text runs.
#include <cstddef>
#include <string_view>

namespace gdi::text {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point starting at text[i] and moves i past it. A
// surrogate without its partner decodes as U+FFFD and consumes one unit.
inline char32_t NextCodePoint(std::u16string_view text, std::size_t& i) {
  const char32_t unit = text[i++];
  if (unit < 0xD800 || unit > 0xDFFF) return unit;
  if (unit <= 0xDBFF && i < text.size()) {
    const char32_t low = text[i];
    if (low >= 0xDC00 && low <= 0xDFFF) {
      ++i;
      return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
  }
  return kReplacementCharacter;
}

}  // namespace gdi::text
