#pragma once
// The command button, graphical style: a raised face showing Picture
// (DownPicture while pressed, DisabledPicture while disabled, when given)
// centred, and its Caption; sunken while the left button holds it down with
// the pointer over it, or while Space is held on it.
//
// Events, in order: a left press gives MouseDown; its release gives MouseUp
// and then, when the pointer is still over the button, Click. Other buttons
// give MouseDown and MouseUp only. With the focus, Enter gives KeyDown and
// Click; Space gives KeyDown, and its release KeyUp and then Click. KeyPress
// comes with each character as for any control.
#include <cstdint>

#include "platform/forms/graphical_button.h"

namespace forms {

class CommandButton : public GraphicalButton {
 public:
  CommandButton() = default;

  const ole::ObjectPtr& DisabledPicture() const { return disabledPicture_; }
  void SetDisabledPicture(ole::ObjectPtr value);

  // Whether the button is drawn pressed now.
  bool Sunken() const { return sunken_; }

  const ole::Interface& FaceInterface() const override;

 protected:
  void PaintEvent() override;
  user::LRESULT HandleMessage(user::UINT message, user::WPARAM wParam, user::LPARAM lParam) override;
  void MouseDownEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void MouseUpEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void MouseMoveEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void ClickEvent() override;
  void KeyDownEvent(std::int16_t& KeyCode, std::int16_t& Shift) override;
  void KeyUpEvent(std::int16_t& KeyCode, std::int16_t& Shift) override;

 private:
  void SetSunken(bool sunken);

  ole::ObjectPtr disabledPicture_;
  bool leftHeld_ = false;   // a left press not yet released
  bool spaceHeld_ = false;  // Space down with the focus here
  bool leftReleased_ = false;  // the release the base's Click follows was the left button's
  bool sunken_ = false;
};

}  // namespace forms
