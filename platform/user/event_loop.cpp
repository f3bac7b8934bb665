#include "platform/user/event_loop.h"

#include <utility>
#include <algorithm>
#include <limits>

#include "platform/user/clock.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/reset.h"
#include "platform/user/timer_queue.h"
#include "platform/user/window.h"

namespace user {
namespace {

constexpr std::int64_t kNoQuiet = std::numeric_limits<std::int64_t>::min();

struct LoopState {
  IdleSource source;
  bool exhausted = false;
  std::int64_t quietUntil = kNoQuiet;
  std::int64_t waitLimit = 0;
  bool inputUnsettled = false;  // input delivered since time last passed
};

thread_local LoopState loop;

enum class Work { None, Paint, Real };

// One piece of pending work: a posted message, input, a paint or a timer
// due by `timerLimit`. Each loop passes the time it started at (or the end
// of an Advance), so that a handler that outlasts its timer's interval
// cannot keep one pass of a loop busy for ever.
Work PumpOne(std::int64_t timerLimit) {
  const unsigned modifiers = detail::DeliveringModifiers();
  MSG message;
  if (!detail::TakeNextMessage(message, timerLimit)) return Work::None;
  DispatchMessage(&message);
  detail::SetDeliveringModifiers(modifiers);
  const UINT m = message.message;
  if ((m >= WM_KEYDOWN && m <= WM_CHAR) || (m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK)) loop.inputUnsettled = true;
  return message.message == WM_PAINT ? Work::Paint : Work::Real;
}

void PassTime(std::int64_t ms) {
  if (ms <= 0) return;
  detail::AdvanceVirtualClock(ms);
  loop.inputUnsettled = false;
}

bool Quiet() { return IsClockVirtual() && Now() < loop.quietUntil; }

// Asks the idle source for one piece of outside input; false when there is
// none, ever.
bool AskIdleSource(std::int64_t waitLimit) {
  if (!loop.source || loop.exhausted) return false;
  const std::int64_t outer = std::exchange(loop.waitLimit, waitLimit);
  const IdleSource source = loop.source;  // the source may replace itself
  const bool more = source();
  loop.waitLimit = outer;
  if (!more && !loop.exhausted) loop.exhausted = true;
  return more;
}

// Lets virtual time pass up to the next due timer, at most to `limit`.
void JumpTowards(std::int64_t limit) {
  std::int64_t target = limit;
  if (const auto due = detail::NextTimerDue()) target = std::min(target, std::max(*due, Now()));
  PassTime(target - Now());
}

std::int64_t BlockingWaitLimit() {
  const auto due = detail::NextTimerDue();
  return due ? std::max<std::int64_t>(*due - Now(), 0) : -1;
}

// The body of every blocking loop. Returns false when the loop should end
// because no outside input will come any more.
bool BlockingStep(const std::function<bool()>& done) {
  const std::int64_t start = Now();
  while (PumpOne(start) != Work::None) {
    if (done && done()) return true;
  }
  if (done && done()) return true;
  if (Quiet()) {
    JumpTowards(loop.quietUntil);
    return true;
  }
  return AskIdleSource(IsClockVirtual() ? 0 : BlockingWaitLimit());
}

}  // namespace

void ProcessPending() {
  const std::int64_t start = Now();
  while (PumpOne(start) != Work::None) {
  }
}

void DoEvents() {
  bool real = false;
  const std::int64_t start = Now();
  for (;;) {
    for (Work w; (w = PumpOne(start)) != Work::None;) real = real || w == Work::Real;
    if (real) return;
    if (!IsClockVirtual()) {
      if (AskIdleSource(0)) ProcessPending();
      return;
    }
    // Right after input was delivered, the loop that yields gets 1 ms to
    // see its effect before more outside input comes.
    if (Quiet() || loop.inputUnsettled || !AskIdleSource(0)) {
      PassTime(1);
      return;
    }
    // The source ran something: do what it left pending, or ask again.
  }
}

void Advance(std::int64_t ms) {
  const std::int64_t target = Now() + std::max<std::int64_t>(ms, 0);
  if (!IsClockVirtual()) {
    RunLoopUntil([&] { return Now() >= target; });
    return;
  }
  loop.quietUntil = std::max(loop.quietUntil, target);
  for (;;) {
    while (PumpOne(target) != Work::None) {
    }
    if (Now() >= target) return;
    JumpTowards(target);
  }
}

void ScheduleWait(std::int64_t ms) {
  if (ms > 0) loop.quietUntil = std::max(loop.quietUntil, Now() + ms);
}

void SetIdleSource(IdleSource source) {
  loop.source = std::move(source);
  loop.exhausted = false;
}

bool IsIdleSourceExhausted() { return !loop.source || loop.exhausted; }

std::int64_t IdleWaitLimit() { return loop.waitLimit; }

namespace detail {
void ResetLoop() { loop = LoopState{}; }
}  // namespace detail

void RunMessageLoop() {
  while (BlockingStep(nullptr)) {
  }
}

bool RunLoopUntil(const std::function<bool()>& done) {
  while (!done()) {
    if (!BlockingStep(done)) break;
  }
  return done();
}

bool RunModalLoop(HWND hwnd) {
  return RunLoopUntil([hwnd] { return !IsWindow(hwnd); });
}

}  // namespace user
