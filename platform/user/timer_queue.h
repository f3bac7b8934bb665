#pragma once
// The per-thread timer queue behind SetTimer and KillTimer. Internal to the
// windowing layer; event_loop.h tells the rules.
#include <cstdint>
#include <optional>

#include "platform/user/types.h"

namespace user::detail {

// The earliest due time among timers not running now.
std::optional<std::int64_t> NextTimerDue();
// Takes the earliest timer due by `limit` and by now (due time, then
// creation order) that is not running: re-arms it and fills a WM_TIMER
// message for it. lParam carries the timer's serial for DispatchTimer.
bool TakeDueTimer(MSG& message, std::int64_t limit);
// Runs a taken timer's procedure, or sends WM_TIMER to its window.
void DispatchTimer(const MSG& message);
void KillWindowTimers(HWND hwnd);

}  // namespace user::detail
