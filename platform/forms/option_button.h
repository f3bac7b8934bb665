#pragma once
// The option button, graphical style: raised showing Picture while its
// Value is false, sunken showing DownPicture (Picture when it has none)
// while true. All option buttons placed directly in one container form one
// group, of which at most one is selected.
//
// Events, in order: a left press on an unselected option gives MouseDown,
// then selects it (the group's other option goes off) and gives Click, all
// before that press's release, which gives MouseUp; a press on the selected
// option gives MouseDown and MouseUp, and no Click. Setting Value to true
// by code also deselects the others and gives Click when it was false.
#include <cstdint>

#include "platform/forms/graphical_button.h"

namespace forms {

class OptionButton : public GraphicalButton {
 public:
  OptionButton() = default;

  bool Value() const { return value_; }
  void SetValue(bool value);

  const ole::Interface& FaceInterface() const override;

 protected:
  void PaintEvent() override;
  void MouseDownEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void ClickEvent() override {}  // Click comes with the selecting press

 private:
  bool value_ = false;
};

}  // namespace forms
