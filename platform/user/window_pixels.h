#pragma once
// Every window keeps its own pixels: a bitmap of its client size that its
// device contexts draw on and that lives as long as the window. Until
// something other than a solid fill draws on it, the bitmap keeps its fills
// instead (gdi/deferred_pixels.h). Painting changes only what it draws; a
// resize keeps the top-left content, fills the new area white and marks
// that area for painting. Internal to the windowing layer.
#include <cstddef>
#include <cstdint>

#include "platform/gdi/surface.h"
#include "platform/user/window_table.h"

namespace user::detail {

void AttachWindowPixels(Window& window);
void ResizeWindowPixels(Window& window, const RECT& oldRect);
void ReleaseWindowPixels(Window& window);
// The window's pixels; empty for a window of no size.
gdi::SurfaceView WindowPixels(const Window& window);
// Their size, and a copy of `area` of them (inside that size) to `to`,
// whose rows lie `toStride` pixels apart: neither makes pixels that a
// window only erased so far does without.
SIZE WindowPixelsSize(const Window& window);
void CopyWindowPixels(const Window& window, const RECT& area, std::uint32_t* to, std::ptrdiff_t toStride);

// The first shown window waiting for WM_PAINT, parents before children.
HWND FindWindowToPaint();

}  // namespace user::detail
