/*
 * Keeps popup menus as records in a per-thread table keyed by handle, and turns a request to track
 * one into a chosen command. Calls that take a menu handle look it up first, so an unknown or
 * destroyed handle fails without changing a menu. A submenu is linked by its handle alone; command
 * searches, background writes and destruction follow those links recursively. Tracking records the
 * request, gets a command from the installed chooser or else from the answer queue, and checks it
 * against the menu before returning or posting it.
 */
#include <charconv>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/user/answers.h"
#include "platform/user/menu.h"
#include "platform/user/message.h"

namespace user {
namespace {

constexpr UINT kStateMask = MF_GRAYED | MF_DISABLED;
constexpr UINT kNoDefault = 0xFFFFFFFFu;

struct Menu {
  std::vector<MenuItem> items;
  // A command identifier or -1. The type is wider than UINT so that -1 can equal no identifier,
  // not even 0xFFFFFFFF.
  std::int64_t defaultItem = -1;
  gdi::HBRUSH background = 0;
};

struct Menus {
  HMENU next = 0x00030010;
  std::unordered_map<HMENU, Menu> menus;
  MenuChooser chooser;
  MenuTrack last;
};

// One table per thread: a handle made on one thread is unknown on another.
thread_local Menus menus;

Menu* Find(HMENU menu) {
  auto found = menus.menus.find(menu);
  return found == menus.menus.end() ? nullptr : &found->second;
}

// The item a command names in the menu or its submenus, or a position.
MenuItem* FindItem(HMENU handle, UINT item, bool byPosition) {
  Menu* menu = Find(handle);
  if (!menu) return nullptr;
  if (byPosition) return item < menu->items.size() ? &menu->items[item] : nullptr;
  // The menu's own items are searched before any submenu, so with duplicate identifiers the outer
  // item wins, then the earliest. Popups and separators are passed over because their id names no
  // command.
  for (MenuItem& it : menu->items) {
    if (!(it.flags & (MF_POPUP | MF_SEPARATOR)) && it.id == item) return &it;
  }
  for (MenuItem& it : menu->items) {
    if (it.flags & MF_POPUP) {
      if (MenuItem* inner = FindItem(it.submenu, item, false)) return inner;
    }
  }
  return nullptr;
}

bool Choosable(HMENU menu, UINT command) {
  const MenuItem* item = command ? FindItem(menu, command, false) : nullptr;
  return item && !(item->flags & kStateMask);
}

UINT ChooseFromAnswers(const MenuTrack&) {
  const auto answer = TakeAnswer("menu");
  if (!answer) return 0;
  UINT command = 0;
  // The whole answer must be a number that fits: "12" gives 12, while "12x", " 12", "-1", an empty
  // answer or an overflow gives 0, no choice.
  const auto [end, error] = std::from_chars(answer->data(), answer->data() + answer->size(), command);
  return error == std::errc{} && end == answer->data() + answer->size() ? command : 0;
}

void ApplyBackground(HMENU handle, gdi::HBRUSH brush, bool submenus) {
  Menu* menu = Find(handle);
  if (!menu) return;
  menu->background = brush;
  if (!submenus) return;
  const std::vector<MenuItem> items = menu->items;
  for (const MenuItem& it : items) {
    if (it.flags & MF_POPUP) ApplyBackground(it.submenu, brush, true);
  }
}

}  // namespace

HMENU CreatePopupMenu() {
  const HMENU handle = menus.next++;
  menus.menus.emplace(handle, Menu{});
  return handle;
}

BOOL DestroyMenu(HMENU handle) {
  Menu* menu = Find(handle);
  if (!menu) return 0;
  // The items are taken out first because the erase frees the record that holds them. Erasing
  // before the recursion also means a submenu reached a second time is simply not found.
  const std::vector<MenuItem> items = std::move(menu->items);
  menus.menus.erase(handle);
  for (const MenuItem& it : items) {
    if (it.flags & MF_POPUP) DestroyMenu(it.submenu);
  }
  return 1;
}

BOOL IsMenu(HMENU menu) { return Find(menu) ? 1 : 0; }

BOOL AppendMenu(HMENU handle, UINT flags, std::uintptr_t idOrSubmenu, const char* text) {
  Menu* menu = Find(handle);
  if (!menu) return 0;
  MenuItem item;
  item.flags = flags;
  if (flags & MF_POPUP) {
    const auto submenu = static_cast<HMENU>(idOrSubmenu);
    if (submenu == handle || !Find(submenu)) return 0;
    item.submenu = submenu;
  } else {
    item.id = static_cast<UINT>(idOrSubmenu);
  }
  if (!(flags & MF_SEPARATOR) && text) item.text = text;
  menu->items.push_back(std::move(item));
  return 1;
}

BOOL SetMenuDefaultItem(HMENU handle, UINT item, UINT byPosition) {
  Menu* menu = Find(handle);
  if (!menu) return 0;
  if (item == kNoDefault) {
    menu->defaultItem = -1;
    return 1;
  }
  if (byPosition) {
    if (item >= menu->items.size()) return 0;
    menu->defaultItem = menu->items[item].id;
    return 1;
  }
  menu->defaultItem = item;
  return 1;
}

int EnableMenuItem(HMENU handle, UINT item, UINT enable) {
  MenuItem* it = FindItem(handle, item, (enable & MF_BYPOSITION) != 0);
  if (!it) return -1;
  const int previous = static_cast<int>(it->flags & kStateMask);
  // Only the two state bits change. Flags 0x0009 (checked, grayed) with enable 0x0002 become
  // 0x000A, and the call returns 1.
  it->flags = (it->flags & ~kStateMask) | (enable & kStateMask);
  return previous;
}

BOOL GetMenuInfo(HMENU handle, MENUINFO* info) {
  const Menu* menu = Find(handle);
  if (!menu || !info || info->cbSize != sizeof(MENUINFO)) return 0;
  if (info->fMask & MIM_BACKGROUND) info->hbrBack = menu->background;
  return 1;
}

BOOL SetMenuInfo(HMENU handle, const MENUINFO* info) {
  if (!Find(handle) || !info || info->cbSize != sizeof(MENUINFO)) return 0;
  if (info->fMask & MIM_BACKGROUND) ApplyBackground(handle, info->hbrBack, (info->fMask & MIM_APPLYTOSUBMENUS) != 0);
  return 1;
}

int TrackPopupMenu(HMENU handle, UINT flags, std::int32_t x, std::int32_t y, std::int32_t, HWND owner,
                   const RECT*) {
  if (!Find(handle)) return 0;
  menus.last = MenuTrack{handle, POINT{x, y}, owner};
  // A copy, so a menu tracked while the chooser runs can replace the last record without changing
  // what this chooser sees.
  const MenuTrack track = menus.last;
  UINT command = menus.chooser ? menus.chooser(track) : ChooseFromAnswers(track);
  // The menu is looked up again after the chooser returns, so a menu destroyed or an item grayed
  // meanwhile yields no choice. Command 0 is refused too, as it stands for none.
  if (!Choosable(handle, command)) command = 0;
  if (flags & TPM_RETURNCMD) return static_cast<int>(command);
  if (command) PostMessage(owner, WM_COMMAND, command, 0);
  return command ? 1 : 0;
}

bool InspectMenu(HMENU handle, MenuView* view) {
  const Menu* menu = Find(handle);
  if (!menu || !view) return false;
  view->items = menu->items;
  view->defaultItem = menu->defaultItem;
  view->background = menu->background;
  return true;
}

MenuChooser SetMenuChooser(MenuChooser chooser) { return std::exchange(menus.chooser, std::move(chooser)); }

MenuTrack LastTrackedMenu() { return menus.last; }

}  // namespace user
