/*
 * Runs a modal box and turns its messages into one answer. RunDialogBox keeps a Session on its own
 * stack, lists it in sessions and loops; BoxProc finds that session by window handle, tracks the
 * button held down and passes what the buttons don't take to the body's input callback. Press asks
 * the body for an answer and, if it gets one, sets done, which ends the loop. Drawing and hit
 * testing read the same button rectangles, so these must be final before the box runs.
 */
#include "platform/forms/live_dialog_box.h"

#include <algorithm>
#include <utility>

#include "platform/forms/button_face.h"
#include "platform/gdi/gdi.h"
#include "platform/user/event_loop.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/screen.h"
#include "platform/user/window.h"
#include "platform/user/window_proc.h"

namespace forms::detail {
namespace {

constexpr const char* kClassName = "#32770";  // the system's own class name for dialogs

// State of one running box. The references point at RunDialogBox's arguments, so a Session must
// not outlive that call.
struct Session {
  const DialogBox& box;
  const BoxBody& body;
  const user::UiFonts& fonts;
  user::HWND hwnd = 0;
  std::int32_t pressed = -1;  // the button held down, -1 for none
  bool pressedInside = false;
  bool done = false;
  std::optional<std::string> answer;
};

// The boxes now running on this thread. It is a list because a callback may open a second box
// while the first one's loop is still active; the pointers are to locals of RunDialogBox and must
// be removed before it returns.
thread_local std::vector<Session*> sessions;

Session* SessionOf(user::HWND hwnd) {
  for (Session* s : sessions) {
    if (s->hwnd == hwnd) return s;
  }
  return nullptr;
}

// Right and bottom edges are exclusive, so a point on the shared edge of two touching buttons
// belongs to just one of them.
std::int32_t ButtonAt(const DialogBox& box, gdi::POINT p) {
  for (std::size_t i = 0; i < box.buttons.size(); ++i) {
    const gdi::RECT& r = box.buttons[i].rect;
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return static_cast<std::int32_t>(i);
  }
  return -1;
}

void Frame(gdi::HDC dc, const gdi::RECT& r, gdi::COLORREF color) {
  FillSolid(dc, {r.left, r.top, r.right, r.top + 1}, color);
  FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, color);
  FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom}, color);
  FillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, color);
}

void DrawBox(gdi::HDC dc, const Session& s) {
  const DialogBox& box = s.box;
  const gdi::RECT all{0, 0, box.size.cx, box.size.cy};
  FillSolid(dc, all, kButtonFace);
  DrawEdge3D(dc, all, false);
  const gdi::RECT title{kBoxFrame, kBoxFrame, box.size.cx - kBoxFrame, kBoxFrame + kBoxTitleHeight};
  FillSolid(dc, title, kBoxTitleColor);
  const gdi::SIZE titleSize = s.fonts.Measure(box.title, true);
  DrawBoxText(dc, title.left + 4, title.top + (kBoxTitleHeight - titleSize.cy) / 2, box.title, s.fonts.Bold(),
              0xFFFFFF);
  // The body paints after the face and title but before the buttons, so buttons stay on top where
  // the two overlap.
  if (s.body.draw) s.body.draw(dc);
  for (std::size_t i = 0; i < box.buttons.size(); ++i) {
    gdi::RECT r = box.buttons[i].rect;
    // A held button looks sunken only while the pointer is over it, which shows whether letting go
    // would press it.
    const bool sunken = s.pressed == static_cast<std::int32_t>(i) && s.pressedInside;
    if (i == box.defaultButton) {
      // The default button has a black frame around its edge.
      Frame(dc, r, 0x000000);
      r = gdi::RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    DrawButtonFace(dc, r, sunken);
    const gdi::SIZE text = s.fonts.Measure(box.buttons[i].text);
    const std::int32_t shift = sunken ? 1 : 0;
    DrawBoxText(dc, (r.left + r.right - text.cx) / 2 + shift, (r.top + r.bottom - text.cy) / 2 + shift,
                box.buttons[i].text, s.fonts.Normal(), 0x000000);
  }
}

// Shared by the mouse, Enter and Escape. An index past the last button does nothing, which covers
// a box without buttons, whose default and cancel indexes are still 0. An empty answer leaves done
// unset and the box open.
void Press(Session& s, std::size_t button) {
  if (button >= s.box.buttons.size() || !s.body.answer) return;
  if (auto answer = s.body.answer(button)) {
    s.answer = std::move(answer);
    s.done = true;
  }
}

void Forward(Session& s, user::UINT message, user::WPARAM wParam, user::LPARAM lParam) {
  if (s.body.input && s.body.input(message, wParam, lParam)) user::InvalidateRect(s.hwnd, nullptr, 0);
}

user::LRESULT BoxProc(user::HWND hwnd, user::UINT message, user::WPARAM wParam, user::LPARAM lParam) {
  Session* s = SessionOf(hwnd);
  if (!s) return user::DefWindowProc(hwnd, message, wParam, lParam);
  // Decoded for every message, but it is a position only for the mouse messages; the key cases
  // don't use it.
  const gdi::POINT p{user::GET_X_LPARAM(lParam), user::GET_Y_LPARAM(lParam)};
  switch (message) {
    case user::WM_PAINT: {
      user::PAINTSTRUCT ps;
      const gdi::HDC dc = user::BeginPaint(hwnd, &ps);
      DrawBox(dc, *s);
      user::EndPaint(hwnd, &ps);
      return 0;
    }
    case user::WM_ERASEBKGND:
      return 1;  // the paint covers the whole window
    case user::WM_LBUTTONDOWN:
      s->pressed = ButtonAt(s->box, p);
      s->pressedInside = s->pressed >= 0;
      if (s->pressed >= 0) {
        user::InvalidateRect(hwnd, nullptr, 0);
      } else {
        Forward(*s, message, wParam, lParam);
      }
      return 0;
    case user::WM_MOUSEMOVE:
      if (s->pressed >= 0) {
        // Dragging off the held button raises it and dragging back lowers it again. A repaint is
        // asked for only when that state flips, not on each move.
        const bool inside = ButtonAt(s->box, p) == s->pressed;
        if (inside != s->pressedInside) user::InvalidateRect(hwnd, nullptr, 0);
        s->pressedInside = inside;
      } else {
        Forward(*s, message, wParam, lParam);
      }
      return 0;
    case user::WM_LBUTTONUP: {
      // The held button is cleared before Press runs, so the box repaints with it raised even when
      // the answer callback keeps the box open. A release with no button held belongs to a click
      // that began in the body, and goes there.
      const std::int32_t pressed = std::exchange(s->pressed, -1);
      if (pressed < 0) {
        Forward(*s, message, wParam, lParam);
        return 0;
      }
      user::InvalidateRect(hwnd, nullptr, 0);
      if (ButtonAt(s->box, p) == pressed) Press(*s, static_cast<std::size_t>(pressed));
      return 0;
    }
    case user::WM_KEYDOWN:
      if (wParam == user::VK_RETURN) {
        Press(*s, s->box.defaultButton);
      } else if (wParam == user::VK_ESCAPE) {
        Press(*s, s->box.cancelButton);
      } else {
        Forward(*s, message, wParam, lParam);
      }
      return 0;
    case user::WM_CHAR:
      Forward(*s, message, wParam, lParam);
      return 0;
    default:
      return user::DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

std::vector<BoxButton> ButtonRow(const std::vector<std::string>& texts, const user::UiFonts& fonts, std::int32_t top,
                                 std::int32_t width, std::int32_t right) {
  std::vector<BoxButton> row;
  std::int32_t total = 0;
  for (const std::string& text : texts) {
    // First pass: left is 0, so right holds the button's width until the row's total is known. The
    // 16 leaves 8 pixels on each side of a long text.
    const std::int32_t w = std::max(kBoxButtonWidth, fonts.Measure(text).cx + 16);
    row.push_back(BoxButton{text, gdi::RECT{0, top, w, top + kBoxButtonHeight}});
    total += w + (row.size() > 1 ? kBoxButtonGap : 0);
  }
  // Two buttons of 75 with a gap of 6 total 156. Centred in a width of 300 they start at 72,
  // giving 72 to 147 and 153 to 228; with right at 288 they start at 132.
  std::int32_t x = right > 0 ? right - total : (width - total) / 2;
  for (BoxButton& button : row) {
    const std::int32_t w = button.rect.right;
    button.rect.left = x;
    button.rect.right = x + w;
    x += w + kBoxButtonGap;
  }
  return row;
}

std::optional<std::string> RunDialogBox(const DialogBox& box, const BoxBody& body, const user::UiFonts& fonts) {
  user::WNDCLASS wc;
  wc.lpfnWndProc = &BoxProc;
  wc.hCursor = user::LoadCursor(0, user::IDC_ARROW);
  wc.lpszClassName = kClassName;
  user::RegisterClass(&wc);  // 0 once it is registered: nothing to do

  const gdi::SIZE screen = user::GetScreenSize();
  // A box larger than the screen starts at 0, so its title and top-left part stay visible.
  const std::int32_t x = std::max((screen.cx - box.size.cx) / 2, 0);
  const std::int32_t y = std::max((screen.cy - box.size.cy) / 2, 0);
  Session s{box, body, fonts, 0, -1, false, false, std::nullopt};
  // The session is listed only after creation succeeds, so a message that arrives during creation
  // finds none and gets the default handling.
  s.hwnd = user::CreateWindowEx(0, kClassName, box.title.c_str(), user::WS_POPUP, x, y, box.size.cx, box.size.cy, 0,
                                0, 0, nullptr);
  if (!s.hwnd) return std::nullopt;
  const user::HWND hwnd = s.hwnd;
  sessions.push_back(&s);
  user::ShowWindow(hwnd, user::SW_SHOW);
  user::BringWindowToTop(hwnd);
  // Modal: the box takes the keys and the pointer until it closes.
  const user::HWND focus = user::GetFocus();
  user::SetFocus(hwnd);
  user::SetCapture(hwnd);
  user::SetCursor(user::LoadCursor(0, user::IDC_ARROW));
  // The window test ends the loop if something else destroys the box; done is then still false.
  user::RunLoopUntil([&s, hwnd] { return s.done || !user::IsWindow(hwnd); });
  // Unlisted before the window is destroyed, so messages sent during destruction no longer reach
  // this session.
  sessions.erase(std::find(sessions.begin(), sessions.end(), &s));
  // Capture and focus are given back only if still valid: another window may have taken the
  // capture, and the earlier focus window may be gone.
  if (user::GetCapture() == hwnd) user::ReleaseCapture();
  user::DestroyWindow(hwnd);
  if (focus && user::IsWindow(focus)) user::SetFocus(focus);
  return s.done ? s.answer : std::nullopt;
}

// The font, background mode and text colour stay set on the device context afterwards.
void DrawBoxText(gdi::HDC dc, std::int32_t x, std::int32_t y, const std::string& ansi, gdi::HFONT font,
                 gdi::COLORREF color) {
  gdi::SelectObject(dc, font);
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::SetTextColor(dc, color);
  gdi::TextOutA(dc, x, y, ansi.data(), static_cast<std::int32_t>(ansi.size()));
}

}  // namespace forms::detail
