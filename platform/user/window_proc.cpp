/*
 * Hands out numbers for window procedures, calls procedures by number and holds the default
 * message handling. Plain functions and closures draw tokens from one counter and share one table;
 * a second table leads from a function back to its token. SetWindowLong stores such a token in the
 * window record and returns the one it replaces, which the new procedure can pass to
 * CallWindowProc to chain.
 */
#include "platform/user/window_proc.h"

#include <utility>
#include <memory>
#include <unordered_map>
#include <variant>

#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "platform/user/window_table.h"

namespace user {
namespace {

using Closure = std::shared_ptr<const WindowProcedure>;

struct Registry {
  LONG next = 0x00400000;  // looks like a code address, never 0 or negative
  std::unordered_map<LONG, std::variant<WNDPROC, Closure>> byToken;
  std::unordered_map<WNDPROC, LONG> byFunction;
};

// Each thread counts from the same start, so a token has its meaning only on the thread that made
// it.
thread_local Registry registry;

}  // namespace

LONG ProcToken(WNDPROC procedure) {
  if (!procedure) return 0;
  auto found = registry.byFunction.find(procedure);
  if (found != registry.byFunction.end()) return found->second;
  const LONG token = registry.next++;
  registry.byFunction.emplace(procedure, token);
  registry.byToken.emplace(token, procedure);
  return token;
}

LONG RegisterWindowProcedure(WindowProcedure procedure) {
  if (!procedure) return 0;
  const LONG token = registry.next++;
  registry.byToken.emplace(token, std::make_shared<const WindowProcedure>(std::move(procedure)));
  return token;
}

// Erases closures only. A function's token stays because byFunction still points to it; without
// the entry in byToken, ProcToken would hand out a number that calls nothing.
void ReleaseWindowProcedure(LONG token) {
  auto found = registry.byToken.find(token);
  if (found != registry.byToken.end() && std::holds_alternative<Closure>(found->second)) {
    registry.byToken.erase(found);
  }
}

LRESULT CallWindowProc(LONG token, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto found = registry.byToken.find(token);
  if (found == registry.byToken.end()) return 0;
  if (auto* function = std::get_if<WNDPROC>(&found->second)) return (*function)(hwnd, message, wParam, lParam);
  // The closure may release its own token while it runs, which erases the table entry; this copy
  // then holds the last reference.
  const Closure closure = std::get<Closure>(found->second);  // alive for the whole call
  return (*closure)(hwnd, message, wParam, lParam);
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  detail::Window* window = detail::LookupWindow(hwnd);
  // The desktop's record can be read through GetWindowLong but not changed here.
  if (!window || window == &detail::DesktopWindow()) return 0;
  switch (index) {
    case GWL_WNDPROC:
      // A zero token is refused and the current procedure stays, so a window cannot lose its
      // procedure this way.
      return value ? std::exchange(window->procToken, value) : 0;
    case GWL_STYLE:
      // Only the style bits change; the record's visible flag is separate and stays as it was.
      return static_cast<LONG>(std::exchange(window->style, static_cast<DWORD>(value)));
    case GWL_EXSTYLE:
      return static_cast<LONG>(std::exchange(window->exStyle, static_cast<DWORD>(value)));
    case GWL_USERDATA:
      return std::exchange(window->userData, value);
    default:
      return 0;
  }
}

LONG GetWindowLong(HWND hwnd, int index) {
  const detail::Window* window = detail::LookupWindow(hwnd);
  if (!window) return 0;
  switch (index) {
    case GWL_WNDPROC:
      return window->procToken;
    case GWL_STYLE:
      return static_cast<LONG>(window->style);
    case GWL_EXSTYLE:
      return static_cast<LONG>(window->exStyle);
    case GWL_USERDATA:
      return window->userData;
    default:
      return 0;
  }
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // Nothing is drawn between the two calls; the pair only ends the wait for painting, so that
      // the window is not picked again for the same area.
      if (BeginPaint(hwnd, &paint)) EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_SETCURSOR: {
      const detail::Window* window = detail::LookupWindow(hwnd);
      if (!window) return 0;
      // The parent answers first, and a nonzero result stops the search before the class cursor is
      // considered.
      if ((window->style & WS_CHILD) && SendMessage(window->parent, WM_SETCURSOR, wParam, lParam)) return 1;
      // The parent's procedure has run and may have destroyed this window, so the earlier pointer
      // can no longer be used.
      window = detail::LookupWindow(hwnd);
      // wParam stays the same while the message climbs to the parents, so only the window it names
      // sets its class cursor, not an ancestor asked on the way.
      if (window && window->windowClass->cursor && static_cast<HWND>(wParam) == hwnd) {
        SetCursor(window->windowClass->cursor);
      }
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    default:
      return 0;
  }
}

}  // namespace user
