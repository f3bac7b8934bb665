#pragma once
// Horizontal and vertical scroll bars: Value between Min and Max (either
// order; scroll_bar_model.h tells the rules), moved by the user with the
// arrows (SmallChange), the track beside the thumb (LargeChange), the thumb
// itself, and, with the focus, the keys: Left/Up and Right/Down a small
// step, Page Up and Page Down a large one, Home to Min and End to Max.
//
// Change follows every change of Value made by an arrow, the track, a key,
// or code (and a pull into range when Min or Max moves), and the release of
// a thumb drag that moved it; Scroll follows every change while the thumb
// is dragged. A held arrow or track repeats: the first step at the press,
// the next after 400 ms, then one every 50 ms while the pointer stays on
// that part (a track repeat stops once the thumb reaches the pointer).
// Scroll bars raise no mouse events of their own; key events as any
// control, the key's own action after KeyDown (a KeyCode set to 0 there
// does nothing).
#include <cstdint>

#include "platform/forms/control.h"
#include "platform/forms/scroll_bar_model.h"

namespace forms {

class ScrollBar : public Control {
 public:
  static constexpr std::uint32_t kFirstRepeatMs = 400;
  static constexpr std::uint32_t kRepeatMs = 50;

  std::int16_t Value() const { return range_.value; }
  void SetValue(std::int16_t value);  // outside the range: error 380
  std::int16_t Min() const { return range_.min; }
  void SetMin(std::int16_t value);
  std::int16_t Max() const { return range_.max; }
  void SetMax(std::int16_t value);
  std::int16_t SmallChange() const { return range_.smallChange; }
  void SetSmallChange(std::int16_t value);  // 1 to 32767, else error 380
  std::int16_t LargeChange() const { return range_.largeChange; }
  void SetLargeChange(std::int16_t value);

  EventSlot OnChange, OnScroll;

  const ole::Interface& FaceInterface() const override;

 protected:
  explicit ScrollBar(bool vertical) : vertical_(vertical) {}

  void PaintEvent() override;
  user::LRESULT HandleMessage(user::UINT message, user::WPARAM wParam, user::LPARAM lParam) override;
  void MouseDownEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void MouseUpEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void MouseMoveEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void ClickEvent() override {}
  void DblClickEvent() override;
  void KeyDownEvent(std::int16_t& KeyCode, std::int16_t& Shift) override;
  // Pointer positions stay in client pixels: the bar is their only user.
  std::pair<float, float> ToEventUnits(std::int32_t x, std::int32_t y) const override;

 private:
  scroll::Layout CurrentLayout() const;
  std::int32_t Along(float x, float y) const { return static_cast<std::int32_t>(vertical_ ? y : x); }
  void Press(std::int32_t position);
  void StepPart(scroll::Part part);
  // Sets the value, repaints and raises Change (or Scroll while dragging)
  // when it changed.
  void MoveTo(std::int16_t value, bool scrolling);
  void PulledIntoRange();
  void StopRepeat();
  void Repaint();

  bool vertical_;
  scroll::Range range_;
  scroll::Part pressed_ = scroll::Part::None;
  std::int32_t pointer_ = 0;     // last pointer position along the bar
  std::int32_t grab_ = 0;        // where the thumb was taken, from its start
  std::int16_t dragStart_ = 0;   // Value when the thumb was taken
  bool repeating_ = false;
};

class HScrollBar final : public ScrollBar {
 public:
  HScrollBar() : ScrollBar(false) {}
};

class VScrollBar final : public ScrollBar {
 public:
  VScrollBar() : ScrollBar(true) {}
};

}  // namespace forms
