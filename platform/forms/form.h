#pragma once
// Forms: top-level windows that are drawing surfaces and containers.
//
// A form the library owns is a class derived from Form whose constructor
// adds its controls with their design settings and assigns its handlers;
// FormSlot loads it on first access (the window is made, OnLoad runs) and,
// after Unload, loads a fresh one with the design settings on the next:
//
//   forms::FormSlot<FrmMonitor> oFrmMonitor;
//   oFrmMonitor->Show(1, shared_from_this());   // modal: returns once unloaded
//
// A host form (Form::CreateHostForm) is loaded and shown with a client area
// of the size asked, and holds the controls the host sites on it. A form's
// hDC keeps what is drawn (AutoRedraw is true by default); BorderStyle 0
// with WindowState vbMaximized covers the whole screen; with KeyPreview
// every key reaches the form's key events first. Forms use twips by default.
//
// By member name a form offers hDC, Refresh, Show, Hide, Cls, the scale and
// colours, its child controls by name (their faces) and an object property
// "Imagen" that a host's monitor form needs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/input_slots.h"
#include "platform/forms/surface.h"
#include "platform/ole/object.h"
#include "platform/ole/property_bag.h"

namespace forms {

// WindowState values.
constexpr std::int16_t vbNormal = 0;
constexpr std::int16_t vbMinimized = 1;
constexpr std::int16_t vbMaximized = 2;

class Extender;
class UserControl;

class Form : public ole::Object, public detail::SlottedWindow, public Surface {
 public:
  Form();
  ~Form() override;

  // A host form of `name`, loaded and shown, its client area width x height
  // pixels at (0, 0) of the screen.
  static std::shared_ptr<Form> CreateHostForm(std::string name, std::int32_t width, std::int32_t height);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool Loaded() const { return loaded_; }
  bool WasUnloaded() const { return unloaded_; }
  // Makes the window (hidden) and its controls' windows, then raises OnLoad.
  void Load();
  // Modal 1 shows and runs the message loop until the form is unloaded or
  // the host ends. The owner, a form or a user control, stays below it.
  void Show(std::int16_t Modal = 0, const ole::ObjectPtr& OwnerForm = nullptr);
  void Hide();
  // Removes the sited controls (Terminate), destroys the window; the
  // controls keep their objects.
  void Unload();
  void Refresh() { RefreshSurface(); }

  // Position and size in twips (the window has no border: the client area).
  float Left() const;
  void SetLeft(float twips);
  float Top() const;
  void SetTop(float twips);
  float Width() const;
  void SetWidth(float twips);
  float Height() const;
  void SetHeight(float twips);
  void Move(float left, std::optional<float> top = {}, std::optional<float> width = {},
            std::optional<float> height = {});
  bool Visible() const;
  std::int16_t BorderStyle() const { return formBorderStyle_; }  // 0 none ... 2 sizable (default)
  void SetBorderStyle(std::int16_t style);
  std::int16_t WindowState() const { return windowState_; }
  void SetWindowState(std::int16_t state);
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool value) { keyPreview_ = value; }
  const ole::String& Caption() const { return caption_; }
  void SetCaption(ole::String caption) { caption_ = std::move(caption); }

  // The object property a host's monitor form offers by name.
  ole::ObjectPtr Imagen;

  EventSlot OnLoad, OnUnload, OnPaint, OnResize;

  const ole::Interface& dispatchInterface() const override;

  user::HWND ContainerWindow() const override { return hWnd(); }
  gdi::SIZE ClientPixels() const override;

  // A control anywhere on the form (inside its picture boxes too).
  Control* FindControlDeep(const std::string& name, std::int16_t index = -1) const;

 protected:
  std::pair<float, float> ToEventUnits(std::int32_t x, std::int32_t y) const override;
  bool PreviewsKeys() const override { return keyPreview_; }
  void RaisePaint() override;
  void PaintEvent() override { PaintRequested(); }
  void SizeEvent() override;
  void DestroyEvent() override;

 private:
  friend std::shared_ptr<forms::Extender> SiteControl(Form&, const ole::ObjectPtr&, std::string, std::int32_t,
                                               std::int32_t, std::int32_t, std::int32_t, bool,
                                               const ole::PropertyBag*);
  friend void RemoveControl(UserControl&);
  void ApplyPlacement();

  std::string name_;
  gdi::RECT rect_{0, 0, 0, 0};  // screen pixels when normal
  std::int16_t formBorderStyle_ = 2;
  std::int16_t windowState_ = vbNormal;
  bool keyPreview_ = false;
  bool loaded_ = false;
  bool unloaded_ = false;
  bool visible_ = false;
  ole::String caption_;
  std::vector<std::shared_ptr<Extender>> sited_;
  mutable std::shared_ptr<const ole::Interface> face_;
  mutable std::vector<std::shared_ptr<const ole::Interface>> oldFaces_;
  mutable std::size_t faceChildren_ = 0;
};

// A form of class F reached by its name: loaded on first access, and loaded
// again (a new F with its design settings) on the access after an Unload.
template <class F>
class FormSlot {
 public:
  F& operator*() { return *get(); }
  F* operator->() { return get().get(); }
  const std::shared_ptr<F>& get() {
    if (!form_ || form_->WasUnloaded()) {
      form_ = std::make_shared<F>();
      form_->Load();
    }
    return form_;
  }
  // Whether the form is loaded now, without loading it.
  bool Loaded() const { return form_ && form_->Loaded(); }

 private:
  std::shared_ptr<F> form_;
};

// The form behind an object (a form, or what a host passed for one);
// error 13 when it is none.
std::shared_ptr<Form> AsForm(const ole::ObjectPtr& object);

}  // namespace forms
