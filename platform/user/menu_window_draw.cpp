/*
 * Paints one open menu into its window, from boxes worked out beforehand by the layout code. The
 * order is back to front: face colour, the menu's own brush, raised edge, column dividers, then
 * the items, so that later steps cover earlier ones. Solid areas and one-pixel lines alike go
 * through Fill with half-open rectangles. The device context is left with transparent background
 * mode and the last font and text colour selected.
 */
#include "platform/gdi/gdi.h"
#include "platform/user/menu_window.h"
#include "platform/user/sys_color.h"

namespace user::detail {
namespace {

// The system's classic colours for menus.
constexpr COLORREF kFace = GetSysColor(COLOR_MENU);
constexpr COLORREF kText = GetSysColor(COLOR_MENUTEXT);
constexpr COLORREF kHighlight = GetSysColor(COLOR_HIGHLIGHT);
constexpr COLORREF kHighlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
constexpr COLORREF kShadow = GetSysColor(COLOR_BTNSHADOW);
constexpr COLORREF kLight = GetSysColor(COLOR_BTNHIGHLIGHT);
constexpr COLORREF kDark = GetSysColor(COLOR_3DDKSHADOW);

// An empty or inverted rectangle draws nothing. The brush lives for this one call.
void Fill(gdi::HDC dc, const RECT& rect, COLORREF color) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  const gdi::HBRUSH brush = gdi::CreateSolidBrush(color);
  gdi::FillRect(dc, rect, brush);
  gdi::DeleteObject(brush);
}

// A raised edge two pixels wide: light above and left, dark below and right.
void RaisedEdge(gdi::HDC dc, SIZE size) {
  // The outer ring first, then the inner one; within a ring, the top and left colour, then the
  // bottom and right colour.
  const COLORREF rings[2][2] = {{kFace, kDark}, {kLight, kShadow}};
  for (std::int32_t k = 0; k < 2; ++k) {
    const RECT r{k, k, size.cx - k, size.cy - k};
    // The light strips stop one pixel short, so the top-right and bottom-left corners belong to
    // the dark side.
    Fill(dc, {r.left, r.top, r.right - 1, r.top + 1}, rings[k][0]);
    Fill(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, rings[k][0]);
    Fill(dc, {r.left, r.bottom - 1, r.right, r.bottom}, rings[k][1]);
    Fill(dc, {r.right - 1, r.top, r.right, r.bottom}, rings[k][1]);
  }
}

void Text(gdi::HDC dc, std::int32_t x, std::int32_t y, const std::string& ansi, COLORREF color) {
  gdi::SetTextColor(dc, color);
  gdi::TextOutA(dc, x, y, ansi.data(), static_cast<std::int32_t>(ansi.size()));
}

void CheckMark(gdi::HDC dc, std::int32_t cx, std::int32_t cy, COLORREF color) {
  const gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 1, color);
  const gdi::HGDIOBJ old = gdi::SelectObject(dc, pen);
  // The same tick three times, each one pixel lower, which thickens the stroke.
  for (std::int32_t dy = 0; dy < 3; ++dy) {
    gdi::MoveToEx(dc, cx - 3, cy - 1 + dy, nullptr);
    gdi::LineTo(dc, cx - 1, cy + 1 + dy);
    gdi::LineTo(dc, cx + 4, cy - 4 + dy);
  }
  // The old pen goes back first, so the new one is no longer selected when it is deleted.
  gdi::SelectObject(dc, old);
  gdi::DeleteObject(pen);
}

void SubmenuArrow(gdi::HDC dc, std::int32_t x, std::int32_t cy, COLORREF color) {
  // One-pixel columns 7, 5, 3 and 1 high, centred on cy, form a triangle pointing right.
  for (std::int32_t i = 0; i < 4; ++i) Fill(dc, {x + i, cy - 3 + i, x + i + 1, cy + 4 - i}, color);
}

}  // namespace

void DrawMenuLevel(gdi::HDC dc, const MenuView& view, const MenuLevelLayout& layout, std::int32_t hot,
                   const UiFonts& fonts) {
  const SIZE size = layout.size;
  Fill(dc, {0, 0, size.cx, size.cy}, kFace);
  // Inset by the two pixels that the raised edge takes up.
  if (view.background) gdi::FillRect(dc, {2, 2, size.cx - 2, size.cy - 2}, view.background);
  RaisedEdge(dc, size);
  for (const std::int32_t x : layout.dividers) {
    Fill(dc, {x - 1, kMenuBorder, x, size.cy - kMenuBorder}, kShadow);
    Fill(dc, {x, kMenuBorder, x + 1, size.cy - kMenuBorder}, kLight);
  }
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  // Items and boxes are paired by index; checking both sizes keeps a layout that does not match
  // the view from being read past its end.
  for (std::size_t i = 0; i < view.items.size() && i < layout.items.size(); ++i) {
    const MenuItem& item = view.items[i];
    const RECT& box = layout.items[i];
    const std::int32_t middle = (box.top + box.bottom) / 2;
    if (item.flags & MF_SEPARATOR) {
      Fill(dc, {box.left + 1, middle - 1, box.right - 1, middle}, kShadow);
      Fill(dc, {box.left + 1, middle, box.right - 1, middle + 1}, kLight);
      continue;
    }
    const bool highlighted = static_cast<std::int32_t>(i) == hot;
    const bool grayed = (item.flags & MF_GRAYED) != 0;
    // The comparison is 64-bit, so a default of -1 matches no command, not even 0xFFFFFFFF.
    // Submenu items are never bold.
    const bool bold = !(item.flags & MF_POPUP) && view.defaultItem == static_cast<std::int64_t>(item.id);
    if (highlighted) Fill(dc, box, kHighlight);
    // Grayed wins over highlighted: such an item gets the highlight bar but keeps the shadow
    // colour.
    const COLORREF color = grayed ? kShadow : highlighted ? kHighlightText : kText;
    const MenuLabel label = ParseMenuLabel(item.text);
    const SIZE text = fonts.Measure(label.text, bold);
    const std::int32_t x = box.left + kMenuLeftGutter, y = middle - text.cy / 2;
    // Measured in the normal font, which it is drawn in even when the caption is bold. With a
    // right edge of 200 and a width of 30 it starts at 150.
    const std::int32_t acceleratorX =
        box.right - kMenuRightGutter - fonts.Measure(label.accelerator, false).cx;
    // Grayed text is embossed, as the system draws it, unless highlighted.
    if (grayed && !highlighted) {
      // The light copy goes down first, one pixel right and below, so the shadow-coloured text
      // drawn next lies on top of it.
      gdi::SelectObject(dc, bold ? fonts.Bold() : fonts.Normal());
      Text(dc, x + 1, y + 1, label.text, kLight);
      gdi::SelectObject(dc, fonts.Normal());
      Text(dc, acceleratorX + 1, y + 1, label.accelerator, kLight);
    }
    gdi::SelectObject(dc, bold ? fonts.Bold() : fonts.Normal());
    Text(dc, x, y, label.text, color);
    gdi::SelectObject(dc, fonts.Normal());
    Text(dc, acceleratorX, y, label.accelerator, color);
    if (item.flags & MF_CHECKED) CheckMark(dc, box.left + kMenuLeftGutter / 2, middle, color);
    // The arrow is four pixels wide, so starting two left of the gutter's middle centres it.
    if (item.flags & MF_POPUP) SubmenuArrow(dc, box.right - kMenuRightGutter / 2 - 2, middle, color);
  }
}

}  // namespace user::detail
