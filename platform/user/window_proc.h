#pragma once
// Window procedures as 32-bit numbers. The controls keep a window's previous
// procedure as a number (SetWindowLong with GWL_WNDPROC) and call it again
// with CallWindowProc, so every procedure, a plain function or a closure,
// gets a token from this registry. A function pointer always gets the same
// token; each closure registration gets a new one. Tokens are never reused
// within a run; a procedure restored to its original token behaves exactly
// as before.
#include <functional>

#include "platform/user/types.h"

namespace user {

using WindowProcedure = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

LONG ProcToken(WNDPROC procedure);
LONG RegisterWindowProcedure(WindowProcedure procedure);
// Calls through a released closure token do nothing and return 0. A call
// already running keeps its closure alive until it returns.
void ReleaseWindowProcedure(LONG token);

// Calls the procedure a token names; 0 for an unknown token. Errors raised
// by the procedure propagate to the caller (a procedure chaining to the one
// it replaced sees them); the platform's own calls go through the guard.
LRESULT CallWindowProc(LONG token, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT CallWindowProcA(LONG token, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProc(token, hwnd, message, wParam, lParam);
}

// GWL_WNDPROC (a token), GWL_STYLE, GWL_EXSTYLE, GWL_USERDATA. Set returns
// the previous value; 0 for a stale window or an unknown index.
LONG SetWindowLong(HWND hwnd, int index, LONG value);
LONG GetWindowLong(HWND hwnd, int index);
inline LONG SetWindowLongA(HWND hwnd, int index, LONG value) { return SetWindowLong(hwnd, index, value); }
inline LONG GetWindowLongA(HWND hwnd, int index) { return GetWindowLong(hwnd, index); }

// The default handling: WM_PAINT validates (BeginPaint / EndPaint),
// WM_SETCURSOR asks the parent and then sets the class cursor, WM_CLOSE
// destroys the window; everything else gives 0.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace user
