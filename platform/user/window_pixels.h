#pragma once
// Every window keeps its own pixels: a bitmap of its client size that its
// device contexts draw on and that lives as long as the window. Painting
// changes only what it draws; a resize keeps the top-left content, fills
// the new area white and marks that area for painting. Internal to the
// windowing layer.
#include "platform/gdi/surface.h"
#include "platform/user/window_table.h"

namespace user::detail {

void AttachWindowPixels(Window& window);
void ResizeWindowPixels(Window& window, const RECT& oldRect);
void ReleaseWindowPixels(Window& window);
// The window's pixels; empty for a window of no size.
gdi::SurfaceView WindowPixels(const Window& window);

// The first shown window waiting for WM_PAINT, parents before children.
HWND FindWindowToPaint();

}  // namespace user::detail
