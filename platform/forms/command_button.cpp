/*
 * Tracks the left button and Space as two separate holds on the button and repaints when the
 * pressed look changes. The mouse and key handlers update the holds, and letting go of one leaves
 * the button sunken if the other still applies. A left release also leaves a mark that lets the
 * following click through.
 */
#include "platform/forms/command_button.h"

#include <utility>

#include "platform/user/window.h"

namespace forms {

void CommandButton::SetDisabledPicture(ole::ObjectPtr value) {
  disabledPicture_ = std::move(value);
  Repaint();
}

void CommandButton::SetSunken(bool sunken) {
  // Mouse moves call this constantly; the early return keeps them from repainting each time.
  if (sunken_ == sunken) return;
  sunken_ = sunken;
  Repaint();
}

void CommandButton::PaintEvent() {
  const ole::ObjectPtr* shown = &picture_;
  // Disabled wins over pressed, and a state without its own picture shows the normal one.
  if (!Enabled() && disabledPicture_) shown = &disabledPicture_;
  else if (sunken_ && downPicture_) shown = &downPicture_;
  PaintFace(*shown, sunken_);
}

user::LRESULT CommandButton::HandleMessage(user::UINT message, user::WPARAM wParam, user::LPARAM lParam) {
  // The release of Space may go to another window once the focus is gone, so the hold ends here,
  // without a click.
  if (message == user::WM_KILLFOCUS && spaceHeld_) {
    spaceHeld_ = false;
    SetSunken(leftHeld_);
  }
  return Control::HandleMessage(message, wParam, lParam);
}

void CommandButton::MouseDownEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  if (Button == 1) {
    leftHeld_ = true;
    SetSunken(true);
  }
  Control::MouseDownEvent(Button, Shift, X, Y);
}

void CommandButton::MouseMoveEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  // The far edges are outside: at width 100, X = 99 sinks the button and X = 100 raises it.
  if (leftHeld_) SetSunken(spaceHeld_ || (X >= 0 && Y >= 0 && X < Width() && Y < Height()));
  Control::MouseMoveEvent(Button, Shift, X, Y);
}

void CommandButton::MouseUpEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  leftReleased_ = Button == 1 && leftHeld_;
  if (Button == 1) {
    leftHeld_ = false;
    SetSunken(spaceHeld_);
  }
  Control::MouseUpEvent(Button, Shift, X, Y);
}

void CommandButton::ClickEvent() {
  // The base follows any release over the button with a click; only the
  // left button clicks a command button.
  if (!std::exchange(leftReleased_, false)) return;
  Control::ClickEvent();
}

void CommandButton::KeyDownEvent(std::int16_t& KeyCode, std::int16_t& Shift) {
  // KeyCode is passed by reference, so the test below sees what the base call left in it.
  Control::KeyDownEvent(KeyCode, Shift);
  if (KeyCode == user::VK_SPACE) {
    spaceHeld_ = true;
    SetSunken(true);
  } else if (KeyCode == user::VK_RETURN) {
    // Calls the base directly, since this class's ClickEvent drops a click without a left release.
    Control::ClickEvent();
  }
}

void CommandButton::KeyUpEvent(std::int16_t& KeyCode, std::int16_t& Shift) {
  Control::KeyUpEvent(KeyCode, Shift);
  if (KeyCode == user::VK_SPACE && spaceHeld_) {
    spaceHeld_ = false;
    SetSunken(leftHeld_);
    Control::ClickEvent();
  }
}

const ole::Interface& CommandButton::FaceInterface() const {
  static const ole::Interface face = [] {
    FaceBuilder b("_CommandButton", ole::Guid::From("{7D2F8B20-4C3E-4D9F-8A21-7B1C2D3E4F10}"));
    FaceIds id;
    AddCaptionMember(b, 0);
    AddControlMembers(b, id);
    AddPictureMembers(b, id);
    b.propertyRef("DisabledPicture", id(), [](ControlFace& f) { return f.As<CommandButton>().DisabledPicture(); },
                  [](ControlFace& f, ole::ObjectPtr v) { f.As<CommandButton>().SetDisabledPicture(std::move(v)); });
    return b.build();
  }();
  return face;
}

}  // namespace forms
