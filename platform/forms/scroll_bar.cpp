/*
 * Turns pointer, key and timer input, and changes made by code, into moves of a single range.
 * Every change of the value goes through MoveTo, which repaints and raises the event. Press
 * records the part under the pointer and either starts a thumb drag or makes one step and starts
 * the repeat timer; mouse moves and timer messages then work from that recorded part until the
 * release clears it. The layout is computed afresh from the range and the client area whenever it
 * is needed.
 */
#include "platform/forms/scroll_bar.h"

#include <utility>

#include "platform/forms/control_face.h"
#include "platform/user/event_loop.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace forms {
namespace {

constexpr std::uintptr_t kRepeatTimer = 1;
constexpr int VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24;

}  // namespace

void ScrollBar::SetValue(std::int16_t value) {
  scroll::CheckValue(range_, value);
  MoveTo(value, false);
}

void ScrollBar::SetMin(std::int16_t value) {
  range_.min = value;
  PulledIntoRange();
}

void ScrollBar::SetMax(std::int16_t value) {
  range_.max = value;
  PulledIntoRange();
}

void ScrollBar::PulledIntoRange() {
  Repaint();  // the thumb moves with the range even when the value stays
  // With Value 80, lowering Max from 100 to 50 moves Value to 50 and raises Change.
  MoveTo(scroll::Clamp(range_, range_.value), false);
}

void ScrollBar::SetSmallChange(std::int16_t value) {
  scroll::CheckStep(value);
  range_.smallChange = value;
}

void ScrollBar::SetLargeChange(std::int16_t value) {
  scroll::CheckStep(value);
  range_.largeChange = value;
  Repaint();
}

void ScrollBar::MoveTo(std::int16_t value, bool scrolling) {
  // An unchanged value raises nothing, so an arrow held at the end of the range stays silent.
  if (value == range_.value) return;
  // Stored before the event, so the handler already reads the new value.
  range_.value = value;
  Repaint();
  Guard([&] {
    if (scrolling) {
      if (OnScroll) OnScroll();
    } else if (OnChange) {
      OnChange();
    }
  });
}

void ScrollBar::Repaint() {
  // Without a window there is nothing to repaint; the properties can still be set.
  if (hWnd()) user::InvalidateRect(hWnd(), nullptr, 0);
}

scroll::Layout ScrollBar::CurrentLayout() const {
  user::RECT client{};
  if (hWnd()) user::GetClientRect(hWnd(), &client);
  const std::int32_t w = client.right - client.left, h = client.bottom - client.top;
  // Length along the bar comes first, then its thickness. Without a window both are 0.
  return scroll::LayOut(range_, vertical_ ? h : w, vertical_ ? w : h);
}

std::pair<float, float> ScrollBar::ToEventUnits(std::int32_t x, std::int32_t y) const {
  return {static_cast<float>(x), static_cast<float>(y)};
}

void ScrollBar::StepPart(scroll::Part part) {
  using scroll::Part;
  switch (part) {
    case Part::ArrowToMin: MoveTo(scroll::Stepped(range_, -range_.smallChange), false); break;
    case Part::ArrowToMax: MoveTo(scroll::Stepped(range_, range_.smallChange), false); break;
    case Part::PageToMin: MoveTo(scroll::Stepped(range_, -range_.largeChange), false); break;
    case Part::PageToMax: MoveTo(scroll::Stepped(range_, range_.largeChange), false); break;
    default: break;
  }
}

void ScrollBar::Press(std::int32_t position) {
  const scroll::Layout layout = CurrentLayout();
  pointer_ = position;
  pressed_ = scroll::HitTest(layout, position);
  if (pressed_ == scroll::Part::None) return;
  if (pressed_ == scroll::Part::Thumb) {
    // Keeps the thumb from jumping to the pointer: taken at 46 with its start at 40, grab_ is 6,
    // and a pointer at 60 asks for a start of 54.
    grab_ = position - layout.thumbStart;
    dragStart_ = range_.value;
    Repaint();
    return;
  }
  Repaint();
  StepPart(pressed_);
  // Tested again because StepPart runs the Change handler, during which the button may have been
  // released or the window closed.
  if (hWnd() && pressed_ != scroll::Part::None) {
    user::SetTimer(hWnd(), kRepeatTimer, kFirstRepeatMs, nullptr);
    repeating_ = true;
  }
}

void ScrollBar::StopRepeat() {
  // When the window is already gone, just the flag is left to clear.
  if (repeating_ && hWnd()) user::KillTimer(hWnd(), kRepeatTimer);
  repeating_ = false;
}

user::LRESULT ScrollBar::HandleMessage(user::UINT message, user::WPARAM wParam, user::LPARAM lParam) {
  if (message == user::WM_TIMER && wParam == kRepeatTimer) {
    // A timer message can still be queued when the timer is stopped; it is dropped here.
    if (!repeating_) return 0;
    // Setting the same timer again replaces its interval, turning the first 400 ms wait into 50 ms
    // repeats.
    user::SetTimer(hWnd(), kRepeatTimer, kRepeatMs, nullptr);
    // Only while the pointer stays on the pressed part: off it, or once a
    // track repeat has brought the thumb under it, the repeat waits.
    if (scroll::HitTest(CurrentLayout(), pointer_) == pressed_) Guard([&] { StepPart(pressed_); });
    return 0;
  }
  return Control::HandleMessage(message, wParam, lParam);
}

void ScrollBar::MouseDownEvent(std::int16_t& Button, std::int16_t&, float& X, float& Y) {
  if (Button == 1) Press(Along(X, Y));
}

// The event carries no position, so the last recorded one is used.
void ScrollBar::DblClickEvent() {
  // The second press of a double click acts as a press of its own.
  Press(pointer_);
}

void ScrollBar::MouseMoveEvent(std::int16_t&, std::int16_t&, float& X, float& Y) {
  // Recorded even without a drag, since the timer and the painting compare it with the pressed
  // part.
  pointer_ = Along(X, Y);
  if (pressed_ != scroll::Part::Thumb) return;
  const scroll::Layout layout = CurrentLayout();
  MoveTo(scroll::ValueAtThumb(range_, layout, pointer_ - grab_), true);
}

void ScrollBar::MouseUpEvent(std::int16_t& Button, std::int16_t&, float& X, float& Y) {
  if (Button != 1 || pressed_ == scroll::Part::None) return;
  pointer_ = Along(X, Y);
  // Cleared before the Change handler runs, so the handler finds the press already over.
  const scroll::Part released = std::exchange(pressed_, scroll::Part::None);
  StopRepeat();
  Repaint();
  // Steps raised their Change as they happened; a drag raises it here, once. Dragging from 10 to
  // 30 and back to 10 raises Scroll but no Change.
  if (released == scroll::Part::Thumb && range_.value != dragStart_) {
    Guard([&] {
      if (OnChange) OnChange();
    });
  }
}

void ScrollBar::KeyDownEvent(std::int16_t& KeyCode, std::int16_t& Shift) {
  Control::KeyDownEvent(KeyCode, Shift);
  switch (KeyCode) {
    case user::VK_LEFT: case user::VK_UP: StepPart(scroll::Part::ArrowToMin); break;
    case user::VK_RIGHT: case user::VK_DOWN: StepPart(scroll::Part::ArrowToMax); break;
    case VK_PRIOR: StepPart(scroll::Part::PageToMin); break;
    case VK_NEXT: StepPart(scroll::Part::PageToMax); break;
    // Home and End go to Min and Max as named, even when Min is the larger.
    case VK_HOME: MoveTo(range_.min, false); break;
    case VK_END: MoveTo(range_.max, false); break;
    default: break;
  }
}

const ole::Interface& ScrollBar::FaceInterface() const {
  static const ole::Interface face = [] {
    FaceBuilder b("_ScrollBar", ole::Guid::From("{7D2F8B20-4C3E-4D9F-8A21-7B1C2D3E4F12}"));
    FaceIds id;
    // Id 0 marks the default member in OLE Automation, so the object used without a member name
    // stands for its Value.
    b.property("Value", 0, [](ControlFace& f) { return f.As<ScrollBar>().Value(); },
               [](ControlFace& f, std::int16_t v) { f.As<ScrollBar>().SetValue(v); });
    AddControlMembers(b, id);
    b.property("Min", id(), [](ControlFace& f) { return f.As<ScrollBar>().Min(); },
               [](ControlFace& f, std::int16_t v) { f.As<ScrollBar>().SetMin(v); });
    b.property("Max", id(), [](ControlFace& f) { return f.As<ScrollBar>().Max(); },
               [](ControlFace& f, std::int16_t v) { f.As<ScrollBar>().SetMax(v); });
    b.property("SmallChange", id(), [](ControlFace& f) { return f.As<ScrollBar>().SmallChange(); },
               [](ControlFace& f, std::int16_t v) { f.As<ScrollBar>().SetSmallChange(v); });
    b.property("LargeChange", id(), [](ControlFace& f) { return f.As<ScrollBar>().LargeChange(); },
               [](ControlFace& f, std::int16_t v) { f.As<ScrollBar>().SetLargeChange(v); });
    return b.build();
  }();
  return face;
}

}  // namespace forms
