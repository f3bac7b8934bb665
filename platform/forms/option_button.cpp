/*
 * Selecting an option, by press or by code, goes through SetValue, which clears the selected
 * siblings in the same container before it raises Click.
 */
#include "platform/forms/option_button.h"

#include "platform/forms/container.h"

namespace forms {

void OptionButton::SetValue(bool value) {
  if (value_ == value) return;
  value_ = value;
  Repaint();
  if (!value) return;
  if (container()) {
    for (Control* sibling : container()->Controls()) {
      auto* other = dynamic_cast<OptionButton*>(sibling);
      if (other == nullptr || other == this || !other->value_) continue;
      other->value_ = false;
      other->Repaint();
    }
  }
  // Qualified, because this class overrides ClickEvent with an empty body and the plain call would
  // raise nothing.
  Guard([this] { Control::ClickEvent(); });
}

void OptionButton::PaintEvent() {
  PaintFace(value_ && downPicture_ ? downPicture_ : picture_, value_);
}

void OptionButton::MouseDownEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  // Decided before the handler runs, which gets Button by reference and may change it. If the
  // handler has already set Value to true, SetValue returns early and no second Click follows.
  const bool selects = Button == 1 && !value_;
  Control::MouseDownEvent(Button, Shift, X, Y);
  if (selects) SetValue(true);
}

const ole::Interface& OptionButton::FaceInterface() const {
  static const ole::Interface face = [] {
    FaceBuilder b("_OptionButton", ole::Guid::From("{7D2F8B20-4C3E-4D9F-8A21-7B1C2D3E4F11}"));
    FaceIds id;
    b.property("Value", 0, [](ControlFace& f) { return ole::Bool(f.As<OptionButton>().Value()); },
               [](ControlFace& f, ole::Bool v) { f.As<OptionButton>().SetValue(static_cast<bool>(v)); });
    AddControlMembers(b, id);
    AddCaptionMember(b, id());
    AddPictureMembers(b, id);
    return b.build();
  }();
  return face;
}

}  // namespace forms
