/*
 * Runs timer controls on window timers. The setters and Realize lead to Arm, which starts,
 * restarts or cancels the window timer. Ticks arrive at a static callback, which finds the object
 * by id in a per-thread table. Disarm takes the entry out, so a tick that is handled later finds
 * nothing and is dropped.
 */
#include "platform/forms/timer.h"

#include <unordered_map>

#include "platform/forms/container.h"
#include "platform/ole/error.h"
#include "platform/user/event_loop.h"
#include "platform/user/guard.h"
#include "platform/user/window.h"

namespace forms {
namespace {

thread_local std::unordered_map<std::uintptr_t, Timer*> running;
thread_local std::uintptr_t lastId = 0x7000;

}  // namespace

Timer::Timer() = default;
Timer::~Timer() { Disarm(); }

void Timer::SetInterval(std::int32_t ms) {
  if (ms < 0 || ms > 65535) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
  interval_ = ms;
  Arm();
}

void Timer::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  Arm();
}

void Timer::Arm() {
  const bool live = container() && user::IsWindow(container()->ContainerWindow());
  if (!enabled_ || interval_ == 0 || !live) {
    Disarm();
    return;
  }
  // A timer of the container's window, so that it goes with the window.
  const user::HWND window = container()->ContainerWindow();
  // The old timer has to be killed while window_ still names its window. Disarm also zeroes id_,
  // so the next line draws a fresh id.
  if (window != window_) Disarm();
  if (!id_) id_ = ++lastId;
  window_ = window;
  // Setting a timer with the same window and id replaces the running one, which restarts the
  // countdown.
  if (user::SetTimer(window_, id_, static_cast<user::UINT>(interval_), &Timer::Tick)) running[id_] = this;
}

void Timer::Disarm() {
  if (!id_) return;
  user::KillTimer(window_, id_);
  running.erase(id_);
  id_ = 0;
  window_ = 0;
}

void Timer::Tick(user::HWND, user::UINT, std::uintptr_t id, user::DWORD) {
  const auto found = running.find(id);
  if (found == running.end()) return;
  Timer* timer = found->second;
  // A timer whose container's window went stops.
  if (!timer->container() || !user::IsWindow(timer->container()->ContainerWindow())) {
    timer->Disarm();
    return;
  }
  if (timer->OnTimer) user::Guarded(timer->window_, [&] { timer->OnTimer(); });
}

}  // namespace forms
