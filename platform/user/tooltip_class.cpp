/*
 * Runs the tooltip window class on a per-thread record for each balloon, made at WM_CREATE and
 * erased at WM_DESTROY. Mouse messages reach TooltipProc as TTM_RELAYEVENT, sent by the hooks on
 * tool windows or by other callers. Relay notes the hovered window and starts the initial timer;
 * OnTimer looks again where the pointer is and calls Show, which stores the text, layout and shape
 * that WM_PAINT then draws from. InitCommonControls registers the class and must run before a
 * balloon can be created.
 */
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/gdi/gdi.h"
#include "platform/user/clock.h"
#include "platform/user/event_loop.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/paint.h"
#include "platform/user/screen.h"
#include "platform/user/tooltip.h"
#include "platform/user/tooltip_balloon.h"
#include "platform/user/window.h"
#include "platform/user/window_pixels.h"
#include "platform/user/window_proc.h"
#include "platform/user/window_table.h"

namespace user {
namespace {

// The other defaults derive from it: ten times for auto-pop (5000) and a fifth for reshow (100).
constexpr std::int32_t kDefaultInitial = 500;
// wParam of a TTM_RELAYEVENT the balloon posts itself: lParam is a tool
// window, and the relayed message a move to the pointer's place.
constexpr WPARAM kRelayPointerHere = 0x5450;

struct Tool {
  UINT flags = 0;
  HWND window = 0;  // the window the tool lies in
  RECT rect{};      // in that window's client area, unless the tool is the whole window
  // A copy, so the caller's string need not outlive the registration.
  std::string text;
};

// The hook on a tool window; it outlives the balloon when another
// procedure was put over it, and then only passes messages on.
struct ToolHook {
  HWND balloon = 0;
  HWND window = 0;
  // The registered procedure of this hook; `previous` is the one it replaced and still calls.
  LONG token = 0;
  LONG previous = 0;
  bool active = true;
};

struct Balloon {
  std::vector<Tool> tools;
  // One hook for each window, however many tools are registered on it.
  std::vector<std::shared_ptr<ToolHook>> subclasses;
  detail::BalloonContent content;
  std::int32_t initialDelay = kDefaultInitial;
  std::int32_t autoPopDelay = 10 * kDefaultInitial;
  std::int32_t reshowDelay = kDefaultInitial / 5;
  gdi::HFONT font = 0;
  HWND hover = 0;      // the tool window the pointer is on, 0 for none
  bool visible = false;
  // An index, since adding a tool may move the vector's elements. Tools are only ever appended, so
  // it stays right.
  std::size_t shownTool = 0;  // index into tools while visible
  std::string shownText;
  detail::BalloonLayout layout;
};

// References to a record survive the insertion of other balloons, but not the erase at WM_DESTROY.
thread_local std::unordered_map<HWND, Balloon> balloons;

Balloon* Find(HWND hwnd) {
  auto found = balloons.find(hwnd);
  return found == balloons.end() ? nullptr : &found->second;
}

bool IsRelayedMouse(UINT m) { return m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK; }

// The client area is read at each call, so a whole-window tool follows the size of its window.
RECT ToolRect(const Tool& tool) {
  if (tool.flags & TTF_IDISHWND) {
    RECT client{};
    GetClientRect(tool.window, &client);
    return client;
  }
  return tool.rect;
}

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The latest tool registered for the window that holds the pointer; none
// while another window lies over that point.
const Tool* ToolUnderPointer(const Balloon& balloon, HWND window) {
  POINT p;
  GetCursorPos(&p);
  if (WindowFromPoint(p) != window || !ScreenToClient(window, &p)) return nullptr;
  // Searched from the newest back. The returned pointer lies in balloon.tools and holds only until
  // a tool is added.
  for (auto it = balloon.tools.rbegin(); it != balloon.tools.rend(); ++it) {
    if (it->window == window && Contains(ToolRect(*it), p)) return &*it;
  }
  return nullptr;
}

// Stops the two timers of a showing tip even if none shows. The initial timer is left alone:
// callers that want the pending tip cancelled kill it themselves.
void Hide(HWND hwnd, Balloon& balloon) {
  KillTimer(hwnd, kTooltipAutoPopTimer);
  KillTimer(hwnd, kTooltipCheckTimer);
  if (!balloon.visible) return;
  // Cleared before the window is hidden, so that a paint arriving from then on draws no balloon.
  balloon.visible = false;
  ShowWindow(hwnd, SW_HIDE);
}

void Show(HWND hwnd, Balloon& balloon, const Tool& tool) {
  // `tool` must be an element of balloon.tools, as its index comes from the address.
  balloon.shownTool = static_cast<std::size_t>(&tool - balloon.tools.data());
  balloon.shownText = tool.text;
  // The text goes into a copy: the record's own content holds no tool text, and WM_PAINT fills its
  // copy from shownText in the same way.
  detail::BalloonContent content = balloon.content;
  content.text = tool.text;
  POINT tip;
  GetCursorPos(&tip);
  if (tool.flags & TTF_CENTERTIP) {
    RECT r;
    GetWindowRect(tool.window, &r);
    // Uses the whole window even for a rectangle tool: edges at 100 and 300 put the tip at 200, on
    // the bottom edge.
    tip = POINT{(r.left + r.right) / 2, r.bottom};
  }
  POINT origin;
  balloon.layout = detail::LayOutBalloon(content, tip, GetScreenSize(), origin);
  if (detail::Window* w = detail::LookupWindow(hwnd)) {
    // The shape is set before the window is shown, so that no composition shows the new balloon
    // through an old mask.
    w->shapeWidth = balloon.layout.size.cx;
    w->shape = detail::BalloonShape(balloon.layout);
  }
  balloon.visible = true;
  SetWindowPos(hwnd, HWND_TOP, origin.x, origin.y, balloon.layout.size.cx, balloon.layout.size.cy,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // A tip that switches tools may keep its place and size, so the repaint is asked for explicitly.
  InvalidateRect(hwnd, nullptr, 0);
  SetTimer(hwnd, kTooltipAutoPopTimer, static_cast<UINT>(balloon.autoPopDelay), nullptr);
  SetTimer(hwnd, kTooltipCheckTimer, static_cast<UINT>(balloon.reshowDelay), nullptr);
}

// Takes mouse messages whose lParam is in client coordinates of relayed.hwnd. The state it keeps
// is `hover`: 0 means that the next move onto a tool starts the initial delay.
void Relay(HWND hwnd, Balloon& balloon, const MSG& relayed) {
  if (relayed.message != WM_MOUSEMOVE) {
    // A press or release ends the tip; the next move starts over.
    KillTimer(hwnd, kTooltipInitialTimer);
    Hide(hwnd, balloon);
    balloon.hover = 0;
    return;
  }
  const POINT p{GET_X_LPARAM(relayed.lParam), GET_Y_LPARAM(relayed.lParam)};
  const bool onTool = std::any_of(balloon.tools.begin(), balloon.tools.end(), [&](const Tool& t) {
    return t.window == relayed.hwnd && Contains(ToolRect(t), p);
  });
  if (!onTool) {
    KillTimer(hwnd, kTooltipInitialTimer);
    Hide(hwnd, balloon);
    balloon.hover = 0;
    return;
  }
  // hover names a window, not a tool, so moving between two rectangles of one window does not
  // restart the delay; the check timer switches a showing tip instead.
  if (balloon.hover == relayed.hwnd) {
    // Moving within the tool: a tip showing stays its full time from here.
    if (balloon.visible) SetTimer(hwnd, kTooltipAutoPopTimer, static_cast<UINT>(balloon.autoPopDelay), nullptr);
    return;
  }
  // Another window's tip ends before the delay for this one starts. Setting the initial timer
  // again replaces a count still running.
  Hide(hwnd, balloon);
  balloon.hover = relayed.hwnd;
  SetTimer(hwnd, kTooltipInitialTimer, static_cast<UINT>(balloon.initialDelay), nullptr);
}

void OnTimer(HWND hwnd, Balloon& balloon, std::uintptr_t id) {
  if (id == kTooltipAutoPopTimer) {
    // hover is kept, so a tip that timed out does not return while the pointer stays on the tools
    // of this window.
    Hide(hwnd, balloon);
    return;
  }
  // Drops unknown timers, and a check that arrives once the tip is hidden.
  if (id != kTooltipInitialTimer && (id != kTooltipCheckTimer || !balloon.visible)) return;
  // Window timers repeat; the initial one is to fire once.
  if (id == kTooltipInitialTimer) KillTimer(hwnd, kTooltipInitialTimer);
  // Goes by the pointer's present place rather than the last relayed move, which may be long past.
  const Tool* tool = balloon.hover ? ToolUnderPointer(balloon, balloon.hover) : nullptr;
  if (!tool || tool->text.empty()) {
    // Nothing to show, or the pointer left the tools: the next move starts over.
    Hide(hwnd, balloon);
    balloon.hover = 0;
    return;
  }
  // A check while the tip shows switches to a tool registered since.
  const auto index = static_cast<std::size_t>(tool - balloon.tools.data());
  // A check that finds the same tool does nothing: calling Show would restart the auto-pop count
  // at each check, and with a shorter reshow delay the tip would not time out.
  if (id == kTooltipInitialTimer || index != balloon.shownTool) Show(hwnd, balloon, *tool);
}

// The move a subclassed tool window would have relayed, had the pointer
// come onto it after its registration: the pointer where it is now.
bool PointerMoveOver(HWND window, MSG& move) {
  POINT p;
  GetCursorPos(&p);
  move = MSG{};
  move.hwnd = window;
  move.message = WM_MOUSEMOVE;
  move.time = GetTickCount();
  move.pt = p;
  // Turns p into client coordinates; move.pt was filled before and keeps the screen position.
  if (!IsWindowVisible(window) || !ScreenToClient(window, &p)) return false;
  RECT client{};
  GetClientRect(window, &client);
  move.lParam = MAKELPARAM(p.x, p.y);
  return Contains(client, p);
}

// Puts one relaying procedure on a tool window. A second hook on the same window would relay each
// mouse message twice.
void HookTool(HWND hwnd, Balloon& balloon, HWND window) {
  for (const auto& s : balloon.subclasses) {
    if (s->window == window) return;
  }
  auto hook = std::make_shared<ToolHook>();
  hook->balloon = hwnd;
  hook->window = window;
  // The procedure shares ownership of its hook, so the state it reads outlives the balloon's
  // record.
  hook->token = RegisterWindowProcedure([hook](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (hook->active && IsRelayedMouse(m)) {
      MSG relayed;
      relayed.hwnd = h;
      relayed.message = m;
      relayed.wParam = w;
      relayed.lParam = l;
      relayed.time = GetTickCount();
      GetCursorPos(&relayed.pt);
      // The message is sent, not posted, so the address of the local `relayed` stays valid until
      // the balloon has handled it.
      SendMessage(hook->balloon, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
    return CallWindowProc(hook->previous, h, m, w, l);
  });
  // `previous` is known only now; the procedure reads it through the shared hook and so sees the
  // value.
  hook->previous = SetWindowLong(window, GWL_WNDPROC, hook->token);
  balloon.subclasses.push_back(std::move(hook));
}

void Unsubclass(const std::shared_ptr<ToolHook>& hook) {
  hook->active = false;
  // Restored only while the hook is still the window's current procedure. If another was put over
  // it, that one may still call this token, so the token stays registered and just passes messages
  // on.
  if (IsWindow(hook->window) && GetWindowLong(hook->window, GWL_WNDPROC) == hook->token) {
    SetWindowLong(hook->window, GWL_WNDPROC, hook->previous);
    ReleaseWindowProcedure(hook->token);
  }
}

// The low word is read as signed: 0xFFFF gives -1, which SetDelay takes as a request for the
// default.
std::int32_t DelayValue(LPARAM lParam) { return static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam))); }

LRESULT SetDelay(Balloon& balloon, WPARAM which, LPARAM lParam) {
  const std::int32_t v = DelayValue(lParam);
  switch (which) {
    case TTDT_AUTOMATIC: {
      // Sets all three delays: 300 gives 300, 3000 and 60, and a negative value gives 500, 5000
      // and 100. The cases below change one delay each.
      const std::int32_t initial = v < 0 ? kDefaultInitial : v;
      balloon.initialDelay = initial;
      balloon.autoPopDelay = 10 * initial;
      balloon.reshowDelay = initial / 5;
      break;
    }
    case TTDT_INITIAL:
      balloon.initialDelay = v < 0 ? kDefaultInitial : v;
      break;
    case TTDT_AUTOPOP:
      balloon.autoPopDelay = v < 0 ? 10 * kDefaultInitial : v;
      break;
    case TTDT_RESHOW:
      balloon.reshowDelay = v < 0 ? kDefaultInitial / 5 : v;
      break;
    default:
      break;
  }
  return 0;
}

LRESULT TooltipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    balloons[hwnd] = Balloon{};
    return 0;
  }
  Balloon* balloon = Find(hwnd);
  // Messages that come before WM_CREATE or after WM_DESTROY find no record and get the default
  // handling.
  if (!balloon) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case TTM_ADDTOOLA: {
      const auto* info = reinterpret_cast<const TOOLINFO*>(lParam);
      // A missing or too short record adds nothing and returns 0, as does a tool window that does
      // not exist.
      if (!info || info->cbSize < 40) return 0;
      Tool tool;
      tool.flags = info->uFlags;
      tool.window = (info->uFlags & TTF_IDISHWND) ? static_cast<HWND>(info->uId) : info->hwnd;
      tool.rect = info->rect;
      tool.text = info->lpszText ? info->lpszText : "";
      if (!IsWindow(tool.window)) return 0;
      balloon->tools.push_back(tool);
      if (tool.flags & TTF_SUBCLASS) {
        HookTool(hwnd, *balloon, tool.window);
        // A tool registered under a resting pointer counts from now, as if
        // the pointer had just moved onto it. The move is posted, so that it
        // reaches whatever procedure the balloon has by then.
        MSG move;
        if (balloon->hover == 0 && PointerMoveOver(tool.window, move)) {
          PostMessage(hwnd, TTM_RELAYEVENT, kRelayPointerHere, static_cast<LPARAM>(tool.window));
        }
      }
      return 1;
    }
    case TTM_SETTITLEA: {
      const auto* title = reinterpret_cast<const char*>(lParam);
      balloon->content.title = title ? title : "";
      // Compared unsigned, so any value above 3 becomes 3.
      balloon->content.icon = static_cast<int>(std::min<WPARAM>(wParam, 3));
      return 1;
    }
    case TTM_SETMAXTIPWIDTH:
      // Returns the former width; zero or a negative one turns off breaking between words.
      return std::exchange(balloon->content.maxWidth, static_cast<std::int32_t>(lParam));
    case TTM_SETTIPBKCOLOR:
      balloon->content.backColor = static_cast<COLORREF>(wParam);
      return 0;
    case TTM_SETTIPTEXTCOLOR:
      balloon->content.textColor = static_cast<COLORREF>(wParam);
      return 0;
    case TTM_SETDELAYTIME:
      return SetDelay(*balloon, wParam, lParam);
    case TTM_GETDELAYTIME:
      // TTDT_AUTOMATIC and unknown values give the initial delay.
      return wParam == TTDT_INITIAL   ? balloon->initialDelay
             : wParam == TTDT_AUTOPOP ? balloon->autoPopDelay
             : wParam == TTDT_RESHOW  ? balloon->reshowDelay
                                      : balloon->initialDelay;
    case TTM_RELAYEVENT:
      // With this marker lParam is a window handle and must not be read as a MSG address.
      if (wParam == kRelayPointerHere) {
        MSG move;
        // Tested again on arrival: between posting and now a real move may have set hover, or the
        // pointer may have left.
        if (balloon->hover == 0 && PointerMoveOver(static_cast<HWND>(lParam), move)) Relay(hwnd, *balloon, move);
      } else if (const auto* relayed = reinterpret_cast<const MSG*>(lParam); relayed && IsRelayedMouse(relayed->message)) {
        Relay(hwnd, *balloon, *relayed);
      }
      return 0;
    case WM_TIMER:
      OnTimer(hwnd, *balloon, wParam);
      return 0;
    case WM_SETFONT: {
      balloon->font = static_cast<gdi::HFONT>(wParam);
      gdi::LOGFONT description;
      // A handle that GetObject cannot describe draws in the default font, though WM_GETFONT still
      // returns it.
      balloon->content.font = gdi::GetObject(balloon->font, sizeof description, &description) > 0
                                  ? description
                                  : detail::DefaultBalloonFont();
      return 0;
    }
    case WM_GETFONT:
      return balloon->font;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // Begun and ended even when there is nothing to draw, since that is what clears the update
      // region. The balloon itself goes straight into the window's pixels.
      BeginPaint(hwnd, &paint);
      if (balloon->visible) {
        detail::BalloonContent content = balloon->content;
        content.text = balloon->shownText;
        if (const detail::Window* w = detail::LookupWindow(hwnd)) {
          detail::DrawBalloon(detail::WindowPixels(*w), content, balloon->layout);
        }
      }
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_DESTROY: {
      // Copied out first, because the erase destroys the record that `balloon` points to.
      const auto hooks = balloon->subclasses;
      balloons.erase(hwnd);
      for (const auto& hook : hooks) Unsubclass(hook);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

void InitCommonControls() {
  detail::WindowClass tooltip;
  tooltip.name = TOOLTIPS_CLASS;
  tooltip.procToken = ProcToken(&TooltipProc);
  // Without it a shown balloon could be the window found under the pointer, and ToolUnderPointer
  // would then see no tool.
  tooltip.pointerTransparent = true;
  detail::RegisterSystemClass(std::move(tooltip));
}

bool InspectTooltip(HWND hwnd, TooltipView* view) {
  const Balloon* balloon = Find(hwnd);
  // On failure the caller's view is left as it was.
  if (!balloon || !view || !IsWindow(hwnd)) return false;
  *view = TooltipView{};
  // Needs both the record and the window to say so: a balloon hidden from outside reports false.
  view->visible = balloon->visible && IsWindowVisible(hwnd);
  view->title = balloon->content.title;
  if (balloon->visible) {
    view->text = balloon->shownText;
  } else if (!balloon->tools.empty()) {
    view->text = balloon->tools.back().text;
  }
  view->icon = balloon->content.icon;
  view->backColor = balloon->content.backColor;
  view->textColor = balloon->content.textColor;
  view->maxWidth = balloon->content.maxWidth;
  view->initialDelay = balloon->initialDelay;
  view->autoPopDelay = balloon->autoPopDelay;
  view->reshowDelay = balloon->reshowDelay;
  view->tools = balloon->tools.size();
  view->font = balloon->font;
  return true;
}

}  // namespace user
