/*
 * Shows a popup menu as a stack of windows and runs a nested event loop until the user chooses or
 * closes it. The session lives on the stack of the call that opened the menu, and the window
 * procedure finds it through a per-thread list. The root window holds the focus and the capture,
 * so pointer events are turned into screen points and matched against every open level, while keys
 * act on the current level. Moving a highlight closes the levels below it, and a choice or a
 * dismissal only sets a flag that ends the loop; the windows are destroyed afterwards.
 */
#include "platform/user/menu_window.h"

#include <algorithm>
#include <utility>

#include "platform/user/event_loop.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/screen.h"
#include "platform/user/window.h"
#include "platform/user/window_proc.h"

namespace user {
namespace {

constexpr const char* kClassName = "#32768";  // the system's own class name for menus

// The view is a snapshot taken when the level opens, so its items and the boxes in the layout keep
// matching by index even if the menu changes meanwhile.
struct Level {
  MenuView view;
  detail::MenuLevelLayout layout;
  HWND hwnd = 0;
  std::int32_t hot = -1;
};

// One shown menu: the menu itself, then each open submenu.
struct Session {
  UiFonts fonts;
  // Level 0 is the root; level n + 1 is the submenu of the highlighted item of level n. Code that
  // changes a highlight must first close the deeper levels to keep this true.
  std::vector<Level> levels;
  std::size_t current = 0;  // the level the keys move in
  HWND owner = 0;
  POINT openedAt{};
  bool armed = false;  // a release may choose
  bool done = false;
  UINT chosen = 0;
};

// Pointers to sessions on the stack of running ChooseInMenuWindow calls; each is removed before
// its call returns.
thread_local std::vector<Session*> sessions;

struct Hit {
  std::int32_t level = -1;  // -1: outside every menu
  std::int32_t item = -1;   // -1: on no item (the edge)
};

bool Enabled(const MenuItem& item) { return !(item.flags & (MF_GRAYED | MF_DISABLED)); }
// IsMenu asks about the menu as it is now, since a submenu may have been destroyed after the
// snapshot was taken.
bool Opens(const MenuItem& item) { return (item.flags & MF_POPUP) && Enabled(item) && IsMenu(item.submenu); }
bool Choosable(const MenuItem& item) { return !(item.flags & (MF_POPUP | MF_SEPARATOR)) && Enabled(item); }

std::pair<Session*, std::size_t> SessionOf(HWND hwnd) {
  for (Session* session : sessions) {
    for (std::size_t i = 0; i < session->levels.size(); ++i) {
      if (session->levels[i].hwnd == hwnd) return {session, i};
    }
  }
  return {nullptr, 0};
}

Hit HitTest(const Session& s, POINT screen) {
  // Innermost first, because a submenu overlaps its parent's edge and lies on top there. Right and
  // bottom edges are outside the box, as in any RECT.
  for (std::size_t level = s.levels.size(); level-- > 0;) {
    RECT r;
    GetWindowRect(s.levels[level].hwnd, &r);
    if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom) continue;
    const POINT p{screen.x - r.left, screen.y - r.top};
    const auto& items = s.levels[level].layout.items;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const RECT& b = items[i];
      if (p.x >= b.left && p.x < b.right && p.y >= b.top && p.y < b.bottom) {
        return {static_cast<std::int32_t>(level), static_cast<std::int32_t>(i)};
      }
    }
    return {static_cast<std::int32_t>(level), -1};
  }
  return {};
}

// The next item from `from` in direction `step` that can be highlighted
// (any but a separator), wrapping around; -1 when there is none.
std::int32_t NextItem(const Level& level, std::int32_t from, std::int32_t step) {
  const auto count = static_cast<std::int32_t>(level.view.items.size());
  // With no highlight the walk starts just outside the list. For three items, going down starts at
  // -1 and reaches 0; going up starts at 3 and reaches (3 - 1 + 3) % 3 = 2. Trying count steps
  // comes back to the start itself, so a lone item stays highlighted.
  std::int32_t at = from < 0 ? (step > 0 ? -1 : count) : from;
  for (std::int32_t n = 0; n < count; ++n) {
    at = (at + step + count) % count;
    if (!(level.view.items[static_cast<std::size_t>(at)].flags & MF_SEPARATOR)) return at;
  }
  return -1;
}

HWND CreateLevelWindow(const Session& s, POINT at, SIZE size) {
  const HWND hwnd = CreateWindowEx(0, kClassName, "", WS_POPUP, at.x, at.y, size.cx, size.cy, s.owner, 0, 0, nullptr);
  if (hwnd) {
    // Shown without activation: the keys stay with the window that has the focus, also when a
    // submenu opens.
    ShowWindow(hwnd, SW_SHOWNA);
    BringWindowToTop(hwnd);
  }
  return hwnd;
}

void CloseFrom(Session& s, std::size_t index) {
  while (s.levels.size() > index) {
    const HWND hwnd = s.levels.back().hwnd;
    // The level leaves the stack before its window is destroyed, so a message that reaches the
    // window during destruction finds no session and gets the default handling.
    s.levels.pop_back();
    DestroyWindow(hwnd);
  }
  if (!s.levels.empty()) s.current = std::min(s.current, s.levels.size() - 1);
}

void SetHot(Session& s, std::size_t level, std::int32_t item) {
  // Returning early matters: a pointer moving within one item must not close the submenu that item
  // has open.
  if (s.levels[level].hot == item) return;
  CloseFrom(s, level + 1);  // the submenu of the item that was highlighted
  s.levels[level].hot = item;
  InvalidateRect(s.levels[level].hwnd, nullptr, 0);
}

// Opens the submenu of the level's highlighted item beside it.
void OpenSubmenu(Session& s, std::size_t level, bool selectFirst) {
  // The level must be the innermost and have a highlight, since the child is appended as level +
  // 1. This reference dies with the push_back below, which may move the levels, so it is not used
  // after that.
  const Level& parent = s.levels[level];
  const auto hot = static_cast<std::size_t>(parent.hot);
  Level child;
  if (!InspectMenu(parent.view.items[hot].submenu, &child.view)) return;
  child.layout = detail::LayOutMenuLevel(child.view, s.fonts);
  RECT window;
  GetWindowRect(parent.hwnd, &window);
  RECT item = parent.layout.items[hot];
  item = RECT{item.left + window.left, item.top + window.top, item.right + window.left, item.bottom + window.top};
  const POINT at = detail::PlaceSubmenu(window, item, child.layout.size, GetScreenSize());
  if (selectFirst) child.hot = NextItem(child, -1, 1);
  child.hwnd = CreateLevelWindow(s, at, child.layout.size);
  if (!child.hwnd) return;
  s.levels.push_back(std::move(child));
  if (selectFirst) s.current = level + 1;
}

void Activate(Session& s, std::size_t level, std::int32_t index, bool byKey) {
  const MenuItem item = s.levels[level].view.items[static_cast<std::size_t>(index)];
  if (Opens(item)) {
    SetHot(s, level, index);
    // Nothing is open below, either because SetHot just closed it or because the item had no
    // submenu showing.
    if (s.levels.size() == level + 1) {
      OpenSubmenu(s, level, byKey);
    } else if (byKey) {
      // The pointer had already opened this submenu. The keys now enter it, and it gets a first
      // highlight if it has none.
      s.current = level + 1;
      Level& child = s.levels[level + 1];
      if (child.hot < 0) SetHot(s, level + 1, NextItem(child, -1, 1));
    }
    return;
  }
  // A separator or a grayed or disabled item leaves the menu open.
  if (!Choosable(item)) return;
  s.chosen = item.id;
  s.done = true;
}

void Hover(Session& s, const Hit& hit) {
  if (hit.level < 0) {
    // Off every menu: the innermost one shows no highlight.
    SetHot(s, s.levels.size() - 1, -1);
    return;
  }
  // On a menu's edge nothing changes, so a submenu stays open while the pointer crosses the border
  // to it.
  if (hit.item < 0) return;
  const auto level = static_cast<std::size_t>(hit.level);
  s.current = level;
  const MenuItem& item = s.levels[level].view.items[static_cast<std::size_t>(hit.item)];
  if (item.flags & MF_SEPARATOR) return SetHot(s, level, -1);
  SetHot(s, level, hit.item);
  // If deeper levels remain after SetHot, they belong to this same item and its submenu is already
  // showing.
  if (Opens(item) && s.levels.size() == level + 1) OpenSubmenu(s, level, false);
}

void OnPointer(Session& s, UINT message, POINT screen) {
  const Hit hit = HitTest(s, screen);
  switch (message) {
    case WM_MOUSEMOVE:
      // A move event at the very point where the menu opened does not count as movement, so the
      // release of the opening click still chooses nothing.
      if (!(screen == s.openedAt)) s.armed = true;
      Hover(s, hit);
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      s.armed = true;
      if (hit.level < 0) {
        // Chosen is still 0 here, so the caller gets no choice.
        s.done = true;
        break;
      }
      Hover(s, hit);
      break;
    case WM_LBUTTONUP:
      if (s.armed && hit.item >= 0) Activate(s, static_cast<std::size_t>(hit.level), hit.item, false);
      break;
    default:
      break;
  }
}

void OnKey(Session& s, int key) {
  const std::size_t level = s.current;
  const std::int32_t hot = s.levels[level].hot;
  switch (key) {
    case VK_ESCAPE:
      if (s.levels.size() > 1) {
        // CloseFrom also pulls the current level back if it was the one closed.
        CloseFrom(s, s.levels.size() - 1);
      } else {
        s.done = true;
      }
      break;
    case VK_UP:
    case VK_DOWN:
      SetHot(s, level, NextItem(s.levels[level], hot, key == VK_DOWN ? 1 : -1));
      break;
    case VK_RIGHT:
      if (hot >= 0 && Opens(s.levels[level].view.items[static_cast<std::size_t>(hot)])) {
        Activate(s, level, hot, true);
      }
      break;
    case VK_LEFT:
      if (level > 0) {
        // Closes the level the keys are in and any opened from it, leaving the parent's highlight
        // on the item that led here. In the root there is no parent, so Left does nothing.
        CloseFrom(s, level);
        s.current = level - 1;
      }
      break;
    case VK_RETURN:
      if (hot >= 0) Activate(s, level, hot, true);
      break;
    default:
      break;
  }
}

LRESULT MenuWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto [session, level] = SessionOf(hwnd);
  // A window has no session while it is being created, before its level is added, and once its
  // level has been removed.
  if (!session) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const gdi::HDC dc = BeginPaint(hwnd, &ps);
      const Level& shown = session->levels[level];
      detail::DrawMenuLevel(dc, shown.view, shown.layout, shown.hot, session->fonts);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the paint covers the whole window
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // The root window has the capture and receives moves over other levels too, so its client
      // coordinates mean nothing to them; screen coordinates suit all.
      ClientToScreen(hwnd, &p);
      OnPointer(*session, message, p);
      return 0;
    }
    case WM_KEYDOWN:
      OnKey(*session, static_cast<int>(wParam));
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

UINT ChooseInMenuWindow(const MenuTrack& track) {
  WNDCLASS wc;
  wc.lpfnWndProc = &MenuWindowProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = kClassName;
  RegisterClass(&wc);  // 0 once it is registered: nothing to do

  Session s;
  // A dead owner is replaced by none, so the menu can still open.
  s.owner = IsWindow(track.owner) ? track.owner : 0;
  Level root;
  if (!InspectMenu(track.menu, &root.view)) return 0;
  root.layout = detail::LayOutMenuLevel(root.view, s.fonts);
  root.hwnd = CreateLevelWindow(s, detail::PlaceMenu(track.at, root.layout.size, GetScreenSize()), root.layout.size);
  if (!root.hwnd) return 0;
  const HWND menuWindow = root.hwnd;
  s.levels.push_back(std::move(root));
  sessions.push_back(&s);
  // The starting point that later moves are compared with to arm the release.
  GetCursorPos(&s.openedAt);
  // The menu takes the keys and the pointer while it is open.
  const HWND focus = GetFocus();
  SetFocus(menuWindow);
  SetCapture(menuWindow);
  SetCursor(LoadCursor(0, IDC_ARROW));
  // The loop also stops if something else destroys the root window.
  RunLoopUntil([&s, menuWindow] { return s.done || !IsWindow(menuWindow); });
  // Unlisted before the windows go, so their last messages cannot reach a session that is ending.
  sessions.erase(std::find(sessions.begin(), sessions.end(), &s));
  if (GetCapture() == menuWindow) ReleaseCapture();
  for (auto it = s.levels.rbegin(); it != s.levels.rend(); ++it) DestroyWindow(it->hwnd);
  // The focus goes back only if the window that had it still exists.
  if (focus && IsWindow(focus)) SetFocus(focus);
  // A loop that ended without a choice or a dismissal counts as no choice.
  return s.done ? s.chosen : 0;
}

}  // namespace user
