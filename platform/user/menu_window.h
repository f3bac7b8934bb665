#pragma once
// Popup menus shown as windows of their own, for a screen a user works:
// the chooser a live screen installs with SetMenuChooser (menu.h).
//
// The menu opens with its top-left corner at the point (flipped to the left
// of it or above it when it would leave the screen, and kept on the screen)
// and runs a loop until the user chooses or closes it. The pointer
// highlights the item under it and opens a submenu beside its item; a
// release of the left button on an enabled item chooses it (once the
// pointer has moved or a button was pressed since the menu opened, so the
// release of the click that opened it chooses nothing). Keys: Up and Down
// move the highlight, Right opens the highlighted submenu, Left closes the
// innermost one, Enter chooses, Escape closes the innermost menu (the last
// one: no choice). A press outside every menu closes it with no choice.
// Grayed and disabled items are highlighted but never chosen.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/types.h"
#include "platform/user/menu.h"
#include "platform/user/ui_fonts.h"

namespace user {

// The command the user chose, 0 for none (also when the loop ends because
// the input has run out).
UINT ChooseInMenuWindow(const MenuTrack& track);

namespace detail {

// Metrics shared by layout and drawing, in pixels.
constexpr std::int32_t kMenuBorder = 3;        // raised edge and a pixel of face
constexpr std::int32_t kMenuLeftGutter = 20;   // the check mark's column
constexpr std::int32_t kMenuRightGutter = 20;  // the submenu arrow's column
constexpr std::int32_t kMenuAcceleratorGap = 16;
constexpr std::int32_t kMenuItemPadding = 6;   // item height beyond the text's
constexpr std::int32_t kMenuSeparatorHeight = 8;
constexpr std::int32_t kMenuDividerWidth = 6;  // between columns

// An item's caption as shown: the text without its mnemonic marks ("&&"
// is one "&"), and what follows a tab, shown right-aligned.
struct MenuLabel {
  std::string text;
  std::string accelerator;
};
MenuLabel ParseMenuLabel(const std::string& ansi);

// One menu's window: its size and the box of each item (in the order of
// the menu's items, window coordinates). A menu-bar break starts a new
// column, with a dividing line at each of `dividers` (x).
struct MenuLevelLayout {
  SIZE size{};
  std::vector<RECT> items;
  std::vector<std::int32_t> dividers;
};
MenuLevelLayout LayOutMenuLevel(const MenuView& view, const UiFonts& fonts);

// Where a menu of `size` opened at `at` lies on the screen.
POINT PlaceMenu(POINT at, SIZE size, SIZE screen);
// Where a submenu lies: beside its item (screen rectangle), to the right of
// the parent menu or, when there is no room, to its left; kept on screen.
POINT PlaceSubmenu(const RECT& parent, const RECT& item, SIZE size, SIZE screen);

// Draws a menu into its window; `hot` is the highlighted item, -1 for none.
void DrawMenuLevel(gdi::HDC dc, const MenuView& view, const MenuLevelLayout& layout, std::int32_t hot,
                   const UiFonts& fonts);

}  // namespace detail
}  // namespace user
