#pragma once
// The base of the embeddable controls: an ole object with a window that a
// host sites on a form (siting.h), a drawing surface of its own (surface.h)
// and a container of child controls, which are members of the derived class
// added in its constructor:
//
//   class ImgZoom : public forms::UserControl {
//     forms::Shape ShMarco[2], Selector;
//     ImgZoom() {                         // UserControl_Initialize
//       Add(ShMarco[0], "ShMarco", 0);
//       ...
//     }
//    protected:
//     void UserControl_MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
//       RaiseEvent("MouseDown", Button, Shift, X, Y);
//     }
//   };
//
// Lifecycle as the host drives it: the constructor (Initialize), then
// UserControl_InitProperties on first placement or UserControl_ReadProperties
// with the saved bag, UserControl_Resize, UserControl_Show; Resize after
// every size change, Show each time it becomes visible, Terminate when the
// host removes it. Every call from the platform into the control runs behind
// the guard. Width and Height are the control's size in twips; its own
// scale measures its inner area (twips by default).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/surface.h"
#include "platform/forms/windowed.h"
#include "platform/ole/object.h"
#include "platform/ole/property_bag.h"

namespace forms {

class Form;
class Extender;

struct AmbientProperties {
  bool UserMode = true;      // run mode; false while a designer hosts it
  ole::String DisplayName;   // the name the host gave the control
};

class UserControl : public ole::Object, public detail::Windowed, public Surface {
 public:
  ~UserControl() override;

  const AmbientProperties& Ambient() const { return ambient_; }
  // The object by which the host holds the control (null until sited).
  ole::ObjectPtr Extender() const;
  // The form the control is sited on (null until sited).
  Form* Parent() const { return form_; }

  // Records that a persisted property changed, for the host's saving.
  void PropertyChanged(std::string_view name);
  const std::vector<std::string>& ChangedProperties() const { return changed_; }
  void ClearChangedProperties() { changed_.clear(); }

  // The control's size in twips; setting it resizes the control in its form.
  float Width() const;
  void SetWidth(float twips);
  float Height() const;
  void SetHeight(float twips);
  void Size(float widthTwips, float heightTwips);

  void Refresh() { RefreshSurface(); }
  void SetFocus();

  user::HWND ContainerWindow() const override { return hWnd(); }
  gdi::SIZE ClientPixels() const override;

 protected:
  UserControl();

  virtual void UserControl_InitProperties() {}
  virtual void UserControl_ReadProperties(ole::PropertyBag&) {}
  virtual void UserControl_WriteProperties(ole::PropertyBag&) {}
  virtual void UserControl_Resize() {}
  virtual void UserControl_Show() {}
  virtual void UserControl_Hide() {}
  virtual void UserControl_Terminate() {}
  virtual void UserControl_Paint() {}
  virtual void UserControl_Click() {}
  virtual void UserControl_DblClick() {}
  virtual void UserControl_MouseDown(std::int16_t&, std::int16_t&, float&, float&) {}
  virtual void UserControl_MouseMove(std::int16_t&, std::int16_t&, float&, float&) {}
  virtual void UserControl_MouseUp(std::int16_t&, std::int16_t&, float&, float&) {}
  // Keys reach the control itself while none of its children has the focus.
  virtual void UserControl_KeyDown(std::int16_t&, std::int16_t&) {}
  virtual void UserControl_KeyUp(std::int16_t&, std::int16_t&) {}
  virtual void UserControl_KeyPress(std::int16_t&) {}

  // Windowed and Surface hooks.
  void MouseDownEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void MouseUpEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void MouseMoveEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void ClickEvent() override { UserControl_Click(); }
  void DblClickEvent() override { UserControl_DblClick(); }
  void KeyDownEvent(std::int16_t& KeyCode, std::int16_t& Shift) override { UserControl_KeyDown(KeyCode, Shift); }
  void KeyUpEvent(std::int16_t& KeyCode, std::int16_t& Shift) override { UserControl_KeyUp(KeyCode, Shift); }
  void KeyPressEvent(std::int16_t& KeyAscii) override { UserControl_KeyPress(KeyAscii); }
  std::pair<float, float> ToEventUnits(std::int32_t x, std::int32_t y) const override;
  void RaisePaint() override { UserControl_Paint(); }
  void PaintEvent() override { PaintRequested(); }
  void SizeEvent() override;
  void DestroyEvent() override { DetachWindow(); }

 private:
  friend class forms::Extender;
  friend std::shared_ptr<forms::Extender> SiteControl(Form& form, const ole::ObjectPtr& control, std::string name,
                                               std::int32_t left, std::int32_t top, std::int32_t width,
                                               std::int32_t height, bool userMode, const ole::PropertyBag* saved);
  friend void RemoveControl(UserControl& control);
  friend ole::PropertyBag SaveControlProperties(UserControl& control);

  void SetVisibleInForm(bool visible);
  void MoveInForm(const gdi::RECT& pixels);

  AmbientProperties ambient_;
  Form* form_ = nullptr;
  std::weak_ptr<forms::Extender> extender_;
  gdi::RECT rect_{};  // in the form's inner area, pixels
  bool visible_ = true;
  bool sited_ = false;  // the property events ran: Resize goes to the control
  std::vector<std::string> changed_;
};

}  // namespace forms
