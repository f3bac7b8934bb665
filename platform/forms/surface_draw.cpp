// The graphics methods of a drawing surface, in its scale units.
#include <cmath>

#include "platform/forms/color.h"
#include "platform/forms/picture.h"
#include "platform/forms/surface.h"
#include "platform/gdi/gdi.h"
#include "platform/ole/convert.h"
#include "platform/ole/error.h"

namespace forms {
namespace {

// A Missing or empty argument is omitted.
std::optional<double> Given(const ole::Variant& v) {
  // Only an omitted argument gives nullopt; an explicit 0 counts as given and is used as 0.
  if (v.isMissing() || v.isEmpty()) return std::nullopt;
  return ole::CDbl(v);
}

}  // namespace

std::int32_t Surface::Px(float x) const { return RoundPixels(XToPixels(x)); }
std::int32_t Surface::Py(float y) const { return RoundPixels(YToPixels(y)); }

void Surface::Line(float X1, float Y1, float X2, float Y2, std::optional<std::int32_t> Color, LineBox box) {
  const gdi::COLORREF color = TranslateColor(Color.value_or(foreColor_));
  // The end point becomes current even when there is no window and nothing is drawn.
  currentX_ = X2;
  currentY_ = Y2;
  const gdi::HDC dc = DrawingDC();
  if (!dc) return;
  const std::int32_t x1 = Px(X1), y1 = Py(Y1), x2 = Px(X2), y2 = Py(Y2);
  // A pen of its own, since Color may differ from the ForeColor pen that DrawingDC selected.
  const gdi::HPEN pen = gdi::CreatePen(drawStyle_ == 6 ? gdi::PS_INSIDEFRAME : drawStyle_, drawWidth_, color);
  const gdi::HGDIOBJ oldPen = gdi::SelectObject(dc, pen);
  if (box == LineBox::None) {
    gdi::MoveToEx(dc, x1, y1, nullptr);
    // LineTo stops short of the end point, so the pixel at (x2, y2) is not drawn.
    gdi::LineTo(dc, x2, y2);
  } else {
    const std::int32_t left = std::min(x1, x2), top = std::min(y1, y2);
    // Rectangle leaves out its right and bottom edges, so one is added: a box from 10 to 20 passes
    // 21 and covers pixel 20. Taking min and max lets the corners come in either order.
    const std::int32_t right = std::max(x1, x2) + 1, bottom = std::max(y1, y2) + 1;
    gdi::HBRUSH brush = 0;
    if (box == LineBox::Filled) brush = gdi::CreateSolidBrush(color);
    // For a plain box no brush is selected here, so the inside is filled with the surface's own:
    // FillColor when FillStyle is 0, else hollow.
    const gdi::HGDIOBJ oldBrush = brush ? gdi::SelectObject(dc, brush) : 0;
    gdi::Rectangle(dc, left, top, right, bottom);
    if (brush) {
      gdi::SelectObject(dc, oldBrush);
      gdi::DeleteObject(brush);
    }
  }
  // Puts the surface's pen back, so drawing through hDC goes on with it.
  gdi::SelectObject(dc, oldPen);
  gdi::DeleteObject(pen);
  Drawn();
}

void Surface::PSet(float X, float Y, std::optional<std::int32_t> Color, bool Step) {
  // Must precede the update below, which overwrites the position the step is relative to.
  if (Step) {
    X += currentX_;
    Y += currentY_;
  }
  currentX_ = X;
  currentY_ = Y;
  const gdi::COLORREF color = TranslateColor(Color.value_or(foreColor_));
  const gdi::HDC dc = DrawingDC();
  if (!dc) return;
  const std::int32_t x = Px(X), y = Py(Y);
  if (drawWidth_ <= 1) {
    gdi::SetPixel(dc, x, y, color);
  } else {
    // A wide point is a dot of the pen's width centred on the point.
    const std::int32_t half = drawWidth_ / 2;
    const gdi::HBRUSH brush = gdi::CreateSolidBrush(color);
    // Width 4 at x = 10 gives half 2 and fills pixels 8 to 11; width 3 gives half 1 and fills 9 to
    // 11.
    gdi::FillRect(dc, gdi::RECT{x - half, y - half, x - half + drawWidth_, y - half + drawWidth_}, brush);
    gdi::DeleteObject(brush);
  }
  Drawn();
}

void Surface::PaintPicture(const ole::ObjectPtr& Picture, float X1, float Y1, const ole::Variant& Width1,
                           const ole::Variant& Height1, const ole::Variant& X2, const ole::Variant& Y2,
                           const ole::Variant& Width2, const ole::Variant& Height2, const ole::Variant& Opcode) {
  const auto* picture = dynamic_cast<const ole::StdPicture*>(Picture.get());
  // Refuses null as well as objects that are not pictures, before anything is drawn.
  if (!picture) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
  const gdi::SIZE own = PicturePixels(*picture);
  // Sizes in this scale become pixels by the scale's unit alone.
  const auto wPx = [&](double w) { return RoundPixels(w * TwipsPerUnitX() / kTwipsPerPixel); };
  const auto hPx = [&](double h) { return RoundPixels(h * TwipsPerUnitY() / kTwipsPerPixel); };
  const std::int32_t x = Px(X1), y = Py(Y1);
  const std::int32_t width = Given(Width1) ? wPx(*Given(Width1)) : own.cx;
  const std::int32_t height = Given(Height1) ? hPx(*Given(Height1)) : own.cy;
  const std::int32_t sx = Given(X2) ? wPx(*Given(X2)) : 0;
  const std::int32_t sy = Given(Y2) ? hPx(*Given(Y2)) : 0;
  // Without a given size the part runs to the picture's edge: a picture 100 wide with sx 30 leaves
  // 70. The width drawn still defaults to the full 100, so such a part is stretched.
  const std::int32_t sw = Given(Width2) ? wPx(*Given(Width2)) : own.cx - sx;
  const std::int32_t sh = Given(Height2) ? hPx(*Given(Height2)) : own.cy - sy;
  const std::uint32_t rop = Opcode.isMissing() || Opcode.isEmpty() ? gdi::SRCCOPY
                                                                    : static_cast<std::uint32_t>(ole::CLng(Opcode));
  const gdi::HDC dc = DrawingDC();
  if (!dc) return;
  DrawPicture(dc, *picture, x, y, width, height, sx, sy, sw, sh, rop);
  Drawn();
}

}  // namespace forms
