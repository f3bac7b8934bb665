#pragma once
// Windows: classes, creation and destruction, the parent/child tree and the
// z-order, geometry and visibility, under their Windows names.
//
// A window handle is a 32-bit number never reused within a run: a stale
// handle names nothing and every call on it fails harmlessly (0, FALSE, or
// no effect). Top-level windows are children of the desktop window and lie
// in screen coordinates; child windows lie in their parent's client
// coordinates. Windows have no borders here: the client area is the whole
// window. Among siblings a later window lies above an earlier one;
// BringWindowToTop lifts one; an owned top-level window stays above its
// owner; children lie above their parent.
#include <cstdint>

#include "platform/user/types.h"

namespace user {

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  HINSTANCE hInstance = 0;
  HCURSOR hCursor = 0;  // set by DefWindowProc on WM_SETCURSOR
  gdi::HBRUSH hbrBackground = 0;
  const char* lpszClassName = nullptr;
  // Instead of lpfnWndProc: a procedure token (window_proc.h), for classes
  // whose procedure is a closure.
  LONG procToken = 0;
};

// 0 when the name is empty or already registered (names ignore case).
ATOM RegisterClass(const WNDCLASS* windowClass);

// Sends WM_CREATE (lParam: the CREATESTRUCT) and then WM_SIZE and WM_MOVE;
// a WM_CREATE result of -1 destroys the window and gives 0. Without WS_CHILD
// the window is top-level and `parent` becomes its owner. CW_USEDEFAULT
// places a top-level window at (0, 0) with size 0 x 0.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, std::int32_t x,
                    std::int32_t y, std::int32_t width, std::int32_t height, HWND parent, HMENU menu,
                    HINSTANCE instance, void* param);
inline HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                            std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, HWND parent,
                            HMENU menu, HINSTANCE instance, void* param) {
  return CreateWindowEx(exStyle, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}

// Destroys the windows it owns, then sends WM_DESTROY to the window and
// then to its children; their timers go, focus and capture inside it are
// released, and messages still queued for them are dropped.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
// The window and all its ancestors are shown.
BOOL IsWindowVisible(HWND hwnd);
// Returns whether the window was shown before.
BOOL ShowWindow(HWND hwnd, int command);
BOOL MoveWindow(HWND hwnd, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, BOOL repaint);
// insertAfter: HWND_TOP, or a sibling for the window to lie just below.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, std::int32_t x, std::int32_t y, std::int32_t width,
                  std::int32_t height, UINT flags);
BOOL BringWindowToTop(HWND hwnd);

HWND GetDesktopWindow();
// The parent of a child window, the owner of a top-level one.
HWND GetParent(HWND hwnd);
// GW_CHILD: the topmost child; GW_HWNDNEXT / GW_HWNDPREV: the sibling below
// / above; GW_HWNDFIRST / GW_HWNDLAST: the topmost / lowest sibling;
// GW_OWNER: the owner.
HWND GetWindow(HWND hwnd, UINT relation);
// Whether hwnd lies inside parent, at any depth of child windows.
BOOL IsChild(HWND parent, HWND hwnd);

BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL GetWindowRect(HWND hwnd, RECT* rect);  // screen coordinates
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
// The deepest visible window whose rectangle holds the point, topmost first
// (tooltip windows let the pointer through); the desktop when none.
HWND WindowFromPoint(POINT point);

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);
DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();

}  // namespace user
