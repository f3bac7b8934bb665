#pragma once
// Colour channels packed into 16- or 32-bit pixels, described by bit masks.
#include <cstdint>
#include <optional>

namespace gdi::codec {

// One channel: the value is (pixel >> shift) & ((1 << bits) - 1), scaled to 0..255.
struct Channel {
  std::uint32_t shift = 0;
  std::uint32_t bits = 0;  // 0 = the channel is absent and reads as 0

  std::uint32_t Extract(std::uint32_t pixel) const {
    if (bits == 0) return 0;
    const std::uint64_t max = (std::uint64_t{1} << bits) - 1;
    const std::uint64_t v = (pixel >> shift) & max;
    // Rounded so that the full channel value maps to 255 whatever its width.
    return static_cast<std::uint32_t>((v * 255 + max / 2) / max);
  }
};

// The channel of a mask, or nothing when the mask's bits are not one run.
std::optional<Channel> ChannelOfMask(std::uint32_t mask);

struct BitFields {
  Channel red;
  Channel green;
  Channel blue;
  Channel alpha;
  bool hasAlpha = false;

  // 0xAARRGGBB when hasAlpha, else 0x00RRGGBB.
  std::uint32_t Convert(std::uint32_t pixel) const {
    const std::uint32_t rgb = (red.Extract(pixel) << 16) | (green.Extract(pixel) << 8) |
                              blue.Extract(pixel);
    return hasAlpha ? rgb | (alpha.Extract(pixel) << 24) : rgb;
  }
};

}  // namespace gdi::codec
