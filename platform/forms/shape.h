#pragma once
// The shape: a lightweight rectangle that its container draws over its
// surface at every repaint. BorderStyle 0 transparent, 1 solid, 2 dash, 3
// dot, 4 dash-dot, 5 dash-dot-dot, 6 inside solid; BorderWidth in pixels;
// FillStyle 0 solid (FillColor), 1 transparent.
#include "platform/forms/color.h"
#include "platform/forms/control.h"

namespace forms {

class Shape : public Control {
 public:
  std::int32_t BorderColor() const { return borderColor_; }
  void SetBorderColor(std::int32_t color);
  std::int16_t BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(std::int16_t style);  // 0 to 6, else 380
  std::int16_t BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(std::int16_t width);  // 1 to 8192, else 380
  std::int32_t FillColor() const { return fillColor_; }
  void SetFillColor(std::int32_t color);
  std::int16_t FillStyle() const { return fillStyle_; }
  void SetFillStyle(std::int16_t style);

  bool Lightweight() const override { return true; }
  void Draw(gdi::HDC dc) override;
  const ole::Interface& FaceInterface() const override;

 private:
  std::int32_t borderColor_ = vbWindowText;
  std::int16_t borderStyle_ = 1;
  std::int16_t borderWidth_ = 1;
  std::int32_t fillColor_ = 0;
  std::int16_t fillStyle_ = 1;
};

}  // namespace forms
