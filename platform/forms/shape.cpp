/*
 * Checks and stores the look of a rectangle, then paints it. The setters validate before they
 * store, so a refused value leaves the old one in place, and then call Changed. Draw builds its
 * pen and brush from the stored values at each call and puts back the pen, brush and background
 * mode it replaced.
 */
#include "platform/forms/shape.h"

#include "platform/forms/color.h"
#include "platform/gdi/gdi.h"
#include "platform/ole/error.h"

namespace forms {
namespace {

void Check(bool ok) {
  if (!ok) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
}

}  // namespace

void Shape::SetBorderColor(std::int32_t color) {
  TranslateColor(color);
  borderColor_ = color;
  Changed();
}

void Shape::SetBorderStyle(std::int16_t style) {
  Check(style >= 0 && style <= 6);
  borderStyle_ = style;
  Changed();
}

void Shape::SetBorderWidth(std::int16_t width) {
  Check(width >= 1 && width <= 8192);
  borderWidth_ = width;
  Changed();
}

void Shape::SetFillColor(std::int32_t color) {
  TranslateColor(color);
  fillColor_ = color;
  Changed();
}

void Shape::SetFillStyle(std::int16_t style) {
  Check(style >= 0 && style <= 7);
  fillStyle_ = style;
  Changed();
}

void Shape::Draw(gdi::HDC dc) {
  const gdi::RECT box = PixelRect();
  // Pen styles follow BorderStyle less one; 6 keeps a wide line inside.
  const int style = borderStyle_ == 0 ? gdi::PS_NULL : (borderStyle_ == 6 ? gdi::PS_INSIDEFRAME : borderStyle_ - 1);
  const gdi::HPEN pen = gdi::CreatePen(style, borderWidth_, TranslateColor(borderColor_));
  const gdi::HBRUSH brush = fillStyle_ == 0 ? gdi::CreateSolidBrush(TranslateColor(fillColor_))
                                            : static_cast<gdi::HBRUSH>(gdi::GetStockObject(gdi::NULL_BRUSH));
  const gdi::HGDIOBJ oldPen = gdi::SelectObject(dc, pen);
  const gdi::HGDIOBJ oldBrush = gdi::SelectObject(dc, brush);
  // Keeps the gaps of a dashed or dotted border from being filled with the background colour.
  const int oldMode = gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::Rectangle(dc, box.left, box.top, box.right, box.bottom);
  gdi::SetBkMode(dc, oldMode);
  // Pen and brush must be out of the device context before they are deleted; the stock brush is
  // not ours to delete.
  gdi::SelectObject(dc, oldPen);
  gdi::SelectObject(dc, oldBrush);
  gdi::DeleteObject(pen);
  if (fillStyle_ == 0) gdi::DeleteObject(brush);
}

}  // namespace forms
