/*
 * Computes the geometry of menus without drawing: caption parts, item boxes in columns, and window
 * positions kept on the screen. The layout measures the same parsed captions that drawing later
 * shows, and its size is what the placement functions need.
 */
#include <algorithm>

#include "platform/user/menu_window.h"

namespace user::detail {

MenuLabel ParseMenuLabel(const std::string& ansi) {
  MenuLabel label;
  std::string* into = &label.text;
  for (std::size_t i = 0; i < ansi.size(); ++i) {
    const char c = ansi[i];
    // Only the first tab splits. "&Open\tCtrl+O" gives "Open" and "Ctrl+O"; after the tab, further
    // tabs and "&" are kept as they are.
    if (c == '\t' && into == &label.text) {
      into = &label.accelerator;
    } else if (c == '&' && into == &label.text) {
      // "&&" yields one "&" and skips the second; a single "&", even at the end, is dropped.
      if (i + 1 < ansi.size() && ansi[i + 1] == '&') {
        *into += '&';
        ++i;
      }
    } else {
      *into += c;
    }
  }
  return label;
}

MenuLevelLayout LayOutMenuLevel(const MenuView& view, const UiFonts& fonts) {
  MenuLevelLayout layout;
  layout.items.resize(view.items.size());
  const std::int32_t itemHeight = fonts.Measure("", false).cy + kMenuItemPadding;
  std::int32_t left = kMenuBorder, bottom = kMenuBorder;
  std::size_t first = 0;  // the first item of the current column
  // Closes the column [first, end): every item gets the column's width.
  auto endColumn = [&](std::size_t end) {
    // Until now each box's right held only the width its item needs; the widest sets the column.
    std::int32_t width = 0;
    for (std::size_t i = first; i < end; ++i) width = std::max(width, layout.items[i].right);
    for (std::size_t i = first; i < end; ++i) {
      layout.items[i].left = left;
      layout.items[i].right = left + width;
    }
    left += width;
  };
  std::int32_t y = kMenuBorder;
  for (std::size_t i = 0; i < view.items.size(); ++i) {
    const MenuItem& item = view.items[i];
    // A break on the first item is ignored, as it would close an empty column. Otherwise, with a
    // first column 100 wide, left goes from 3 to 103, the divider falls at 106 and the next column
    // starts at 109.
    if (i > 0 && (item.flags & MF_MENUBARBREAK)) {
      endColumn(i);
      layout.dividers.push_back(left + kMenuDividerWidth / 2);
      left += kMenuDividerWidth;
      first = i;
      y = kMenuBorder;
    }
    std::int32_t width = 0, height = kMenuSeparatorHeight;
    if (!(item.flags & MF_SEPARATOR)) {
      const MenuLabel label = ParseMenuLabel(item.text);
      const bool bold = !(item.flags & MF_POPUP) && view.defaultItem == static_cast<std::int64_t>(item.id);
      width = kMenuLeftGutter + fonts.Measure(label.text, bold).cx + kMenuRightGutter;
      if (!label.accelerator.empty()) width += kMenuAcceleratorGap + fonts.Measure(label.accelerator, false).cx;
      height = itemHeight;
    }
    layout.items[i] = RECT{0, y, width, y + height};  // right holds the width until the column closes
    y += height;
    // The tallest column sets the window's height, not the last one.
    bottom = std::max(bottom, y);
  }
  endColumn(view.items.size());
  layout.size = SIZE{left + kMenuBorder, bottom + kMenuBorder};
  return layout;
}

POINT PlaceMenu(POINT at, SIZE size, SIZE screen) {
  POINT origin = at;
  // On an 800 x 600 screen, a 120 x 200 menu opened at (750, 500) flips to (630, 300).
  if (origin.x + size.cx > screen.cx) origin.x -= size.cx;
  if (origin.y + size.cy > screen.cy) origin.y -= size.cy;
  // The inner max keeps the upper bound from going below 0, which std::clamp requires; a menu
  // larger than the screen starts at 0.
  origin.x = std::clamp(origin.x, 0, std::max(screen.cx - size.cx, 0));
  origin.y = std::clamp(origin.y, 0, std::max(screen.cy - size.cy, 0));
  return origin;
}

POINT PlaceSubmenu(const RECT& parent, const RECT& item, SIZE size, SIZE screen) {
  // The submenu's first item lines up with its item; it overlaps the
  // parent's edge a little, as the system's submenus do.
  POINT origin{parent.right - kMenuBorder, item.top - kMenuBorder};
  // For a parent from 600 to 720 on a screen 800 wide, a submenu 120 wide would end at 837, so it
  // moves to 600 + 3 - 120 = 483.
  if (origin.x + size.cx > screen.cx) origin.x = parent.left + kMenuBorder - size.cx;
  origin.x = std::clamp(origin.x, 0, std::max(screen.cx - size.cx, 0));
  origin.y = std::clamp(origin.y, 0, std::max(screen.cy - size.cy, 0));
  return origin;
}

}  // namespace user::detail
