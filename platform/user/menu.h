#pragma once
// Popup menus under their Windows names. A menu handle is a 32-bit number
// never reused within a run; destroying a menu destroys its submenus.
// TrackPopupMenu asks the installed chooser for the user's choice; the
// default chooser takes the next "menu" answer (answers.h): a command
// identifier in decimal. A choice that names no enabled item of the menu
// or its submenus, or no answer at all, closes the menu without a choice.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/types.h"
#include "platform/user/types.h"

namespace user {

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

constexpr UINT TPM_RETURNCMD = 0x0100;

constexpr DWORD MIM_BACKGROUND = 0x00000002;
constexpr DWORD MIM_APPLYTOSUBMENUS = 0x80000000;

constexpr UINT WM_COMMAND = 0x0111;

// The record of GetMenuInfo and SetMenuInfo, 28 bytes as callers size it.
struct MENUINFO {
  DWORD cbSize = 28;
  DWORD fMask = 0;
  DWORD dwStyle = 0;
  UINT cyMax = 0;
  gdi::HBRUSH hbrBack = 0;
  DWORD dwContextHelpID = 0;
  DWORD dwMenuData = 0;
};
static_assert(sizeof(MENUINFO) == 28);

HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// MF_POPUP: idOrSubmenu is the submenu's handle.
BOOL AppendMenu(HMENU menu, UINT flags, std::uintptr_t idOrSubmenu, const char* text);
inline BOOL AppendMenuA(HMENU menu, UINT flags, std::uintptr_t idOrSubmenu, const char* text) {
  return AppendMenu(menu, flags, idOrSubmenu, text);
}
// item: a command identifier (byPosition 0) or a position; 0xFFFFFFFF: none.
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);
// Replaces the item's MF_GRAYED / MF_DISABLED state (found by command in
// the menu and its submenus, or by position); returns the previous state,
// -1 when there is no such item.
int EnableMenuItem(HMENU menu, UINT item, UINT enable);
// cbSize must be 28. MIM_BACKGROUND reads or writes the background brush;
// with MIM_APPLYTOSUBMENUS a write reaches every submenu too.
BOOL GetMenuInfo(HMENU menu, MENUINFO* info);
BOOL SetMenuInfo(HMENU menu, const MENUINFO* info);
// With TPM_RETURNCMD returns the chosen command (0: none); without it posts
// WM_COMMAND with the command to the owner and returns whether one was chosen.
int TrackPopupMenu(HMENU menu, UINT flags, std::int32_t x, std::int32_t y, std::int32_t reserved, HWND owner,
                   const RECT* rect);

// For tests and for a live backend.
struct MenuItem {
  UINT flags = 0;  // as appended, with the current MF_GRAYED / MF_DISABLED state
  UINT id = 0;
  HMENU submenu = 0;
  std::string text;  // ANSI, as given
};
struct MenuView {
  std::vector<MenuItem> items;
  std::int64_t defaultItem = -1;  // command identifier, -1 for none
  gdi::HBRUSH background = 0;
};
bool InspectMenu(HMENU menu, MenuView* view);

struct MenuTrack {
  HMENU menu = 0;
  POINT at{};
  HWND owner = 0;
};
// The chooser sees the menu, where it opens and its owner; returns the
// chosen command identifier or 0.
using MenuChooser = std::function<UINT(const MenuTrack&)>;
MenuChooser SetMenuChooser(MenuChooser chooser);  // none: the answer queue
MenuTrack LastTrackedMenu();

}  // namespace user
