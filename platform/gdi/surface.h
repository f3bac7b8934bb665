#pragma once
// A view of 32-bit pixels in memory: what the raster kernels, the text
// renderer and the picture decoders read and write. Pixels are 0x00RRGGBB
// (bytes B, G, R, X in memory, as a 32-bit device-independent bitmap holds
// them); stride counts pixels, not bytes.
#include <cstdint>

#include "platform/gdi/types.h"

namespace gdi {

struct SurfaceView {
  std::uint32_t* pixels = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;

  std::uint32_t* row(std::int32_t y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
};

constexpr std::uint32_t PixelFromColor(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF ColorFromPixel(std::uint32_t p) {
  return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

}  // namespace gdi
