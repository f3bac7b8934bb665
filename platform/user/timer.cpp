/*
 * Keeps the thread's timers in one vector and picks the next by due time. SetTimer adds or re-arms
 * an entry, TakeDueTimer turns a due one into a WM_TIMER message, and DispatchTimer finds it again
 * by serial and runs it. Procedures may add or kill timers, which moves entries, so no Timer
 * pointer may be kept across a call to one.
 */
#include <algorithm>
#include <limits>
#include <vector>

#include "platform/user/clock.h"
#include "platform/user/event_loop.h"
#include "platform/user/guard.h"
#include "platform/user/message.h"
#include "platform/user/reset.h"
#include "platform/user/timer_queue.h"
#include "platform/user/window.h"

namespace user {
namespace {

// Shorter periods are raised to this, so a period of 0 cannot make a timer due again at once.
constexpr UINT kMinimumElapse = 10;

struct Timer {
  std::uint64_t serial = 0;  // identity of this timer; never reused
  std::uint64_t order = 0;   // creation order, for ties
  HWND hwnd = 0;
  std::uintptr_t id = 0;
  UINT elapse = 0;
  TIMERPROC procedure = nullptr;
  std::int64_t due = 0;
  bool running = false;
};

struct Queue {
  std::vector<Timer> timers;
  std::uint64_t nextSerial = 1;
  std::uintptr_t nextThreadId = 0x7FF0;
};

thread_local Queue queue;

Timer* Find(HWND hwnd, std::uintptr_t id) {
  for (Timer& t : queue.timers) {
    if (t.hwnd == hwnd && t.id == id) return &t;
  }
  return nullptr;
}

Timer* FindSerial(std::uint64_t serial) {
  for (Timer& t : queue.timers) {
    if (t.serial == serial) return &t;
  }
  return nullptr;
}

Timer* EarliestDue(std::int64_t limit) {
  Timer* best = nullptr;
  for (Timer& t : queue.timers) {
    // A timer whose procedure is still running is passed over, so a nested event loop does not
    // enter it again.
    if (t.running || t.due > limit) continue;
    if (!best || t.due < best->due || (t.due == best->due && t.order < best->order)) best = &t;
  }
  return best;
}

}  // namespace

std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, UINT elapseMs, TIMERPROC procedure) {
  if (hwnd && !IsWindow(hwnd)) return 0;
  const UINT elapse = std::max(elapseMs, kMinimumElapse);
  Timer* timer = Find(hwnd, id);
  // A timer without a window keeps its id only if that id is already in use; otherwise it gets a
  // new one, the first being 0x7FF1.
  if (!hwnd && (!timer || id == 0)) {
    do {
      id = ++queue.nextThreadId;
    } while (Find(0, id));
    timer = nullptr;
  }
  if (!timer) {
    Timer fresh;
    fresh.serial = queue.nextSerial++;
    fresh.order = fresh.serial;
    fresh.hwnd = hwnd;
    fresh.id = id;
    queue.timers.push_back(fresh);
    timer = &queue.timers.back();
  }
  // Setting an existing timer again changes it in place: serial and order stay, and the wait
  // starts over.
  timer->elapse = elapse;
  timer->procedure = procedure;
  timer->due = Now() + elapse;
  // 0 means failure, so a window timer with id 0 returns 1.
  return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, std::uintptr_t id) {
  auto at = std::find_if(queue.timers.begin(), queue.timers.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (at == queue.timers.end()) return 0;
  queue.timers.erase(at);
  return 1;
}

namespace detail {

std::optional<std::int64_t> NextTimerDue() {
  const Timer* t = EarliestDue(std::numeric_limits<std::int64_t>::max());
  return t ? std::optional<std::int64_t>(t->due) : std::nullopt;
}

bool TakeDueTimer(MSG& message, std::int64_t limit) {
  Timer* t = EarliestDue(std::min(limit, Now()));
  if (!t) return false;
  // Counted from now, not from the old due time, so missed periods are not made up: due at 100
  // with a period of 50 and taken at 230, it is next due at 280.
  t->due = Now() + t->elapse;
  message = MSG{};
  message.hwnd = t->hwnd;
  message.message = WM_TIMER;
  message.wParam = t->id;
  message.lParam = static_cast<LPARAM>(t->serial);
  message.time = GetTickCount();
  return true;
}

void DispatchTimer(const MSG& message) {
  const auto serial = static_cast<std::uint64_t>(message.lParam);
  Timer* t = FindSerial(serial);
  // A timer killed after its message was taken is not found, even if a new one has the same window
  // and id.
  if (!t || t->running) return;
  t->running = true;
  const HWND hwnd = t->hwnd;
  const std::uintptr_t id = t->id;
  if (TIMERPROC procedure = t->procedure) {
    Guarded(hwnd, [&] { procedure(hwnd, WM_TIMER, id, GetTickCount()); });
  } else if (hwnd) {
    SendMessage(hwnd, WM_TIMER, id, 0);
  }
  // Looked up again because the procedure may have killed the timer or moved the vector's entries.
  if (Timer* after = FindSerial(serial)) after->running = false;
}

// The counters start over too, so window-less timers get the same ids in each run.
void KillAllTimers() { queue = Queue{}; }

void KillWindowTimers(HWND hwnd) {
  std::erase_if(queue.timers, [&](const Timer& t) { return t.hwnd == hwnd; });
}

}  // namespace detail
}  // namespace user
