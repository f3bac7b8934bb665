/*
 * Moves messages between callers, the thread's queue and window procedures. PostMessage appends to
 * a thread-local deque; TakeNextMessage takes from that deque first, then from input, painting and
 * timers; DispatchMessage hands the result to SendMessage or to the timer code. SendMessage
 * bypasses the queue and returns the procedure's own result.
 */
#include "platform/user/message.h"

#include <deque>

#include "platform/user/clock.h"
#include "platform/user/guard.h"
#include "platform/user/input.h"
#include "platform/user/reset.h"
#include "platform/user/timer_queue.h"
#include "platform/user/window.h"
#include "platform/user/window_pixels.h"
#include "platform/user/window_proc.h"
#include "platform/user/window_table.h"

namespace user {
namespace {

thread_local std::deque<MSG> posted;

}  // namespace

namespace detail {
void ClearPostedMessages() { posted.clear(); }
}  // namespace detail

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const detail::Window* window = detail::LookupWindow(hwnd);
  if (!window || window == &detail::DesktopWindow()) return 0;
  // Read before the call, because the procedure may destroy the window; `window` is not used
  // afterwards.
  const LONG token = window->procToken;
  LRESULT result = 0;
  Guarded(hwnd, [&] { result = CallWindowProc(token, hwnd, message, wParam, lParam); });
  return result;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd && !IsWindow(hwnd)) return 0;
  MSG m;
  m.hwnd = hwnd;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  // Time and pointer position are those of posting, not of retrieval.
  m.time = GetTickCount();
  GetCursorPos(&m.pt);
  posted.push_back(m);
  return 1;
}

BOOL PeekMessage(MSG* message, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
  if (!message || hwnd || filterMin || filterMax) return 0;
  if (!posted.empty()) {
    *message = posted.front();
    if (remove & PM_REMOVE) posted.pop_front();
    return 1;
  }
  // A timer due exactly now counts, as in EarliestDue, which passes over only later ones.
  if (!(remove & PM_REMOVE)) return detail::HasPendingInput() || detail::FindWindowToPaint() ||
                                     (detail::NextTimerDue() && *detail::NextTimerDue() <= Now());
  return detail::TakeNextMessage(*message, Now()) ? 1 : 0;
}

namespace detail {
bool TakeNextMessage(MSG& message, std::int64_t timerLimit) {
  if (!posted.empty()) {
    message = posted.front();
    posted.pop_front();
    return true;
  }
  if (TakeInput(message)) return true;
  // Taking the message does not clear needsPaint, so the window is found again until it is
  // painted, validated or dispatched.
  if (const HWND paint = FindWindowToPaint()) {
    message = MSG{};
    message.hwnd = paint;
    message.message = WM_PAINT;
    message.time = GetTickCount();
    return true;
  }
  return TakeDueTimer(message, timerLimit);
}
}  // namespace detail

LRESULT DispatchMessage(const MSG* message) {
  if (!message) return 0;
  // A nonzero lParam is the serial set by TakeDueTimer; serials start at 1. A WM_TIMER with lParam
  // 0 goes to the window like other messages.
  if (message->message == WM_TIMER && message->lParam) {
    detail::DispatchTimer(*message);
    return 0;
  }
  if (!message->hwnd) return 0;
  const detail::Window* window = detail::LookupWindow(message->hwnd);
  if (!window || window->destroying) return 0;
  if (message->message == WM_PAINT) {
    // The count is compared, not needsPaint alone, because a procedure may paint and then
    // invalidate again. If beginPaints went from 4 to 5, that new request is kept.
    const std::uint64_t before = window->beginPaints;
    const LRESULT result = SendMessage(message->hwnd, WM_PAINT, 0, 0);
    // A procedure that ignores WM_PAINT would be asked again for ever.
    if (detail::Window* after = detail::LookupWindow(message->hwnd); after && after->beginPaints == before) {
      after->needsPaint = false;
    }
    return result;
  }
  const LRESULT result = SendMessage(message->hwnd, message->message, message->wParam, message->lParam);
  // The key message is sent first and its procedure may destroy the window, hence the second
  // check.
  if (const char16_t c = detail::TranslateKey(*message); c && IsWindow(message->hwnd)) {
    SendMessage(message->hwnd, WM_CHAR, c, message->lParam);
  }
  return result;
}

}  // namespace user
