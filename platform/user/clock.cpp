/*
 * Serves time per thread from one of two sources: a counter that only AdvanceVirtualClock moves,
 * or the steady clock measured from realStart. Time of day follows the same switch. Both Use
 * functions restart Now() at 0, so a time taken before a switch can't be compared with one taken
 * after it.
 */
#include "platform/user/clock.h"

#include <chrono>
#include <ctime>

namespace user {
namespace {

constexpr std::int64_t kMsPerDay = 24LL * 3600 * 1000;

struct ClockState {
  bool isVirtual = true;
  std::int64_t virtualNow = 0;
  std::int64_t startTimeOfDayMs = 10 * 3600 * 1000;
  std::chrono::steady_clock::time_point realStart = std::chrono::steady_clock::now();
};

thread_local ClockState clock;

std::int64_t RealTimeOfDayMs() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return (static_cast<std::int64_t>(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 + ms;
}

}  // namespace

std::int64_t Now() {
  if (clock.isVirtual) return clock.virtualNow;
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - clock.realStart)
      .count();
}

bool IsClockVirtual() { return clock.isVirtual; }

void UseVirtualClock(std::int64_t startTimeOfDayMs) {
  clock.isVirtual = true;
  clock.virtualNow = 0;
  // The remainder of a negative number is negative, so a day is added and reduced again: -1000
  // becomes 86399000, which is 23:59:59.
  clock.startTimeOfDayMs = ((startTimeOfDayMs % kMsPerDay) + kMsPerDay) % kMsPerDay;
}

void UseRealClock() {
  clock.isVirtual = false;
  clock.realStart = std::chrono::steady_clock::now();
}

// Wraps to 0 after 2^32 ms, about 49.7 days.
DWORD GetTickCount() { return static_cast<DWORD>(static_cast<std::uint64_t>(Now()) & 0xFFFFFFFFu); }

float TimeOfDaySeconds() {
  const std::int64_t ms =
      clock.isVirtual ? (clock.startTimeOfDayMs + clock.virtualNow) % kMsPerDay : RealTimeOfDayMs();
  // At 10:00:00 the value is 36000, where neighbouring floats lie 1/256 s apart.
  return static_cast<float>(static_cast<double>(ms) / 1000.0);
}

namespace detail {
void AdvanceVirtualClock(std::int64_t ms) {
  if (clock.isVirtual && ms > 0) clock.virtualNow += ms;
}
}  // namespace detail

}  // namespace user
