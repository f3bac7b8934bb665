/*
 * Implements a two-state button that keeps its group exclusive. Presses and assignments to the
 * Value property both end in SetValue, which updates the state, clears selected siblings in the
 * same container and then raises Click. Painting derives the look from the stored value, and the
 * interface table exposes the properties to callers.
 */
#include "platform/forms/option_button.h"

#include "platform/forms/button_face.h"
#include "platform/forms/container.h"
#include "platform/forms/control_face.h"
#include "platform/ole/std_picture.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace forms {

void OptionButton::SetValue(bool value) {
  // Setting the current value again does nothing, so it raises no second Click.
  if (value_ == value) return;
  value_ = value;
  Repaint();
  if (!value) return;
  if (container()) {
    for (Control* sibling : container()->Controls()) {
      auto* other = dynamic_cast<OptionButton*>(sibling);
      // Siblings are cleared directly and get no Click; this happens before this button's own
      // Click, so its handler finds the group already settled.
      if (other == nullptr || other == this || !other->value_) continue;
      other->value_ = false;
      other->Repaint();
    }
  }
  // The qualified call is essential: this class overrides ClickEvent with an empty body, so an
  // unqualified call would raise nothing.
  Guard([this] { Control::ClickEvent(); });
}

void OptionButton::SetCaption(ole::String value) {
  caption_ = std::move(value);
  Repaint();
}
void OptionButton::SetPicture(ole::ObjectPtr value) {
  picture_ = std::move(value);
  Repaint();
}
void OptionButton::SetDownPicture(ole::ObjectPtr value) {
  downPicture_ = std::move(value);
  Repaint();
}

void OptionButton::Repaint() {
  // Without a window there is nothing to invalidate. The null rectangle means the whole client
  // area, and 0 leaves the background unerased.
  if (hWnd()) user::InvalidateRect(hWnd(), nullptr, 0);
}

void OptionButton::PaintEvent() {
  const ole::ObjectPtr& shown = value_ && downPicture_ ? downPicture_ : picture_;
  const gdi::HDC dc = user::GetDC(hWnd());
  user::RECT client;
  user::GetClientRect(hWnd(), &client);
  detail::DrawGraphicalButton(dc, client, dynamic_cast<const ole::StdPicture*>(shown.get()), ole::ToAnsi(caption_),
                              value_);
  user::ReleaseDC(hWnd(), dc);
}

void OptionButton::MouseDownEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  // Decided before the base call, which gets Button by reference and may run code that changes it
  // or the value. If that code already selected this option, SetValue returns early.
  const bool selects = Button == 1 && !value_;
  Control::MouseDownEvent(Button, Shift, X, Y);
  if (selects) SetValue(true);
}

const ole::Interface& OptionButton::FaceInterface() const {
  // Built once, on the first call, and shared by all option buttons; the accessors therefore reach
  // their instance through the ControlFace argument.
  static const ole::Interface face = [] {
    FaceBuilder b("_OptionButton", ole::Guid::From("{7D2F8B20-4C3E-4D9F-8A21-7B1C2D3E4F11}"));
    FaceIds id;
    b.property("Value", 0, [](ControlFace& f) { return ole::Bool(f.As<OptionButton>().Value()); },
               [](ControlFace& f, ole::Bool v) { f.As<OptionButton>().SetValue(static_cast<bool>(v)); });
    AddControlMembers(b, id);
    b.property("Caption", id(), [](ControlFace& f) { return f.As<OptionButton>().Caption(); },
               [](ControlFace& f, ole::String v) { f.As<OptionButton>().SetCaption(std::move(v)); });
    b.propertyRef("Picture", id(), [](ControlFace& f) { return f.As<OptionButton>().Picture(); },
                  [](ControlFace& f, ole::ObjectPtr v) { f.As<OptionButton>().SetPicture(std::move(v)); });
    b.propertyRef("DownPicture", id(), [](ControlFace& f) { return f.As<OptionButton>().DownPicture(); },
                  [](ControlFace& f, ole::ObjectPtr v) { f.As<OptionButton>().SetDownPicture(std::move(v)); });
    return b.build();
  }();
  return face;
}

}  // namespace forms
