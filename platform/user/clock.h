#pragma once
// The one clock of the platform. Every timer, tick count and time of day
// reads it, so a run is reproducible when it is virtual.
//
// Virtual (headless, the default): milliseconds since the run started,
// beginning at 0, with the time of day starting at 10:00:00. It moves only
// when the event loop lets time pass: Advance, a scheduled wait, and the
// 1 ms quantum of a yield that finds nothing to do (event_loop.h).
// Real (live): a monotonic clock for ticks and the local time of day.
#include <cstdint>

#include "platform/user/types.h"

namespace user {

// Milliseconds since the run started.
std::int64_t Now();
bool IsClockVirtual();

// Switches the clock; either call restarts it at 0.
void UseVirtualClock(std::int64_t startTimeOfDayMs = 10 * 3600 * 1000);
void UseRealClock();

// Windows names.
DWORD GetTickCount();
// Seconds since midnight with fractions, as a 32-bit float (the runtime's
// Timer): the resolution a float leaves at that magnitude is what callers get.
float TimeOfDaySeconds();

namespace detail {
// Moves the virtual clock forward; only the event loop calls this.
void AdvanceVirtualClock(std::int64_t ms);
}  // namespace detail

}  // namespace user
