/*
 * Writes an identifier as text, two digits for each byte, high half first.
 */
#include "platform/ole/guid.h"

namespace ole {

std::string Guid::ToString() const {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "{";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Yields digit groups of 8-4-4-4-12.
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(kHex[bytes[i] >> 4]);
    out.push_back(kHex[bytes[i] & 0xF]);
  }
  return out + "}";
}

}  // namespace ole
