#pragma once
// Pointer and keys: the backend-neutral input path, and the Windows calls
// that read its state (cursor, key state, focus, capture).
//
// A backend (headless driver, live window) reports what the user did with
// the Inject functions. Each one updates the asynchronous state at once
// (GetCursorPos, GetAsyncKeyState) and queues the event; the event loop
// delivers it later, in order, choosing the target then: pointer events go
// to the capture window or else to the window under the point (WindowFromPoint),
// with client coordinates in lParam and MK_ flags in wParam (the buttons held
// after the event, Shift and Ctrl); WM_SETCURSOR goes first to the target
// when no window has the capture. Key events go to the focus window;
// a key that makes a character is followed by WM_CHAR. Events that find
// no target are dropped. GetKeyState answers as of the event being delivered.
//
// Modifiers given with an event (Shift, Ctrl, Alt) count as held for that
// event alone: its MK_ flags and GetKeyState during its delivery show them,
// without key messages of their own.
#include <cstdint>

#include "platform/user/types.h"

namespace user {

enum class MouseButton { Left, Right, Middle };

// Modifier masks, as the runtime's Shift arguments number them.
constexpr unsigned kShiftKey = 1;
constexpr unsigned kCtrlKey = 2;
constexpr unsigned kAltKey = 4;

// extraButtons: MK_ button flags to report as held during this move on top
// of the buttons actually down.
void InjectPointerMove(POINT screen, unsigned modifiers = 0, WPARAM extraButtons = 0);
void InjectButton(MouseButton button, bool down, POINT screen, unsigned modifiers = 0);
// The WM_xBUTTONDBLCLK of a double click; the caller sends the press and
// releases around it.
void InjectDoubleClick(MouseButton button, POINT screen, unsigned modifiers = 0);
void InjectKey(int virtualKey, bool down, unsigned modifiers = 0);
// A character with no key of its own (WM_CHAR alone).
void InjectCharacter(char16_t character);

// The buttons held now, as MK_ flags.
WPARAM HeldButtons();

// Cursor position and shape.
BOOL GetCursorPos(POINT* point);
// The display counter: the cursor shows while it is 0 or more.
int ShowCursor(BOOL show);
bool IsCursorShown();
// Standard cursors by IDC_ number (instance 0); 0 for an unknown number.
HCURSOR LoadCursor(HINSTANCE instance, std::uint32_t cursorId);
// A custom cursor from a colour bitmap, a mask and a hot spot. The bitmaps
// stay the caller's; the cursor refers to them.
HCURSOR CreateIconIndirect(const ICONINFO* info);
BOOL DestroyCursor(HCURSOR cursor);
HCURSOR SetCursor(HCURSOR cursor);  // returns the previous one
HCURSOR GetCursor();

// What a cursor handle shows, for tests and for a live backend.
struct CursorShape {
  bool valid = false;
  std::uint32_t standardId = 0;  // IDC_ number; 0 for a custom cursor
  gdi::HBITMAP color = 0;
  gdi::HBITMAP mask = 0;
  POINT hotSpot{};
};
CursorShape DescribeCursor(HCURSOR cursor);

// Key state: bit 15 set while the key is down. GetAsyncKeyState reads the
// state now; GetKeyState as of the event being delivered, bit 0 the toggle.
std::int16_t GetAsyncKeyState(int virtualKey);
std::int16_t GetKeyState(int virtualKey);

// Focus: WM_KILLFOCUS to the window losing it (wParam the new one), then
// WM_SETFOCUS to the one gaining it (wParam the old one). Returns the old.
HWND SetFocus(HWND hwnd);
HWND GetFocus();

HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

namespace detail {
// Event-loop side of the input path.
bool HasPendingInput();
// The next event turned into a message; its modifiers become the ones
// being delivered. The caller restores the previous ones after dispatching.
bool TakeInput(MSG& message);
unsigned DeliveringModifiers();
void SetDeliveringModifiers(unsigned modifiers);
// The character a WM_KEYDOWN makes (0 for none), from the key state now.
char16_t TranslateKey(const MSG& message);
void ForgetWindowInput(HWND hwnd);  // focus and capture inside a dying window
}  // namespace detail

}  // namespace user
