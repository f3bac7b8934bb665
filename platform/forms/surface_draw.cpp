// The graphics methods of a drawing surface, in its scale units.
#include <algorithm>
#include <cmath>

#include "platform/forms/color.h"
#include "platform/forms/picture.h"
#include "platform/forms/surface.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/target_dc.h"
#include "platform/ole/convert.h"
#include "platform/ole/error.h"

namespace forms {
namespace {

// A binary raster operation (DrawMode 1 to 16) on pen and destination bits.
std::uint32_t Combine(std::int16_t mode, std::uint32_t pen, std::uint32_t dest) {
  const unsigned table = static_cast<unsigned>(mode - 1);
  std::uint32_t r = 0;
  if (table & 1) r |= ~pen & ~dest;
  if (table & 2) r |= ~pen & dest;
  if (table & 4) r |= pen & ~dest;
  if (table & 8) r |= pen & dest;
  return r & 0xFFFFFFu;
}

// Draws with the pen colour as DrawMode says: straight for copy pen (13),
// else as a white-on-black stroke in a scratch bitmap whose white pixels
// combine the pen with what lies under them.
template <class Stroke>
void DrawInMode(gdi::HDC dc, std::int16_t mode, gdi::COLORREF color, gdi::RECT area, Stroke stroke) {
  if (mode == 13) {
    stroke(dc, 0, 0, color);
    return;
  }
  gdi::SurfaceView target;
  gdi::POINT origin;
  gdi::RECT clip;
  if (!gdi::GetDCSurface(dc, target, origin, clip)) return;
  area = gdi::RECT{std::max(area.left, clip.left - origin.x), std::max(area.top, clip.top - origin.y),
                   std::min(area.right, clip.right - origin.x), std::min(area.bottom, clip.bottom - origin.y)};
  if (area.left >= area.right || area.top >= area.bottom) return;
  const std::int32_t w = area.right - area.left, h = area.bottom - area.top;
  const gdi::HBITMAP bitmap = gdi::CreateCompatibleBitmap(0, w, h);
  const gdi::HDC scratch = gdi::CreateCompatibleDC(0);
  const gdi::HGDIOBJ old = gdi::SelectObject(scratch, bitmap);
  gdi::PatBlt(scratch, 0, 0, w, h, gdi::BLACKNESS);
  stroke(scratch, -area.left, -area.top, gdi::RGB(255, 255, 255));
  const std::uint32_t pen = gdi::PixelFromColor(color);
  for (std::int32_t y = 0; y < h; ++y) {
    std::uint32_t* row = target.row(area.top + y + origin.y) + area.left + origin.x;
    for (std::int32_t x = 0; x < w; ++x) {
      if (gdi::GetPixel(scratch, x, y) != 0) row[x] = Combine(mode, pen, row[x]);
    }
  }
  gdi::SelectObject(scratch, old);
  gdi::DeleteDC(scratch);
  gdi::DeleteObject(bitmap);
}

// A Missing or empty argument is omitted.
std::optional<double> Given(const ole::Variant& v) {
  if (v.isMissing() || v.isEmpty()) return std::nullopt;
  return ole::CDbl(v);
}

}  // namespace

std::int32_t Surface::Px(float x) const { return RoundPixels(XToPixels(x)); }
std::int32_t Surface::Py(float y) const { return RoundPixels(YToPixels(y)); }

void Surface::Line(float X1, float Y1, float X2, float Y2, std::optional<std::int32_t> Color, LineBox box) {
  const gdi::COLORREF color = TranslateColor(Color.value_or(foreColor_));
  currentX_ = X2;
  currentY_ = Y2;
  const gdi::HDC dc = DrawingDC();
  if (!dc) return;
  const std::int32_t x1 = Px(X1), y1 = Py(Y1), x2 = Px(X2), y2 = Py(Y2);
  const int style = drawStyle_ == 6 ? gdi::PS_INSIDEFRAME : drawStyle_;
  const std::int16_t width = drawWidth_;
  const std::int32_t reach = width + 1;
  const gdi::RECT area{std::min(x1, x2) - reach, std::min(y1, y2) - reach, std::max(x1, x2) + reach,
                       std::max(y1, y2) + reach};
  DrawInMode(dc, drawMode_, color, area, [&](gdi::HDC to, std::int32_t dx, std::int32_t dy, gdi::COLORREF ink) {
    const gdi::HPEN pen = gdi::CreatePen(style, width, ink);
    const gdi::HGDIOBJ oldPen = gdi::SelectObject(to, pen);
    if (box == LineBox::None) {
      gdi::MoveToEx(to, x1 + dx, y1 + dy, nullptr);
      gdi::LineTo(to, x2 + dx, y2 + dy);
    } else {
      const std::int32_t left = std::min(x1, x2) + dx, top = std::min(y1, y2) + dy;
      const std::int32_t right = std::max(x1, x2) + 1 + dx, bottom = std::max(y1, y2) + 1 + dy;
      const gdi::HBRUSH brush = box == LineBox::Filled ? gdi::CreateSolidBrush(ink) : 0;
      const gdi::HGDIOBJ oldBrush = gdi::SelectObject(to, brush ? brush : gdi::GetStockObject(gdi::NULL_BRUSH));
      gdi::Rectangle(to, left, top, right, bottom);
      gdi::SelectObject(to, oldBrush);
      if (brush) gdi::DeleteObject(brush);
    }
    gdi::SelectObject(to, oldPen);
    gdi::DeleteObject(pen);
  });
  Drawn();
}

void Surface::PSet(float X, float Y, std::optional<std::int32_t> Color, bool Step) {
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
  // A wide point is a dot of the pen's width centred on the point.
  const std::int32_t half = drawWidth_ / 2;
  const gdi::RECT dot{x - half, y - half, x - half + drawWidth_, y - half + drawWidth_};
  DrawInMode(dc, drawMode_, color, dot, [&](gdi::HDC to, std::int32_t dx, std::int32_t dy, gdi::COLORREF ink) {
    const gdi::HBRUSH brush = gdi::CreateSolidBrush(ink);
    gdi::FillRect(to, gdi::RECT{dot.left + dx, dot.top + dy, dot.right + dx, dot.bottom + dy}, brush);
    gdi::DeleteObject(brush);
  });
  Drawn();
}

void Surface::PaintPicture(const ole::ObjectPtr& Picture, float X1, float Y1, const ole::Variant& Width1,
                           const ole::Variant& Height1, const ole::Variant& X2, const ole::Variant& Y2,
                           const ole::Variant& Width2, const ole::Variant& Height2, const ole::Variant& Opcode) {
  const auto* picture = dynamic_cast<const ole::StdPicture*>(Picture.get());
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
