#pragma once
// The extender: the object by which a host holds a sited control. It has
// the members the container adds (Name, Left, Top, Width, Height in the
// form's scale, Visible, Move, Parent, Object) and forwards every other
// member, by name or dispatch id, to the control itself, so
// Invoke(extender, "Refresh") runs the control's own Refresh. Events come
// from the control: a host connects to the control (Object).
#include <memory>

#include "platform/ole/object.h"

namespace forms {

class UserControl;

class Extender final : public ole::Object {
 public:
  explicit Extender(std::shared_ptr<UserControl> control);

  const ole::Interface& dispatchInterface() const override;

  UserControl& control() const { return *control_; }
  std::shared_ptr<UserControl> Object() const { return control_; }

  ole::String Name() const;
  float Left() const;
  void SetLeft(float value);
  float Top() const;
  void SetTop(float value);
  float Width() const;
  void SetWidth(float value);  // negative: error 380
  float Height() const;
  void SetHeight(float value);
  void Move(float left, const ole::Variant& top, const ole::Variant& width, const ole::Variant& height);
  bool Visible() const;
  void SetVisible(bool value);
  ole::ObjectPtr Parent() const;

 private:
  std::shared_ptr<UserControl> control_;
};

}  // namespace forms
