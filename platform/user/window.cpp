/*
 * Keeps the windows of a thread in one table keyed by handle and carries out creation,
 * destruction, ordering, geometry and hit-testing on it. The desktop is the root; each window
 * stores its parent's handle and a list of child handles running from lowest to topmost, so
 * z-order is simply position in that list. Message handlers run in the middle of creating,
 * showing, moving and destroying, and may themselves destroy windows. For that reason code here
 * holds on to handles, and looks the Window up again after sending before it touches it.
 */
#include "platform/user/window.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <unordered_map>

#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/paint.h"
#include "platform/user/screen.h"
#include "platform/user/timer_queue.h"
#include "platform/user/window_pixels.h"
#include "platform/user/window_proc.h"
#include "platform/user/window_table.h"
#include "platform/ole/string.h"

namespace user {
namespace detail {
namespace {

std::string ClassKey(const char* name) { return ole::AsciiLower(name ? name : ""); }

// Owns every Window and maps lower-cased class names to shared class records. Handles are handed
// out by counting up, so an old handle does not come to name a newer window. The desktop pointer
// is a borrowed view of an entry in the windows map.
struct Table {
  HWND nextHandle = 0x00010010;
  std::unordered_map<HWND, std::unique_ptr<Window>> windows;
  std::unordered_map<std::string, std::shared_ptr<const WindowClass>> classes;
  ATOM nextAtom = 0xC000;
  Window* desktop = nullptr;
};

// One table per thread: windows, classes and the desktop made on one thread are not found from
// another, and the handle counter starts at the same value in each.
thread_local Table table;

// Creates the desktop on first use, so it takes the first handle. The rectangle is set again on
// each call, which lets it follow a change of screen size.
Window& EnsureDesktop() {
  if (!table.desktop) {
    auto desktop = std::make_unique<Window>();
    desktop->handle = table.nextHandle++;
    auto cls = std::make_shared<WindowClass>();
    cls->name = "#32769";
    desktop->windowClass = cls;
    desktop->visible = true;
    table.desktop = desktop.get();
    table.windows.emplace(desktop->handle, std::move(desktop));
  }
  const SIZE screen = GetScreenSize();
  table.desktop->rect = RECT{0, 0, screen.cx, screen.cy};
  return *table.desktop;
}

// Finds only windows that are not being torn down, whereas LookupWindow still finds those until
// they are erased. Public calls that go through here therefore treat a window in the middle of
// WM_DESTROY as gone.
Window* Live(HWND hwnd) {
  Window* window = LookupWindow(hwnd);
  return window && !window->destroying ? window : nullptr;
}

// The parent lookup is not tested, so the window's parent must be in the table. Callers turn the
// desktop away before coming here.
std::vector<HWND>& Siblings(const Window& window) { return LookupWindow(window.parent)->children; }

void RemoveFrom(std::vector<HWND>& list, HWND hwnd) { list.erase(std::remove(list.begin(), list.end(), hwnd), list.end()); }

// Lifts a window to the top of its siblings, and the windows it owns above it.
void Raise(HWND hwnd) {
  Window* window = LookupWindow(hwnd);
  auto& siblings = Siblings(*window);
  RemoveFrom(siblings, hwnd);
  siblings.push_back(hwnd);
  if (window->style & WS_CHILD) return;
  // Owned handles are gathered first because each Raise reorders the very list being walked. With
  // siblings A, B, C and B owned by A, raising A gives B, C, A, and then raising B gives C, A, B.
  std::vector<HWND> owned;
  for (HWND other : siblings) {
    if (const Window* w = LookupWindow(other); w && w->owner == hwnd) owned.push_back(other);
  }
  for (HWND other : owned) Raise(other);
}

void SendGeometry(HWND hwnd, bool moved, bool sized) {
  const Window* window = LookupWindow(hwnd);
  if (!window) return;
  // Copied before sending, because the WM_SIZE handler may move or destroy the window; WM_MOVE
  // then still reports the position this call was made for. A size of 300 x 200 travels as 200 in
  // the high word and 300 in the low word.
  const RECT r = window->rect;
  if (sized) SendMessage(hwnd, WM_SIZE, 0, MAKELPARAM(r.right - r.left, r.bottom - r.top));
  if (moved) SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(r.left, r.top));
}

void DestroyTree(HWND hwnd) {
  Window* window = LookupWindow(hwnd);
  if (!window) return;
  // Works on a copy, since each child takes itself out of this window's list as it goes. Children
  // are erased before their parent, and the erase comes last because it frees the Window.
  const std::vector<HWND> children = window->children;
  for (HWND child : children) DestroyTree(child);
  window = LookupWindow(hwnd);
  KillWindowTimers(hwnd);
  ReleaseWindowPixels(*window);
  if (Window* parent = LookupWindow(window->parent)) RemoveFrom(parent->children, hwnd);
  table.windows.erase(hwnd);
}

// Notifies a window before its children and erases nothing, so handlers can still reach the whole
// subtree. The child list is copied because handlers run during the walk.
void SendDestroy(HWND hwnd) {
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  const Window* window = LookupWindow(hwnd);
  if (!window) return;
  const std::vector<HWND> children = window->children;
  for (HWND child : children) SendDestroy(child);
}

void MarkDestroying(Window& window) {
  window.destroying = true;
  for (HWND child : window.children) {
    if (Window* w = LookupWindow(child)) MarkDestroying(*w);
  }
}

}  // namespace

// Null for handle 0 and for unknown handles. The pointer stays valid while other windows come and
// go, since the map owns each Window through a unique_ptr, but not past the erase in DestroyTree.
Window* LookupWindow(HWND hwnd) {
  if (!hwnd) return nullptr;
  if (!table.desktop) EnsureDesktop();
  auto found = table.windows.find(hwnd);
  return found == table.windows.end() ? nullptr : found->second.get();
}

Window& DesktopWindow() { return EnsureDesktop(); }

// Adds up the offsets of the window and its ancestors below the desktop. A child at (10, 20) in a
// top-level window at (100, 50) has its origin at (110, 70).
POINT ClientOrigin(const Window& window) {
  POINT origin{window.rect.left, window.rect.top};
  const Window* parent = LookupWindow(window.parent);
  if (parent && parent != table.desktop) {
    const POINT p = ClientOrigin(*parent);
    origin.x += p.x;
    origin.y += p.y;
  }
  return origin;
}

RECT ScreenRect(const Window& window) {
  if (&window == table.desktop) return EnsureDesktop().rect;
  const POINT o = ClientOrigin(window);
  return RECT{o.x, o.y, o.x + (window.rect.right - window.rect.left), o.y + (window.rect.bottom - window.rect.top)};
}

bool IsDescendantOrSelf(HWND ancestor, HWND hwnd) {
  for (const Window* w = LookupWindow(hwnd); w; w = LookupWindow(w->parent)) {
    if (w->handle == ancestor) return true;
  }
  return false;
}

// An existing class of the same name is kept, so repeated registration has no effect.
void RegisterSystemClass(WindowClass windowClass) {
  const std::string key = ClassKey(windowClass.name.c_str());
  if (!table.classes.count(key)) table.classes.emplace(key, std::make_shared<WindowClass>(std::move(windowClass)));
}

}  // namespace detail

using detail::LookupWindow;
using detail::Window;

ATOM RegisterClass(const WNDCLASS* windowClass) {
  if (!windowClass || !windowClass->lpszClassName || !*windowClass->lpszClassName) return 0;
  const std::string key = detail::ClassKey(windowClass->lpszClassName);
  if (detail::table.classes.count(key)) return 0;
  auto cls = std::make_shared<detail::WindowClass>();
  cls->name = windowClass->lpszClassName;
  cls->style = windowClass->style;
  // A procedure token given by the caller wins over the plain function pointer, which is otherwise
  // turned into a token.
  cls->procToken = windowClass->procToken ? windowClass->procToken : ProcToken(windowClass->lpfnWndProc);
  cls->cursor = windowClass->hCursor;
  cls->background = windowClass->hbrBackground;
  detail::table.classes.emplace(key, std::move(cls));
  return detail::table.nextAtom++;
}

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, std::int32_t x,
                    std::int32_t y, std::int32_t width, std::int32_t height, HWND parent, HMENU menu,
                    HINSTANCE instance, void* param) {
  detail::EnsureDesktop();
  auto cls = detail::table.classes.find(detail::ClassKey(className));
  if (cls == detail::table.classes.end()) return 0;
  const bool child = (style & WS_CHILD) != 0;
  // A parent that is being destroyed counts as missing, so a handler cannot add windows to a tree
  // that is on its way out.
  Window* parentWindow = detail::Live(parent);
  if (child && !parentWindow) return 0;
  if (!child && parent && !parentWindow) return 0;

  auto window = std::make_unique<Window>();
  window->handle = detail::table.nextHandle++;
  window->windowClass = cls->second;
  window->procToken = cls->second->procToken;
  // Visibility is kept in its own flag. The window stays hidden through WM_CREATE and the first
  // WM_SIZE and WM_MOVE; WS_VISIBLE is acted on at the end through ShowWindow.
  window->style = style & ~WS_VISIBLE;
  window->exStyle = exStyle;
  window->text = windowName ? windowName : "";
  if (child) {
    window->parent = parent;
    window->id = menu;
  } else {
    window->parent = detail::table.desktop->handle;
    // The owner of a top-level window is the top-level window above `parent`.
    for (Window* w = parentWindow; w; w = LookupWindow(w->parent)) {
      // Passing a control inside a dialog as the parent therefore makes the dialog the owner, not
      // the control.
      if (!(w->style & WS_CHILD)) {
        window->owner = w->handle;
        break;
      }
    }
  }
  if (!child) {
    // Only x and width are tested for the default; y and height are then overridden whatever they
    // hold.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
  }
  width = std::max(width, 0);
  height = std::max(height, 0);
  window->rect = RECT{x, y, x + width, y + height};
  // The whole client area starts out waiting to be painted and erased.
  window->needsPaint = true;
  window->erase = true;
  window->update = RECT{0, 0, width, height};
  const HWND hwnd = window->handle;
  detail::AttachWindowPixels(*window);
  // The window must be in the table before WM_CREATE, so that its handler can use the handle.
  // Raise looks it up there too, and is what first enters it in its parent's child list.
  detail::table.windows.emplace(hwnd, std::move(window));
  detail::Raise(hwnd);

  CREATESTRUCT create;
  create.lpCreateParams = param;
  create.hInstance = instance;
  create.hMenu = menu;
  create.hwndParent = parent;
  create.cx = width;
  create.cy = height;
  create.x = x;
  create.y = y;
  create.style = static_cast<LONG>(style);
  create.lpszName = windowName;
  create.lpszClass = className;
  create.dwExStyle = exStyle;
  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(hwnd);
    return 0;
  }
  // The WM_CREATE handler may have destroyed its own window without returning -1. The same can
  // happen in the later messages, hence the repeated checks below.
  if (!IsWindow(hwnd)) return 0;
  detail::SendGeometry(hwnd, true, true);
  if ((style & WS_VISIBLE) && IsWindow(hwnd)) ShowWindow(hwnd, SW_SHOW);
  return IsWindow(hwnd) ? hwnd : 0;
}

// Each step before the marking can run handlers, so the window is looked up afresh after it; if it
// has vanished meanwhile, the goal is met and the result is 1.
BOOL DestroyWindow(HWND hwnd) {
  Window* window = detail::Live(hwnd);
  if (!window || window == detail::table.desktop) return 0;
  // Owned windows go first.
  std::vector<HWND> owned;
  // Looking through the desktop's children is enough, as only top-level windows are given an
  // owner. The handles are collected first because destroying changes this list.
  for (HWND other : detail::table.desktop->children) {
    if (const Window* w = LookupWindow(other); w && w->owner == hwnd) owned.push_back(other);
  }
  for (HWND other : owned) DestroyWindow(other);
  window = detail::Live(hwnd);
  if (!window) return 1;
  if (window->visible) ShowWindow(hwnd, SW_HIDE);
  window = detail::Live(hwnd);
  if (!window) return 1;
  detail::ForgetWindowInput(hwnd);
  window = detail::Live(hwnd);
  if (!window) return 1;
  // Marking the subtree before WM_DESTROY goes out makes a nested DestroyWindow on any part of it
  // return 0 instead of starting a second teardown.
  detail::MarkDestroying(*window);
  detail::SendDestroy(hwnd);
  detail::DestroyTree(hwnd);
  return 1;
}

BOOL IsWindow(HWND hwnd) { return detail::Live(hwnd) != nullptr; }

BOOL IsWindowVisible(HWND hwnd) {
  // A window can keep its own flag set under a hidden parent; it counts as visible only if the
  // walk reaches the desktop without meeting a hidden one.
  for (const Window* w = detail::Live(hwnd); w; w = LookupWindow(w->parent)) {
    if (!w->visible) return 0;
    if (w == detail::table.desktop) return 1;
  }
  return 0;
}

BOOL ShowWindow(HWND hwnd, int command) {
  Window* window = LookupWindow(hwnd);
  if (!window || window == detail::table.desktop) return 0;
  const bool was = window->visible;
  const bool show = command != SW_HIDE;
  if (was == show) return was;
  // Sent before the flag changes, so the handler still sees the old state. Nothing is sent when
  // the state would stay the same.
  SendMessage(hwnd, WM_SHOWWINDOW, show ? 1 : 0, 0);
  window = LookupWindow(hwnd);
  if (!window) return was;
  window->visible = show;
  return was;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, std::int32_t x, std::int32_t y, std::int32_t width,
                  std::int32_t height, UINT flags) {
  Window* window = detail::Live(hwnd);
  if (!window || window == detail::table.desktop) return 0;
  const RECT old = window->rect;
  RECT next = old;
  // The move keeps the old size and the size step then works from the new corner. A 100 x 50
  // window at (10, 10) moved to (30, 20) with SWP_NOSIZE ends as (30, 20, 130, 70).
  if (!(flags & SWP_NOMOVE)) {
    next.right = x + (old.right - old.left);
    next.bottom = y + (old.bottom - old.top);
    next.left = x;
    next.top = y;
  }
  if (!(flags & SWP_NOSIZE)) {
    next.right = next.left + std::max(width, 0);
    next.bottom = next.top + std::max(height, 0);
  }
  if (!(flags & SWP_NOZORDER)) {
    if (insertAfter == HWND_TOP) {
      detail::Raise(hwnd);
    } else if (const Window* above = detail::Live(insertAfter); above && above->parent == window->parent) {
      auto& siblings = detail::Siblings(*window);
      detail::RemoveFrom(siblings, hwnd);
      // Inserting in front of insertAfter in the list puts the window just below it. With A, B, C
      // from lowest to topmost, placing C after B gives A, C, B.
      siblings.insert(std::find(siblings.begin(), siblings.end(), insertAfter), hwnd);
    }
  }
  window->rect = next;
  const bool sized = (next.right - next.left) != (old.right - old.left) ||
                     (next.bottom - next.top) != (old.bottom - old.top);
  const bool moved = next.left != old.left || next.top != old.top;
  // Must come before any message below, while the pointer is still known to be good and so that
  // handlers find the pixels already matching the new size.
  if (sized) detail::ResizeWindowPixels(*window, old);
  if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  // Reports only real changes: setting the same rectangle again sends neither message.
  detail::SendGeometry(hwnd, moved, sized);
  return 1;
}

BOOL MoveWindow(HWND hwnd, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, BOOL) {
  return SetWindowPos(hwnd, HWND_TOP, x, y, width, height, SWP_NOZORDER);
}

BOOL BringWindowToTop(HWND hwnd) {
  if (!detail::Live(hwnd) || LookupWindow(hwnd) == detail::table.desktop) return 0;
  detail::Raise(hwnd);
  return 1;
}

HWND GetDesktopWindow() { return detail::EnsureDesktop().handle; }

HWND GetParent(HWND hwnd) {
  const Window* window = detail::Live(hwnd);
  if (!window) return 0;
  return (window->style & WS_CHILD) ? window->parent : window->owner;
}

// Lists run from lowest to topmost, so "next" steps towards the front. For B in A, B, C,
// GW_HWNDNEXT gives A and GW_HWNDPREV gives C; past either end the result is 0.
HWND GetWindow(HWND hwnd, UINT relation) {
  const Window* window = detail::Live(hwnd);
  if (!window) return 0;
  if (relation == GW_CHILD) return window->children.empty() ? 0 : window->children.back();
  if (relation == GW_OWNER) return window->owner;
  const Window* parent = LookupWindow(window->parent);
  if (!parent) return 0;
  const auto& siblings = parent->children;
  const auto at = std::find(siblings.begin(), siblings.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST:
      return siblings.back();
    case GW_HWNDLAST:
      return siblings.front();
    case GW_HWNDNEXT:  // the sibling below
      return at == siblings.begin() ? 0 : *(at - 1);
    case GW_HWNDPREV:  // the sibling above
      return (at + 1 == siblings.end()) ? 0 : *(at + 1);
    default:
      return 0;
  }
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  const Window* window = detail::Live(hwnd);
  if (!window || !rect) return 0;
  *rect = RECT{0, 0, window->rect.right - window->rect.left, window->rect.bottom - window->rect.top};
  return 1;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  const Window* window = detail::Live(hwnd);
  if (!window || !rect) return 0;
  *rect = detail::ScreenRect(*window);
  return 1;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  const Window* window = detail::Live(hwnd);
  if (!window || !point) return 0;
  const POINT origin = window == detail::table.desktop ? POINT{} : detail::ClientOrigin(*window);
  point->x += origin.x;
  point->y += origin.y;
  return 1;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  const Window* window = detail::Live(hwnd);
  if (!window || !point) return 0;
  const POINT origin = window == detail::table.desktop ? POINT{} : detail::ClientOrigin(*window);
  point->x -= origin.x;
  point->y -= origin.y;
  return 1;
}

namespace {
// Walks from the topmost child down and descends into the first one that holds the point. A
// skipped window hides its whole subtree from the search, and a child's part lying outside its
// parent is not hit. Right and bottom edges are exclusive: a window from 0 to 100 holds x = 99 but
// not 100.
HWND ChildFromPoint(const Window& parent, POINT point) {
  for (auto it = parent.children.rbegin(); it != parent.children.rend(); ++it) {
    const Window* child = LookupWindow(*it);
    if (!child || !child->visible || child->destroying || child->windowClass->pointerTransparent) continue;
    const RECT r = detail::ScreenRect(*child);
    if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) {
      const HWND deeper = ChildFromPoint(*child, point);
      return deeper ? deeper : child->handle;
    }
  }
  return 0;
}
}  // namespace

// Follows parents, not owners, so an owned top-level window is not a child of its owner, while
// every top-level window is a child of the desktop.
BOOL IsChild(HWND parent, HWND hwnd) {
  return parent != hwnd && detail::IsDescendantOrSelf(parent, hwnd) ? 1 : 0;
}

HWND WindowFromPoint(POINT point) {
  const Window& desktop = detail::EnsureDesktop();
  const HWND found = ChildFromPoint(desktop, point);
  return found ? found : desktop.handle;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

// Numbers threads from 1 in the order in which they first ask; each keeps its number from then on.
// This is not the operating system's thread id.
DWORD GetCurrentThreadId() {
  static std::atomic<DWORD> next{1};
  thread_local const DWORD id = next++;
  return id;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
  if (!detail::Live(hwnd)) return 0;
  if (processId) *processId = GetCurrentProcessId();
  // A handle found in this thread's table belongs to a window made on this thread, so the caller's
  // own id is the answer.
  return GetCurrentThreadId();
}

}  // namespace user
