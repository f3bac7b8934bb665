#pragma once
// A window class for tests whose procedure records what it receives.
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/headless.h"
#include "platform/user/event_loop.h"
#include "platform/user/message.h"
#include "platform/user/paint.h"
#include "platform/user/reset.h"
#include "platform/user/window.h"
#include "platform/user/window_proc.h"

namespace usertest {

using namespace user;

// Messages worth naming in expectations; others are not recorded.
inline std::string MessageName(UINT m) {
  switch (m) {
    case WM_CREATE: return "create";
    case WM_DESTROY: return "destroy";
    case WM_SETFOCUS: return "setfocus";
    case WM_KILLFOCUS: return "killfocus";
    case WM_KEYDOWN: return "keydown";
    case WM_KEYUP: return "keyup";
    case WM_CHAR: return "char";
    case WM_TIMER: return "timer";
    case WM_MOUSEMOVE: return "move";
    case WM_LBUTTONDOWN: return "ldown";
    case WM_LBUTTONUP: return "lup";
    case WM_LBUTTONDBLCLK: return "ldbl";
    case WM_RBUTTONDOWN: return "rdown";
    case WM_RBUTTONUP: return "rup";
    case WM_RBUTTONDBLCLK: return "rdbl";
    case WM_PAINT: return "paint";
    default: return m >= WM_USER ? "user+" + std::to_string(m - WM_USER) : "";
  }
}

// Every recorder window shares one log; `on` lets a test act on a message.
struct Recorder {
  std::vector<std::string> log;
  std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> on;
  bool withArgs = false;  // log "name(w,x,y)" for mouse and key messages

  Recorder() {
    backend::headless::Start();
    WNDCLASS wc;
    wc.lpszClassName = "Recorder";
    wc.lpfnWndProc = &Handle;
    RegisterClass(&wc);  // once per thread; later registrations fail harmlessly
    Current() = this;
    Names().clear();
  }
  ~Recorder() {
    ResetThreadState();
    Current() = nullptr;
  }

  static Recorder*& Current() {
    static Recorder* current = nullptr;
    return current;
  }

  static LRESULT Handle(HWND h, UINT m, WPARAM w, LPARAM l) {
    Recorder* self = Current();
    if (!self) return DefWindowProc(h, m, w, l);
    std::string name = MessageName(m);
    if (!name.empty()) {
      if (self->withArgs && m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK) {
        name += "(" + std::to_string(w) + "," + std::to_string(GET_X_LPARAM(l)) + "," +
                std::to_string(GET_Y_LPARAM(l)) + ")";
      } else if (self->withArgs && (m == WM_KEYDOWN || m == WM_KEYUP || m == WM_CHAR || m == WM_TIMER)) {
        name += "(" + std::to_string(w) + ")";
      }
      self->log.push_back(Tag(h) + name);
    }
    if (self->on) {
      if (const LRESULT r = self->on(h, m, w, l)) return r;
    }
    return DefWindowProc(h, m, w, l);
  }

  // Windows are tagged in the log by the name given at creation.
  static std::string Tag(HWND h) {
    const auto& names = Names();
    for (const auto& [hwnd, name] : names) {
      if (hwnd == h) return name.empty() ? "" : name + ":";
    }
    return "";
  }
  static std::vector<std::pair<HWND, std::string>>& Names() {
    static std::vector<std::pair<HWND, std::string>> names;
    return names;
  }

  HWND Top(const std::string& name, RECT r, DWORD style = WS_VISIBLE) {
    const HWND h = CreateWindowEx(0, "Recorder", name.c_str(), WS_POPUP | style, r.left, r.top, r.right - r.left,
                                  r.bottom - r.top, 0, 0, 0, nullptr);
    Names().emplace_back(h, name);
    return h;
  }
  HWND Child(HWND parent, const std::string& name, RECT r, DWORD style = WS_VISIBLE) {
    const HWND h = CreateWindowEx(0, "Recorder", name.c_str(), WS_CHILD | style, r.left, r.top, r.right - r.left,
                                  r.bottom - r.top, parent, 0, 0, nullptr);
    Names().emplace_back(h, name);
    return h;
  }

  // The log since the last call, without paints unless asked.
  std::vector<std::string> Take(bool paints = false) {
    std::vector<std::string> out;
    for (auto& entry : log) {
      if (paints || entry.find("paint") == std::string::npos) out.push_back(entry);
    }
    log.clear();
    return out;
  }
};

}  // namespace usertest
