/*
 * Connects windows to the objects that own them and turns their messages into event hooks.
 * CreateOwnedWindow announces the owner in a per-thread table, Procedure binds the new handle to
 * it on the first message, and from then on each message goes through Route to the paint, size,
 * cursor, pointer or key code. Pointer and key handlers may destroy the window they run for, so
 * the code keeps the handle in a local and tests it with IsWindow before going on. WM_DESTROY
 * undoes the binding.
 */
#include "platform/forms/windowed.h"

#include <unordered_map>

#include "platform/forms/screen.h"
#include "platform/forms/thread_tables.h"
#include "platform/gdi/gdi.h"
#include "platform/ole/error.h"
#include "platform/ole/std_picture.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "platform/user/window_proc.h"

namespace forms::detail {
namespace {

constexpr const char* kClassName = "FormsWindow";

// State shared by the windows of one thread. The owner pointers are not owning: an entry has to go
// before its object does, which the destructor ensures by destroying the window.
struct Table {
  std::unordered_map<user::HWND, Windowed*> owners;
  Windowed* creating = nullptr;  // the owner of a window being created
  bool classRegistered = false;
  std::unordered_map<std::int32_t, user::HCURSOR> pictureCursors;  // bitmap handle -> cursor
};
// Must outlive the windowed objects of its thread, since destroying their windows still looks up
// and erases entries here.
thread_local Table table;

// Pointer calls this only after moves have been handled, so the default case stands for the middle
// button.
std::int16_t ButtonOf(user::UINT message) {
  switch (message) {
    case user::WM_LBUTTONDOWN: case user::WM_LBUTTONUP: case user::WM_LBUTTONDBLCLK: return 1;
    case user::WM_RBUTTONDOWN: case user::WM_RBUTTONUP: case user::WM_RBUTTONDBLCLK: return 2;
    default: return 4;
  }
}

// Combines the buttons held during a message: left and middle together give 1 + 4 = 5. On a
// release, 0 means that no button is left down.
std::int16_t HeldMask(user::WPARAM flags) {
  std::int16_t mask = 0;
  if (flags & user::MK_LBUTTON) mask |= 1;
  if (flags & user::MK_RBUTTON) mask |= 2;
  if (flags & user::MK_MBUTTON) mask |= 4;
  return mask;
}

bool IsPress(user::UINT m) {
  return m == user::WM_LBUTTONDOWN || m == user::WM_RBUTTONDOWN || m == user::WM_MBUTTONDOWN;
}
bool IsRelease(user::UINT m) {
  return m == user::WM_LBUTTONUP || m == user::WM_RBUTTONUP || m == user::WM_MBUTTONUP;
}
bool IsDoubleClick(user::UINT m) {
  return m == user::WM_LBUTTONDBLCLK || m == user::WM_RBUTTONDBLCLK || m == user::WM_MBUTTONDBLCLK;
}

// The high bit of GetKeyState means held; the low bit is only the toggle state, so it is masked
// out.
bool Down(int key) { return (user::GetKeyState(key) & 0x8000) != 0; }

}  // namespace

std::int16_t ShiftState() {
  std::int16_t shift = 0;
  if (Down(user::VK_SHIFT)) shift |= 1;
  if (Down(user::VK_CONTROL)) shift |= 2;
  if (Down(user::VK_MENU)) shift |= 4;
  return shift;
}

// Accepts 0 to 15 and 99; 16 or -1 throws. SetMousePointer assigns the returned value, so a
// refused one leaves the old pointer in place.
std::int16_t CheckedMousePointer(std::int16_t value) {
  if ((value < vbDefault || value > vbSizeAll) && value != vbCustom)
    throw ole::RuntimeError(ole::err::InvalidPropertyValue);
  return value;
}

user::HCURSOR CursorFor(std::int16_t mousePointer, const ole::ObjectPtr& mouseIcon) {
  static constexpr std::uint32_t kStandard[vbSizeAll + 1] = {
      0,                     user::IDC_ARROW,       user::IDC_CROSS,  user::IDC_IBEAM,
      user::IDC_ARROW,       user::IDC_SIZEALL,     user::IDC_SIZENESW, user::IDC_SIZENS,
      user::IDC_SIZENWSE,    user::IDC_SIZEWE,      user::IDC_UPARROW, user::IDC_WAIT,
      user::IDC_NO,          user::IDC_APPSTARTING, user::IDC_HELP,   user::IDC_SIZEALL};
  // The table is indexed by the pointer value itself, so 11 loads IDC_WAIT. Slot 0 is only a
  // filler, because vbDefault does not pass this test.
  if (mousePointer > vbDefault && mousePointer <= vbSizeAll) return user::LoadCursor(0, kStandard[mousePointer]);
  if (mousePointer != vbCustom) return 0;
  const auto* picture = dynamic_cast<const ole::StdPicture*>(mouseIcon.get());
  if (!picture || !picture->Handle()) return 0;
  // Icons and cursors are cursor handles already; a bitmap becomes a cursor
  // with its hot spot at the top-left corner, made once per bitmap.
  if (picture->Type() == ole::StdPicture::kIcon) return static_cast<user::HCURSOR>(picture->Handle());
  // A first use inserts an empty entry. The validity test then builds the cursor, and also
  // rebuilds one that has been destroyed since it was cached.
  auto& cached = table.pictureCursors[picture->Handle()];
  if (!user::DescribeCursor(cached).valid) {
    user::ICONINFO info;
    info.hbmColor = static_cast<gdi::HBITMAP>(picture->Handle());
    cached = user::CreateIconIndirect(&info);
  }
  return cached;
}

void ShowPointerChange(user::HWND within) {
  user::HWND target = user::GetCapture();
  if (!target) {
    user::POINT at;
    user::GetCursorPos(&at);
    target = user::WindowFromPoint(at);
    if (target == user::GetDesktopWindow()) return;
  }
  if (!target || (within && target != within && !user::IsChild(within, target))) return;
  // Imitates the message a mouse move sends: the target in wParam, the hit code in the low word
  // and WM_MOUSEMOVE in the high word. Route compares wParam with its own handle, so another value
  // there would skip SetCursorShape.
  user::SendMessage(target, user::WM_SETCURSOR, target,
                    user::HTCLIENT | static_cast<user::LPARAM>(user::WM_MOUSEMOVE << 16));
}

// By now the derived part is gone, so WM_DESTROY reaches the empty DestroyEvent of this class. A
// derived class that needs its own override to run must destroy the window in its own destructor.
Windowed::~Windowed() { DestroyOwnedWindow(); }

void Windowed::SetMousePointer(std::int16_t value) {
  mousePointer_ = CheckedMousePointer(value);
  if (hwnd_) ShowPointerChange(hwnd_);
}

void Windowed::SetMouseIcon(ole::ObjectPtr picture) {
  mouseIcon_ = std::move(picture);
  if (hwnd_) ShowPointerChange(hwnd_);
}

// Searches the calling thread's table only, so a window made on another thread gives null.
Windowed* Windowed::FromWindow(user::HWND hwnd) {
  const auto found = table.owners.find(hwnd);
  return found == table.owners.end() ? nullptr : found->second;
}

bool Windowed::CreateOwnedWindow(user::DWORD style, const user::RECT& rect, user::HWND parent, bool visible) {
  DestroyOwnedWindow();
  if (!table.classRegistered) {
    user::WNDCLASS wc;
    wc.lpfnWndProc = &Windowed::Procedure;
    wc.hCursor = user::LoadCursor(0, user::IDC_ARROW);
    wc.lpszClassName = kClassName;
    user::RegisterClass(&wc);
    table.classRegistered = true;
  }
  if (visible) style |= user::WS_VISIBLE;
  // Creating a window can run handlers that create another one. Saving and restoring the outer
  // owner keeps the outer creation intact.
  Windowed* const outer = table.creating;
  table.creating = this;
  const user::HWND hwnd = user::CreateWindowEx(0, kClassName, "", style, rect.left, rect.top, rect.right - rect.left,
                                               rect.bottom - rect.top, parent, 0, 0, nullptr);
  table.creating = outer;
  // Normally Procedure has already bound the handle during creation; this covers a creation in
  // which no message arrived.
  if (hwnd && hwnd_ != hwnd) {
    hwnd_ = hwnd;
    table.owners[hwnd] = this;
  }
  return hwnd != 0;
}

void Windowed::DestroyOwnedWindow() {
  // WM_DESTROY clears hwnd_ during the call below, so the erase needs this copy.
  const user::HWND hwnd = hwnd_;
  if (!hwnd) return;
  user::DestroyWindow(hwnd);  // WM_DESTROY clears hwnd_
  table.owners.erase(hwnd);
  hwnd_ = 0;
}

user::LRESULT Windowed::Procedure(user::HWND hwnd, user::UINT message, user::WPARAM wParam, user::LPARAM lParam) {
  Windowed* owner = FromWindow(hwnd);
  // Messages arrive before CreateWindowEx returns the handle, so an unknown window seen during a
  // creation is taken for the one being made.
  if (!owner && table.creating) {
    owner = table.creating;
    owner->hwnd_ = hwnd;
    table.owners[hwnd] = owner;
  }
  if (!owner) return user::DefWindowProc(hwnd, message, wParam, lParam);
  if (message == user::WM_DESTROY) {
    // The hook runs while the handle is still bound, so it can use hWnd(). It must not delete the
    // owner, which is used again just below.
    owner->DestroyEvent();
    table.owners.erase(hwnd);
    if (owner->hwnd_ == hwnd) owner->hwnd_ = 0;
    return 0;
  }
  return owner->Route(message, wParam, lParam);
}

user::LRESULT Windowed::Route(user::UINT message, user::WPARAM wParam, user::LPARAM lParam) {
  const user::HWND hwnd = hwnd_;
  switch (message) {
    case user::WM_PAINT: {
      user::PAINTSTRUCT ps;
      // The pair marks the window as painted; without it the system would keep sending WM_PAINT.
      // PaintEvent runs afterwards and gets nothing from ps.
      user::BeginPaint(hwnd, &ps);
      user::EndPaint(hwnd, &ps);
      PaintEvent();
      return 0;
    }
    case user::WM_ERASEBKGND:
      return 1;  // the paint erases what it needs
    case user::WM_SIZE:
      SizeEvent();
      return 0;
    case user::WM_SETCURSOR:
      // A message passed up from a child carries the child's handle, so a window sets its shape
      // only for the pointer over itself.
      if (static_cast<user::HWND>(wParam) == hwnd && SetCursorShape()) return 1;
      return user::DefWindowProc(hwnd, message, wParam, lParam);
    case user::WM_MOUSEMOVE:
    case user::WM_LBUTTONDOWN: case user::WM_RBUTTONDOWN: case user::WM_MBUTTONDOWN:
    case user::WM_LBUTTONUP: case user::WM_RBUTTONUP: case user::WM_MBUTTONUP:
    case user::WM_LBUTTONDBLCLK: case user::WM_RBUTTONDBLCLK: case user::WM_MBUTTONDBLCLK:
      Pointer(message, wParam, lParam);
      return 0;
    case user::WM_KEYDOWN: case user::WM_KEYUP: case user::WM_CHAR:
      Key(message, wParam);
      return 0;
    default:
      return HandleMessage(message, wParam, lParam);
  }
}

user::LRESULT Windowed::HandleMessage(user::UINT message, user::WPARAM wParam, user::LPARAM lParam) {
  return user::DefWindowProc(hwnd_, message, wParam, lParam);
}

bool Windowed::SetCursorShape() {
  // The screen's pointer wins: with 11 there and 3 on the window, the hourglass shows. If the
  // screen yields no cursor, the window's own is tried.
  const user::HCURSOR screen = CursorFor(Screen::MousePointer(), Screen::MouseIcon());
  const user::HCURSOR own = screen ? screen : CursorFor(mousePointer_, mouseIcon_);
  if (!own) return false;
  user::SetCursor(own);
  return true;
}

void Windowed::Pointer(user::UINT message, user::WPARAM wParam, user::LPARAM lParam) {
  const user::HWND hwnd = hwnd_;
  if (!EnabledForInput()) return;
  const std::int32_t px = user::GET_X_LPARAM(lParam), py = user::GET_Y_LPARAM(lParam);
  // Plain variables rather than a structured binding: the handlers take them
  // by reference through lambdas, which not every compiler allows for bindings.
  const std::pair<float, float> units = ToEventUnits(px, py);
  float x = units.first, y = units.second;
  std::int16_t shift = ShiftState();
  if (message == user::WM_MOUSEMOVE) {
    std::int16_t held = HeldMask(wParam);
    Guard([&] { MouseMoveEvent(held, shift, x, y); });
    return;
  }
  std::int16_t button = ButtonOf(message);
  if (IsPress(message) || IsDoubleClick(message)) {
    user::SetCapture(hwnd);
    if (TakesFocus() && user::GetFocus() != hwnd) user::SetFocus(hwnd);
    // Moving the focus can run handlers that destroy this window, in which case the press ends
    // here.
    if (!user::IsWindow(hwnd)) return;
    // A double click arrives in place of the second press, so the events run MouseDown, MouseUp,
    // Click, DblClick, MouseUp.
    if (IsDoubleClick(message)) {
      pressedInside_ = false;
      afterDoubleClick_ = true;
      Guard([&] { DblClickEvent(); });
    } else {
      pressedInside_ = true;
      afterDoubleClick_ = false;
      Guard([&] { MouseDownEvent(button, shift, x, y); });
    }
    return;
  }
  if (!IsRelease(message)) return;
  // With left and right held, releasing left leaves a mask of 2 and the capture stays. A capture
  // that has moved to another window is left alone.
  if (HeldMask(wParam) == 0 && user::GetCapture() == hwnd) user::ReleaseCapture();
  user::RECT client;
  user::GetClientRect(hwnd, &client);
  // Right and bottom are exclusive: in a client area 100 wide, 99 is inside and 100 is not. Raw
  // pixels are used, so handlers changing x or y have no effect.
  const bool inside = px >= client.left && px < client.right && py >= client.top && py < client.bottom;
  // Decided and reset before MouseUp runs, because that handler may start new input or destroy the
  // window.
  const bool click = pressedInside_ && inside && !afterDoubleClick_;
  pressedInside_ = false;
  afterDoubleClick_ = false;
  Guard([&] { MouseUpEvent(button, shift, x, y); });
  if (click && user::IsWindow(hwnd)) Guard([&] { ClickEvent(); });
}

void Windowed::Key(user::UINT message, user::WPARAM wParam) {
  const user::HWND hwnd = hwnd_;
  if (!EnabledForInput()) return;
  // The form holding this window sees the key first when it asks to.
  user::HWND top = hwnd;
  while (user::GetWindowLong(top, user::GWL_STYLE) & static_cast<user::LONG>(user::WS_CHILD)) top = user::GetParent(top);
  // When the focused window is itself the top one there is no preview, otherwise it would get each
  // key twice.
  Windowed* preview = top != hwnd ? FromWindow(top) : nullptr;
  if (preview && !preview->PreviewsKeys()) preview = nullptr;

  if (message == user::WM_CHAR) {
    std::int16_t ascii = static_cast<std::int16_t>(wParam & 0xFFFF);
    if (preview) {
      preview->Guard([&] { preview->KeyPressEvent(ascii); });
      // A nonzero change carries on: if the form turns 97 into 65, the focused window receives 65.
      if (ascii == 0 || !user::IsWindow(hwnd)) return;
    }
    Guard([&] { KeyPressEvent(ascii); });
    return;
  }
  std::int16_t code = static_cast<std::int16_t>(wParam & 0xFFFF);
  std::int16_t shift = ShiftState();
  const bool down = message == user::WM_KEYDOWN;
  if (preview) {
    // Uses the form's own guard, so an error in its handler is reported with the form's window.
    preview->Guard([&] { down ? preview->KeyDownEvent(code, shift) : preview->KeyUpEvent(code, shift); });
    if (code == 0 || !user::IsWindow(hwnd)) return;
  }
  Guard([&] { down ? KeyDownEvent(code, shift) : KeyUpEvent(code, shift); });
}

}  // namespace forms::detail

namespace forms {

// The calls matter only for their side effect of touching each layer's per-thread data, lowest
// layer first. Thread-local objects are destroyed in reverse order of construction, so this
// layer's table goes before those it relies on.
void EnsureThreadTables() {
  (void)gdi::GetStockObject(gdi::NULL_BRUSH);
  (void)user::IsWindow(0);
  (void)detail::Windowed::FromWindow(0);
}

}  // namespace forms
