#include "platform/gdi/raster_ops.h"

#include <cstring>

namespace gdi::detail {
namespace {

// Every other code: the operation as the sum of its minterms.
void GeneralRow(std::uint8_t code, std::uint32_t* dest, const std::uint32_t* source, std::uint32_t pattern,
                std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) dest[i] = ApplyRop(code, pattern, source ? source[i] : 0, dest[i]);
}

}  // namespace

void RopRow(std::uint8_t code, std::uint32_t* dest, const std::uint32_t* source, std::uint32_t pattern,
            std::int32_t count) {
  if (count <= 0) return;
  switch (code) {
    case 0xCC:  // SRCCOPY
      std::memcpy(dest, source, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
      return;
    case 0xEE:  // SRCPAINT
      for (std::int32_t i = 0; i < count; ++i) dest[i] |= source[i];
      return;
    case 0x88:  // SRCAND
      for (std::int32_t i = 0; i < count; ++i) dest[i] &= source[i];
      return;
    case 0x66:  // SRCINVERT
      for (std::int32_t i = 0; i < count; ++i) dest[i] ^= source[i];
      return;
    case 0x33:  // NOTSRCCOPY
      for (std::int32_t i = 0; i < count; ++i) dest[i] = ~source[i] & 0xFFFFFFu;
      return;
    case 0xF0:  // PATCOPY
      for (std::int32_t i = 0; i < count; ++i) dest[i] = pattern;
      return;
    case 0x00:  // BLACKNESS
      for (std::int32_t i = 0; i < count; ++i) dest[i] = 0;
      return;
    case 0xFF:  // WHITENESS
      for (std::int32_t i = 0; i < count; ++i) dest[i] = 0xFFFFFFu;
      return;
    case 0x55:  // DSTINVERT
      for (std::int32_t i = 0; i < count; ++i) dest[i] ^= 0xFFFFFFu;
      return;
    case 0xAA:  // the destination unchanged
      return;
    default:
      GeneralRow(code, dest, source, pattern, count);
  }
}

}  // namespace gdi::detail
