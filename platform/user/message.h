#pragma once
// Messages: sent (a direct, guarded call of the window's current
// procedure), posted (the thread's queue) and the retrieval the event loop
// is made of. Messages to a stale window do nothing and give 0.
//
// PeekMessage hands out, in this order: posted messages (oldest first);
// pointer and key input (oldest first; the target window is chosen when the
// input is taken: the capture window, or the window under the point, or
// the focus window for keys); WM_PAINT for a shown window whose client area
// needs painting, generated only when no posted message or input is
// pending; WM_TIMER for the earliest due timer (event_loop.h tells the
// timer rules). Most code never calls these: it yields with DoEvents or
// runs one of the loops of event_loop.h.
#include <cstdint>

#include "platform/user/types.h"

namespace user {

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessage(hwnd, message, wParam, lParam);
}
// hwnd 0 posts a message to the thread: PeekMessage hands it out,
// DispatchMessage drops it. FALSE for a stale window.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Only the unfiltered form (hwnd 0, range 0..0) is supported.
BOOL PeekMessage(MSG* message, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
// Calls the target's procedure through the guard (a timer message calls
// its timer procedure); a WM_KEYDOWN that makes a character is followed by
// its WM_CHAR, as translation would add it.
LRESULT DispatchMessage(const MSG* message);

namespace detail {
// PeekMessage with removal, handing out only timers due by `timerLimit`.
bool TakeNextMessage(MSG& message, std::int64_t timerLimit);
}  // namespace detail

}  // namespace user
