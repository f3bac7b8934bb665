#pragma once
// Painting: the part of a window waiting to be painted, WM_PAINT, and the
// device contexts that draw on a window's own pixels (window_pixels.h).
// WM_PAINT comes from the event loop, only when no posted message or input
// is pending, for shown windows. A window DC draws on the window's pixels at
// client coordinates; what a paint does not draw keeps what it showed. The
// screen shows every window's pixels composed in z-order (screen.h).
#include "platform/gdi/types.h"
#include "platform/user/types.h"

namespace user {

// rect null: the whole client area. erase asks BeginPaint for
// WM_ERASEBKGND, which DefWindowProc answers with the class brush.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
// FALSE when nothing waits for painting.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);

// A device context clipped to the part waiting for painting, which
// becomes valid. EndPaint releases the device context.
gdi::HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

// A fresh device context on the window's whole client area (hwnd 0: on the
// screen). It follows the window through resizes; ReleaseDC deletes it.
gdi::HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, gdi::HDC dc);

// Sends WM_PAINT at once when part of the window waits for painting.
BOOL UpdateWindow(HWND hwnd);

}  // namespace user
