#pragma once
// The pointer and key events of a control or a form as slots that its owner
// sets, and the window behind both, which hands each event to its slot. An
// empty slot ignores the event.
#include <cstdint>
#include <functional>

#include "platform/forms/windowed.h"

namespace forms {

using MouseEventSlot = std::function<void(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y)>;
using KeyEventSlot = std::function<void(std::int16_t& KeyCode, std::int16_t& Shift)>;
using KeyPressSlot = std::function<void(std::int16_t& KeyAscii)>;
using EventSlot = std::function<void()>;

namespace detail {

class SlottedWindow : public Windowed {
 public:
  MouseEventSlot OnMouseDown, OnMouseUp, OnMouseMove;
  EventSlot OnClick, OnDblClick;
  KeyEventSlot OnKeyDown, OnKeyUp;
  KeyPressSlot OnKeyPress;

 protected:
  void MouseDownEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
    if (OnMouseDown) OnMouseDown(Button, Shift, X, Y);
  }
  void MouseUpEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
    if (OnMouseUp) OnMouseUp(Button, Shift, X, Y);
  }
  void MouseMoveEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
    if (OnMouseMove) OnMouseMove(Button, Shift, X, Y);
  }
  void ClickEvent() override {
    if (OnClick) OnClick();
  }
  void DblClickEvent() override {
    if (OnDblClick) OnDblClick();
  }
  void KeyDownEvent(std::int16_t& KeyCode, std::int16_t& Shift) override {
    if (OnKeyDown) OnKeyDown(KeyCode, Shift);
  }
  void KeyUpEvent(std::int16_t& KeyCode, std::int16_t& Shift) override {
    if (OnKeyUp) OnKeyUp(KeyCode, Shift);
  }
  void KeyPressEvent(std::int16_t& KeyAscii) override {
    if (OnKeyPress) OnKeyPress(KeyAscii);
  }
};

}  // namespace detail
}  // namespace forms
