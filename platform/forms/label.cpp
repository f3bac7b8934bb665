/*
 * Draws one line of text in a box on its container, without a window of its own. Setters that
 * affect the size of the text go through TextChanged, which refits an auto-sized label before
 * reporting the change; the others call Changed directly.
 */
#include "platform/forms/label.h"

#include "platform/forms/color.h"
#include "platform/forms/container.h"
#include "platform/forms/control_face.h"
#include "platform/forms/font_map.h"
#include "platform/gdi/gdi.h"
#include "platform/ole/error.h"

namespace forms {

Label::Label() : font_(ole::StdFont::Create()) {}

void Label::SetCaption(ole::String caption) {
  caption_ = std::move(caption);
  TextChanged();
}

void Label::SetAutoSize(bool value) {
  autoSize_ = value;
  TextChanged();
}

void Label::SetAlignment(std::int16_t value) {
  if (value < 0 || value > 2) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
  alignment_ = value;
  Changed();
}

void Label::SetBackStyle(std::int16_t value) {
  if (value != 0 && value != 1) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
  backStyle_ = value;
  Changed();
}

void Label::SetForeColor(std::int32_t color) {
  // The result is dropped: the call comes before the store so that a colour it refuses with an
  // error is not kept.
  TranslateColor(color);
  foreColor_ = color;
  Changed();
}

void Label::SetBackColor(std::int32_t color) {
  TranslateColor(color);
  backColor_ = color;
  Changed();
}

void Label::SetFont(std::shared_ptr<ole::StdFont> font) {
  // Every font member and Draw dereference font_ without a check, so it must not become null.
  if (!font) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
  font_ = std::move(font);
  TextChanged();
}

void Label::SetFontName(ole::String name) {
  font_->SetName(std::move(name));
  TextChanged();
}

float Label::FontSize() const { return static_cast<float>(font_->Size().toDouble()); }

void Label::SetFontSize(float points) {
  // Written as a negated range so that NaN is refused too. The size is then stored in
  // ten-thousandths of a point, rounded: 8.25 becomes 82500.
  if (!(points > 0 && points <= 2160)) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
  font_->SetSize(ole::Currency::FromScaled(static_cast<std::int64_t>(static_cast<double>(points) * 10000.0 + 0.5)));
  TextChanged();
}

void Label::SetFontBold(bool v) {
  font_->SetBold(ole::Bool(v));
  TextChanged();
}
void Label::SetFontItalic(bool v) {
  font_->SetItalic(ole::Bool(v));
  TextChanged();
}
void Label::SetFontUnderline(bool v) {
  font_->SetUnderline(ole::Bool(v));
  TextChanged();
}
void Label::SetFontStrikethru(bool v) {
  font_->SetStrikethrough(ole::Bool(v));
  TextChanged();
}

void Label::TextChanged() {
  // Without a container there is no scale to convert the measured pixels into, so the size is left
  // alone. Otherwise pixels become twips and then container units: 40 pixels at 15 twips each are
  // 600 twips, or 6 units of 100 twips.
  if (autoSize_ && container()) {
    const gdi::SIZE text = MeasureTextRun(LogFontOf(*font_), caption_);
    Move(Left(), Top(), static_cast<float>(text.cx * kTwipsPerPixel / container()->TwipsPerUnitX()),
         static_cast<float>(text.cy * kTwipsPerPixel / container()->TwipsPerUnitY()));
  }
  Changed();
}

void Label::Draw(gdi::HDC dc) {
  const gdi::RECT box = PixelRect();
  if (backStyle_ == 1) {
    const gdi::HBRUSH brush = gdi::CreateSolidBrush(TranslateColor(backColor_));
    gdi::FillRect(dc, box, brush);
    gdi::DeleteObject(brush);
  }
  const gdi::LOGFONT font = LogFontOf(*font_);
  const gdi::SIZE text = MeasureTextRun(font, caption_);
  // With a box from 10 to 110 and text 40 wide, x is 10 for alignment 0, 70 for 1 and 40 for 2.
  // Text wider than the box can start left of it, and the clip to the box cuts off what sticks
  // out.
  std::int32_t x = box.left;
  if (alignment_ == 1) x = box.right - text.cx;
  if (alignment_ == 2) x = box.left + (box.right - box.left - text.cx) / 2;
  DrawTextRun(dc, x, box.top, caption_, font, TranslateColor(Enabled() ? foreColor_ : vbGrayText), box);
}

}  // namespace forms
