#pragma once
// Little-endian reads from a byte span. Callers check the bounds first; these
// only assemble the bytes.
#include <cstddef>
#include <cstdint>
#include <span>

namespace gdi::codec {

using Bytes = std::span<const std::uint8_t>;

// True when [offset, offset + count) lies inside bytes, without overflow.
inline bool Fits(Bytes bytes, std::uint64_t offset, std::uint64_t count) {
  return offset <= bytes.size() && count <= bytes.size() - offset;
}

inline std::uint16_t ReadU16(Bytes b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

inline std::uint32_t ReadU32(Bytes b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

inline std::int32_t ReadS32(Bytes b, std::size_t at) {
  return static_cast<std::int32_t>(ReadU32(b, at));
}

}  // namespace gdi::codec
