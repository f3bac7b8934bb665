#pragma once
// The screen: its size, and its picture composed on demand from every
// window's own pixels. Composition draws the desktop colour, then each shown
// top-level window from the bottom of the z-order up, each window's
// children over it (clipped to it) in their z-order; a shaped window
// (window_table.h) shows only its shape. Reading a pixel,
// taking a picture or presenting a frame composes first.
//
// LockWindowUpdate(hwnd) keeps on screen the pixels the window showed when
// it was locked, over whatever it draws meanwhile, until it is unlocked
// (LockWindowUpdate(0)); then the whole window waits for a paint. One
// window at a time: locking another while one is locked fails.
#include <cstdint>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/gdi/types.h"
#include "platform/user/types.h"

namespace user {

constexpr COLORREF kDesktopColor = 0x00000000;

// The backend sets it before any window appears (default 1024 x 768).
void SetScreenSize(std::int32_t width, std::int32_t height);
SIZE GetScreenSize();
int GetSystemMetrics(int index);

BOOL LockWindowUpdate(HWND hwnd);

// Composes the screen and returns its pixels (valid until the next
// composition or screen resize).
gdi::SurfaceView ComposeScreen();
COLORREF GetScreenPixel(std::int32_t x, std::int32_t y);  // CLR_INVALID off screen
// The composed pixels of a screen rectangle (clipped to the screen), top-down.
struct ScreenCapture {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
};
ScreenCapture CaptureScreen(const RECT& area);

// A window's own pixels, for tests: what it has drawn, whether shown or not.
gdi::SurfaceView GetWindowPixels(HWND hwnd);

namespace detail {
gdi::HDC CreateScreenDC();
}  // namespace detail

}  // namespace user
