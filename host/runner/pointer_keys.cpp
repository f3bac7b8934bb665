// The user's pointer and keys: points relative to a named window's top-left
// corner on the screen, queued as input for the waiting loop to deliver.
#include <algorithm>
#include <cmath>
#include <limits>

#include "host/runner/state.h"
#include "platform/backend/headless.h"
#include "platform/ole/string.h"
#include "platform/user/input.h"
#include "platform/user/window.h"

namespace host::runner {
namespace {

using user::MouseButton;
using user::POINT;

// A point beyond the 32-bit range is as far off the screen as one can be.
std::int32_t Clamped(double v) {
  return static_cast<std::int32_t>(std::clamp(v, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                              static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

std::optional<POINT> ScreenPoint(State& s, const std::string& target, std::int32_t x, std::int32_t y, int line) {
  Named* n = s.RequireWindow(target, line);
  if (!n) return std::nullopt;
  user::RECT r{};
  user::GetWindowRect(n->sited.hwnd, &r);
  return POINT{Clamped(static_cast<double>(r.left) + x), Clamped(static_cast<double>(r.top) + y)};
}

MouseButton ButtonOf(std::uint8_t button) {
  if (button & script::kRight) return MouseButton::Right;
  if (button & script::kMiddle) return MouseButton::Middle;
  return MouseButton::Left;
}

user::WPARAM HeldFlags(std::uint8_t buttons) {
  user::WPARAM flags = 0;
  if (buttons & script::kLeft) flags |= user::MK_LBUTTON;
  if (buttons & script::kRight) flags |= user::MK_RBUTTON;
  if (buttons & script::kMiddle) flags |= user::MK_MBUTTON;
  return flags;
}

// The script's key words number the modifiers as the input path does.
unsigned Modifiers(std::uint8_t keys) {
  static_assert(script::kShift == user::kShiftKey && script::kCtrl == user::kCtrlKey &&
                script::kAlt == user::kAltKey);
  return keys;
}

std::int32_t Between(std::int32_t from, std::int32_t to, std::int32_t k, std::int32_t n) {
  const double exact = (static_cast<double>(to) - static_cast<double>(from)) * k / n;
  return Clamped(static_cast<double>(from) + std::round(exact));
}

// Keys without a target go wherever the keyboard focus is, as a user's do.
// With one they go to the window that has the focus within the target; when the
// focus lies elsewhere, the target takes it first, as a click would give it.
bool FocusWithin(State& s, const std::string& target, int line) {
  Named* n = s.RequireWindow(target, line);
  if (!n) return false;
  const user::HWND desktop = user::GetDesktopWindow();
  for (user::HWND h = user::GetFocus(); h != 0 && h != desktop; h = user::GetParent(h))
    if (h == n->sited.hwnd) return true;
  user::SetFocus(n->sited.hwnd);
  return true;
}

}  // namespace

void RunMouse(State& s, const script::Mouse& c, int line) {
  const auto at = ScreenPoint(s, c.target, c.x, c.y, line);
  if (!at) return;
  const unsigned keys = Modifiers(c.keys);
  switch (c.action) {
    case script::Mouse::Action::Move:
      backend::headless::MoveTo(*at, keys, HeldFlags(c.buttons));
      break;
    case script::Mouse::Action::Down:
      backend::headless::Press(*at, ButtonOf(c.buttons), keys);
      break;
    case script::Mouse::Action::Up:
      backend::headless::Release(*at, ButtonOf(c.buttons), keys);
      break;
  }
}

void RunClick(State& s, const script::Click& c, int line) {
  if (const auto at = ScreenPoint(s, c.target, c.x, c.y, line))
    backend::headless::Click(*at, ButtonOf(c.button), Modifiers(c.keys));
}

void RunDblClick(State& s, const script::DblClick& c, int line) {
  if (const auto at = ScreenPoint(s, c.target, c.x, c.y, line))
    backend::headless::DoubleClick(*at, ButtonOf(c.button));
}

void RunDrag(State& s, const script::Drag& c, int line) {
  const auto from = ScreenPoint(s, c.target, c.x1, c.y1, line);
  const auto to = ScreenPoint(s, c.target, c.x2, c.y2, line);
  if (!from || !to) return;
  const MouseButton button = ButtonOf(c.button);
  backend::headless::Press(*from, button);
  for (std::int32_t k = 1; k <= c.steps; ++k)
    backend::headless::MoveTo(POINT{Between(from->x, to->x, k, c.steps), Between(from->y, to->y, k, c.steps)});
  backend::headless::Release(*to, button);
}

void RunHold(State& s, const script::Hold& c, int line) {
  const auto at = ScreenPoint(s, c.target, c.x, c.y, line);
  if (!at) return;
  const MouseButton button = ButtonOf(c.button);
  // The press and its quiet time go together, so that the hold lasts
  // exactly the time given; the release is the next piece of input.
  backend::headless::Press(*at, button);
  s.setup.quiet(c.milliseconds);
  const POINT point = *at;
  s.pending.emplace_back([point, button] { backend::headless::Release(point, button); });
}

void RunKey(State& s, const script::Key& c, int line) {
  if (c.target && !FocusWithin(s, *c.target, line)) return;
  if (c.down) {
    backend::headless::KeyDown(c.code, Modifiers(c.keys));
  } else {
    backend::headless::KeyUp(c.code, Modifiers(c.keys));
  }
}

void RunType(State& s, const script::Type& c, int line) {
  if (!c.target || FocusWithin(s, *c.target, line)) backend::headless::Type(ole::FromUtf8(c.text));
}

}  // namespace host::runner
