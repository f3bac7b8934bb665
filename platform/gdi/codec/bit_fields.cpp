#include "platform/gdi/codec/bit_fields.h"

#include <bit>

namespace gdi::codec {

std::optional<Channel> ChannelOfMask(std::uint32_t mask) {
  if (mask == 0) return Channel{};
  const auto shift = static_cast<std::uint32_t>(std::countr_zero(mask));
  const std::uint32_t run = mask >> shift;
  // A single run of ones is one less than a power of two.
  if ((run & (run + 1)) != 0) return std::nullopt;
  return Channel{shift, static_cast<std::uint32_t>(std::popcount(run))};
}

}  // namespace gdi::codec
