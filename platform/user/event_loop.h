#pragma once
// The event loop: where time passes, where queued work is done and where
// outside input (the host script, the live window's events) comes in.
//
// Work is done in the order PeekMessage gives (message.h): posted messages,
// input, paints, then due timers. Timers fire in order of due time, ties in
// order of creation.
//
// Time (virtual clock, clock.h):
// - A handler runs in no time. Time passes only in the loops below.
// - DoEvents processes everything pending and returns. A DoEvents that
//   found no posted message, input or due timer (a repaint alone does not
//   count) lets exactly 1 ms pass before it returns; timers that this makes
//   due fire in the next yield.
// - Advance(ms) delivers every due timer and message in time order until the
//   clock reaches now + ms. A handler that yields inside it advances by the
//   1 ms rule above, and so takes part in the same timeline.
// - ScheduleWait(ms) marks the next ms of the timeline as quiet: no outside
//   input comes before then. Blocking loops jump to the next due timer or to
//   the end of the quiet time; DoEvents moves by 1 ms.
//
// Outside input comes from the idle source (SetIdleSource): a function the
// loop calls whenever nothing is pending or due and no quiet time is left,
// in every loop (the top-level loop, DoEvents, a modal loop), except that a
// DoEvents right after input was delivered, with no time passed since, lets
// 1 ms pass instead: a loop that yields sees the effect of the input (a
// release ends a repeat loop) before the next command comes. It runs one
// piece of outside input (a host-script command, for instance: it may
// inject input, call into controls, or schedule a wait) and returns true,
// or returns false once it has nothing more, ever. A source that returns
// true without doing anything is asked again at once. The source may be
// called again from inside what it runs (a handler that yields while
// nothing is due): it must take its next piece of input each time, so that
// a command runs nested in whatever loop is waiting, as a user's action
// would. Once exhausted it is not called again; a blocking loop then
// returns, and DoEvents lets 1 ms pass. A source that presses and holds
// injects the press and schedules the wait in the same call, so that the
// hold lasts exactly the wait.
//
// Timers (SetTimer) are re-armed when they fire, to the firing time plus
// their interval; SetTimer inside the handler re-arms again (a changed
// interval counts from that call), KillTimer inside it removes the timer.
// A timer never runs nested inside its own handler: while its handler runs
// (yielding, for instance), it is not delivered; once the handler returns
// it fires again as soon as it is due, once, however many of its intervals
// passed. Another timer that comes due while a handler yields is delivered
// inside that yield.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/user/types.h"

namespace user {

// Processes everything pending (posted messages, input, paints, due
// timers) without letting time pass or asking the idle source.
void ProcessPending();

// The runtime's DoEvents: see above.
void DoEvents();

void Advance(std::int64_t ms);
void ScheduleWait(std::int64_t ms);

using IdleSource = std::function<bool()>;
void SetIdleSource(IdleSource source);  // also clears the exhausted state
bool IsIdleSourceExhausted();
// For a live idle source: how long it may block waiting for input, in ms;
// 0 inside DoEvents (poll only), -1 when nothing is due (wait for input).
std::int64_t IdleWaitLimit();

// The top-level loop: runs until the idle source is exhausted (or there is
// none) and nothing is left to do before the end of any quiet time.
void RunMessageLoop();
// A nested loop for modal forms and the like: runs until done() is true,
// checked after every piece of work, or until the idle source is exhausted.
// Returns done().
bool RunLoopUntil(const std::function<bool()>& done);
// Runs until the window is destroyed (a modal form); true when it was.
bool RunModalLoop(HWND hwnd);

// Timers. Elapse below 10 ms counts as 10 ms. A window timer with no
// procedure sends WM_TIMER (wParam: the identifier) to the window's
// current procedure; with a procedure, the procedure is called with the
// window, WM_TIMER, the identifier and the tick count. hwnd 0: the
// identifier is chosen (unless it names an existing thread timer) and
// returned. Setting an existing (window, identifier) replaces its interval
// and procedure and re-arms it. 0 on failure (a stale window).
std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, UINT elapseMs, TIMERPROC procedure);
BOOL KillTimer(HWND hwnd, std::uintptr_t id);

}  // namespace user
