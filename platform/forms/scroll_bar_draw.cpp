// The look of a scroll bar: an arrow box at each end, the track as a fine
// checker of white and the button colour, and a raised thumb.
#include <algorithm>

#include "platform/forms/button_face.h"
#include "platform/forms/scroll_bar.h"
#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace forms {
namespace {

enum class Pointing { Left, Right, Up, Down };

// A black arrowhead centred in the box, its tip `pointing` the way named:
// `depth` lines across the arrow, the k-th from the tip 2k + 1 pixels long.
void DrawArrowHead(gdi::HDC dc, const gdi::RECT& box, Pointing pointing, std::int32_t shift) {
  const std::int32_t side = std::min(box.right - box.left, box.bottom - box.top);
  const std::int32_t depth = std::max(1, side / 4);
  const std::int32_t cx = (box.left + box.right) / 2 + shift, cy = (box.top + box.bottom) / 2 + shift;
  const std::int32_t back = depth / 2;  // the tip lies this far before the centre
  for (std::int32_t k = 0; k < depth; ++k) {
    const std::int32_t offset = k - back;
    switch (pointing) {
      case Pointing::Left: detail::FillSolid(dc, {cx + offset, cy - k, cx + offset + 1, cy + k + 1}, 0); break;
      case Pointing::Right: detail::FillSolid(dc, {cx - offset, cy - k, cx - offset + 1, cy + k + 1}, 0); break;
      case Pointing::Up: detail::FillSolid(dc, {cx - k, cy + offset, cx + k + 1, cy + offset + 1}, 0); break;
      case Pointing::Down: detail::FillSolid(dc, {cx - k, cy - offset, cx + k + 1, cy - offset + 1}, 0); break;
    }
  }
}

void DrawTrack(gdi::HDC dc, const gdi::RECT& r) {
  for (std::int32_t y = r.top; y < r.bottom; ++y)
    for (std::int32_t x = r.left; x < r.right; ++x)
      gdi::SetPixel(dc, x, y, ((x + y) & 1) ? detail::kButtonHighlight : detail::kButtonFace);
}

}  // namespace

void ScrollBar::PaintEvent() {
  user::RECT client;
  user::GetClientRect(hWnd(), &client);
  const scroll::Layout l = CurrentLayout();
  // Rectangles along the bar, from a start and an end position.
  const auto span = [&](std::int32_t from, std::int32_t to) {
    return vertical_ ? gdi::RECT{client.left, from, client.right, to} : gdi::RECT{from, client.top, to, client.bottom};
  };
  const gdi::HDC dc = user::GetDC(hWnd());
  const bool overPressed = scroll::HitTest(l, pointer_) == pressed_;
  const auto arrow = [&](std::int32_t from, std::int32_t to, scroll::Part part, Pointing pointing) {
    const bool sunken = pressed_ == part && overPressed;
    const gdi::RECT box = span(from, to);
    detail::DrawButtonFace(dc, box, sunken);
    DrawArrowHead(dc, box, pointing, sunken ? 1 : 0);
  };
  arrow(0, l.arrow, scroll::Part::ArrowToMin, vertical_ ? Pointing::Up : Pointing::Left);
  arrow(l.length - l.arrow, l.length, scroll::Part::ArrowToMax, vertical_ ? Pointing::Down : Pointing::Right);
  DrawTrack(dc, span(l.trackStart, l.trackEnd));
  if (l.thumbLength > 0) detail::DrawButtonFace(dc, span(l.thumbStart, l.thumbStart + l.thumbLength), false);
  user::ReleaseDC(hWnd(), dc);
}

}  // namespace forms
