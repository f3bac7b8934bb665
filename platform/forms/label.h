#pragma once
// The label: a lightweight control (no window) that its container draws at
// every repaint: Caption in its font and ForeColor, left, right or centred
// (Alignment 0, 1, 2), over BackColor or transparent (BackStyle 0). With
// AutoSize its size follows the text.
#include <memory>

#include "platform/forms/color.h"
#include "platform/forms/control.h"
#include "platform/ole/std_font.h"

namespace forms {

class Label : public Control {
 public:
  Label();

  const ole::String& Caption() const { return caption_; }
  void SetCaption(ole::String caption);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  std::int16_t Alignment() const { return alignment_; }
  void SetAlignment(std::int16_t value);  // 0 to 2, else 380
  std::int16_t BackStyle() const { return backStyle_; }
  void SetBackStyle(std::int16_t value);  // 0 transparent, 1 opaque
  std::int32_t ForeColor() const { return foreColor_; }
  void SetForeColor(std::int32_t color);
  std::int32_t BackColor() const { return backColor_; }
  void SetBackColor(std::int32_t color);

  // The font object, shared by reference.
  std::shared_ptr<ole::StdFont> Font() const { return font_; }
  void SetFont(std::shared_ptr<ole::StdFont> font);
  ole::String FontName() const { return font_->Name(); }
  void SetFontName(ole::String name);
  float FontSize() const;
  void SetFontSize(float points);
  bool FontBold() const { return static_cast<bool>(font_->Bold()); }
  void SetFontBold(bool v);
  bool FontItalic() const { return static_cast<bool>(font_->Italic()); }
  void SetFontItalic(bool v);
  bool FontUnderline() const { return static_cast<bool>(font_->Underline()); }
  void SetFontUnderline(bool v);
  bool FontStrikethru() const { return static_cast<bool>(font_->Strikethrough()); }
  void SetFontStrikethru(bool v);

  bool Lightweight() const override { return true; }
  void Draw(gdi::HDC dc) override;
  const ole::Interface& FaceInterface() const override;

 private:
  void TextChanged();

  ole::String caption_;
  bool autoSize_ = false;
  std::int16_t alignment_ = 0;
  std::int16_t backStyle_ = 1;
  std::int32_t foreColor_ = vbButtonText;
  std::int32_t backColor_ = vbButtonFace;
  std::shared_ptr<ole::StdFont> font_;
};

}  // namespace forms
