#pragma once
// What holds child controls (picture boxes, user controls, forms): the list
// of children in z-order, the scale in which they are placed, and the
// window they live in. A control is placed by adding it, with its name (and
// index, for an element of a control array), before its design settings are
// set:
//
//   Add(ImgPatio, "ImgPatio");
//   ImgPatio.Move(0, 0, 371, 224);
//   for (std::int16_t i = 0; i < 3; ++i) ImgPatio.Add(OptZoom[i], "OptZoom", i);
//
// Children get their windows when the container has one (when a user
// control is sited, when a form loads) and lose them with it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/scale.h"
#include "platform/gdi/types.h"
#include "platform/user/types.h"

namespace forms {

class Control;

class Container {
 public:
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  void Add(Control& child, std::string name, std::int16_t index = -1);
  void Remove(Control& child);
  // Bottom to top.
  const std::vector<Control*>& Controls() const { return children_; }
  // By name without regard to case (and index); null when none.
  Control* FindControl(std::string_view name, std::int16_t index = -1) const;

  // Scale. Setting ScaleMode 1 to 7 sets ScaleLeft and ScaleTop to 0 and
  // measures the surface in that unit; setting ScaleLeft, ScaleTop,
  // ScaleWidth or ScaleHeight makes a user scale (mode 0). ScaleWidth and
  // ScaleHeight are the inner size; 0 is refused (380).
  std::int16_t ScaleMode() const { return scaleMode_; }
  void SetScaleMode(std::int16_t mode);
  float ScaleLeft() const { return scaleLeft_; }
  void SetScaleLeft(float value);
  float ScaleTop() const { return scaleTop_; }
  void SetScaleTop(float value);
  float ScaleWidth() const;
  void SetScaleWidth(float value);
  float ScaleHeight() const;
  void SetScaleHeight(float value);
  // A width or height from one scale mode to another (-1: this surface's
  // own). Modes: 0 this surface's user scale, 1 to 7, 8 HIMETRIC.
  float ScaleX(float width, std::int16_t fromScale = 8, std::int16_t toScale = -1) const;
  float ScaleY(float height, std::int16_t fromScale = 8, std::int16_t toScale = -1) const;

  // Conversions between this scale and pixels of the inner area.
  double TwipsPerUnitX() const;
  double TwipsPerUnitY() const;
  double XToPixels(double x) const;  // a position
  double YToPixels(double y) const;
  double PixelsToX(double px) const;
  double PixelsToY(double py) const;

  // The window children live in (0 before there is one) and its inner size.
  virtual user::HWND ContainerWindow() const = 0;
  virtual gdi::SIZE ClientPixels() const = 0;
  // A lightweight child changed: repaint the container.
  virtual void InvalidateSurface() = 0;
  virtual void RefreshSurface() = 0;

 protected:
  Container() = default;
  virtual ~Container();

  void RealizeChildren();
  void DrawLightweightChildren(gdi::HDC dc);

  std::int16_t scaleMode_ = vbTwips;

 private:
  friend class Control;

  std::vector<Control*> children_;
  float scaleLeft_ = 0;
  float scaleTop_ = 0;
  float scaleWidth_ = 0;  // user scale only
  float scaleHeight_ = 0;
};

}  // namespace forms
