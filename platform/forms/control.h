#pragma once
// The base of every child control: its place in the container (in the
// container's scale units), visibility, Enabled, Tag, ToolTipText, the
// pointer shown over it, focus, z-order, the event slots and its dispatch
// face. Handlers are assigned to the slots:
//
//   ImgPatio.OnMouseDown = [this](std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
//     ImgPatio_MouseDown(Button, Shift, X, Y);
//   };
//   for (std::int16_t i = 0; i < 3; ++i) OptZoom[i].OnClick = [this, i] { OptZoom_Click(i); };
//
// Mouse events carry X and Y in the control's own scale when it is a
// drawing surface, else in its container's scale from its top-left corner.
// Lightweight controls (Label, Shape) have no window: their container draws
// them at every repaint, and a change to them repaints the container.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/forms/input_slots.h"
#include "platform/ole/interface.h"
#include "platform/ole/string.h"

namespace forms {

class Container;
class ControlFace;

class Control : public detail::SlottedWindow {
 public:
  ~Control() override;

  const std::string& Name() const { return name_; }
  std::int16_t Index() const { return index_; }  // -1 outside a control array
  Container* container() const { return container_; }

  float Left() const;
  void SetLeft(float value);
  float Top() const;
  void SetTop(float value);
  float Width() const;
  void SetWidth(float value);  // negative: error 380
  float Height() const;
  void SetHeight(float value);
  void Move(float left, std::optional<float> top = {}, std::optional<float> width = {},
            std::optional<float> height = {});

  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  const ole::String& Tag() const { return tag_; }
  void SetTag(ole::String value) { tag_ = std::move(value); }
  // Shown by the common tooltip class when the pointer rests on a windowed
  // control.
  const ole::String& ToolTipText() const { return toolTipText_; }
  void SetToolTipText(ole::String value);

  // Error 5 for a control that cannot take the focus (no window, hidden,
  // disabled).
  void SetFocus();
  virtual void Refresh();
  // 0: to the top of its siblings, 1: to the bottom.
  void ZOrder(std::int16_t position = 0);

  // The object by which callers reach the control by member name; one per
  // control, for its life (afterwards its members fail with error 91).
  ole::ObjectPtr Face();

  // Platform side.
  virtual bool Lightweight() const { return false; }
  // Draws a lightweight control on its container's device context.
  virtual void Draw(gdi::HDC) {}
  // Where the control lies in the container's inner area, in pixels.
  gdi::RECT PixelRect() const;
  // The standard members of this kind of control, for its face.
  virtual const ole::Interface& FaceInterface() const;

 protected:
  Control() = default;

  // Creates the window in the container's (windowed controls); called when
  // the container has a window.
  virtual void Realize();
  // The window exists: kinds add what they keep on it.
  virtual void Realized() {}
  // Position, size or visibility changed.
  virtual void GeometryChanged();
  // A lightweight control's look changed.
  void Changed();

 private:
  void RegisterToolTip();

 protected:
  std::pair<float, float> ToEventUnits(std::int32_t x, std::int32_t y) const override;
  bool EnabledForInput() const override { return enabled_; }

 private:
  friend class Container;

  std::string name_;
  std::int16_t index_ = -1;
  Container* container_ = nullptr;
  // Twips from the container's inner top-left corner, so that a change of
  // the container's scale leaves the control where it is.
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  ole::String tag_;
  ole::String toolTipText_;
  bool registeredTip_ = false;
  std::shared_ptr<ControlFace> face_;
};

}  // namespace forms
