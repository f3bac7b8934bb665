#pragma once
// Returns the thread's windowing state to that of a fresh run: every window
// destroyed (with WM_DESTROY), queued messages and input dropped, timers
// killed, keys and buttons up, pointer at (0, 0), focus, capture, update
// lock and cursor cleared, no idle source, no queued answers, the clock
// virtual at its start. A backend calls it when a run starts; tests call
// it between cases.
namespace user {

void ResetThreadState();

namespace detail {
void ClearPostedMessages();
void KillAllTimers();
void ResetInput();
void ResetLoop();
}  // namespace detail

}  // namespace user
