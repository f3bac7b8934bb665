#pragma once
// The window behind every windowed part of this layer (child controls, user
// controls, forms): one window class whose procedure hands each message to
// the object that owns the window, and the translation of pointer and key
// messages into the runtime's events, which every windowed thing shares.
//
// Pointer rules: a press captures the pointer for the pressed window until
// every button is up, so a release outside still reaches it; a press gives
// the window the focus when it takes focus; the release that follows a
// press inside the window's client area raises Click after MouseUp; a
// double click raises DblClick and its release only MouseUp. Keys reach
// the focused window; a form with KeyPreview sees each key first, and a
// KeyCode or KeyAscii it sets to 0 is not passed on. Every event hook runs
// behind the guard, so a run-time error in a handler is reported with the
// window and goes no further.
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/ole/variant.h"
#include "platform/user/guard.h"
#include "platform/user/types.h"

namespace forms {

// MousePointer values: the system's cursors, and vbCustom for the
// MouseIcon picture.
constexpr std::int16_t vbDefault = 0;
constexpr std::int16_t vbArrow = 1;
constexpr std::int16_t vbCrosshair = 2;
constexpr std::int16_t vbIbeam = 3;
constexpr std::int16_t vbIconPointer = 4;
constexpr std::int16_t vbSizePointer = 5;
constexpr std::int16_t vbSizeNESW = 6;
constexpr std::int16_t vbSizeNS = 7;
constexpr std::int16_t vbSizeNWSE = 8;
constexpr std::int16_t vbSizeWE = 9;
constexpr std::int16_t vbUpArrow = 10;
constexpr std::int16_t vbHourglass = 11;
constexpr std::int16_t vbNoDrop = 12;
constexpr std::int16_t vbArrowHourglass = 13;
constexpr std::int16_t vbArrowQuestion = 14;
constexpr std::int16_t vbSizeAll = 15;
constexpr std::int16_t vbCustom = 99;

}  // namespace forms

namespace forms::detail {

class Windowed {
 public:
  Windowed(const Windowed&) = delete;
  Windowed& operator=(const Windowed&) = delete;

  user::HWND hWnd() const { return hwnd_; }

  // The pointer shown over the window (vbDefault ... vbSizeAll, vbCustom
  // for the MouseIcon picture; others error 380).
  std::int16_t MousePointer() const { return mousePointer_; }
  void SetMousePointer(std::int16_t value);
  ole::ObjectPtr MouseIcon() const { return mouseIcon_; }
  void SetMouseIcon(ole::ObjectPtr picture);

  // The object owning a window of this layer; null for any other window.
  static Windowed* FromWindow(user::HWND hwnd);

  // Runs fn behind the guard for this window (or `fallback` without one).
  template <class F>
  bool Guard(F&& fn, user::HWND fallback = 0) const {
    return user::Guarded(hwnd_ ? hwnd_ : fallback, std::forward<F>(fn));
  }

 protected:
  Windowed() = default;
  virtual ~Windowed();

  // Creates the window (WS_CHILD when parent is a window of ours or any
  // child style is given), hidden unless `visible`. Replaces a window this
  // object still has.
  bool CreateOwnedWindow(user::DWORD style, const user::RECT& rect, user::HWND parent, bool visible);
  void DestroyOwnedWindow();

  // Messages not handled by the hooks below go to DefWindowProc.
  virtual user::LRESULT HandleMessage(user::UINT message, user::WPARAM wParam, user::LPARAM lParam);

  // Hooks. Pointer coordinates come in client pixels and go out in the
  // units of the event (ToEventUnits).
  virtual void MouseDownEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) = 0;
  virtual void MouseUpEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) = 0;
  virtual void MouseMoveEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) = 0;
  virtual void ClickEvent() = 0;
  virtual void DblClickEvent() = 0;
  virtual void KeyDownEvent(std::int16_t& KeyCode, std::int16_t& Shift) = 0;
  virtual void KeyUpEvent(std::int16_t& KeyCode, std::int16_t& Shift) = 0;
  virtual void KeyPressEvent(std::int16_t& KeyAscii) = 0;
  virtual std::pair<float, float> ToEventUnits(std::int32_t x, std::int32_t y) const = 0;
  // WM_PAINT: the window's part waiting for painting was already validated.
  virtual void PaintEvent() {}
  virtual void SizeEvent() {}
  virtual void DestroyEvent() {}
  virtual bool TakesFocus() const { return true; }
  virtual bool EnabledForInput() const { return true; }
  virtual bool PreviewsKeys() const { return false; }

  // vbDefault leaves the cursor to the parent and the class.
  std::int16_t mousePointer_ = vbDefault;
  ole::ObjectPtr mouseIcon_;

 private:
  static user::LRESULT Procedure(user::HWND hwnd, user::UINT message, user::WPARAM wParam, user::LPARAM lParam);
  user::LRESULT Route(user::UINT message, user::WPARAM wParam, user::LPARAM lParam);
  void Pointer(user::UINT message, user::WPARAM wParam, user::LPARAM lParam);
  void Key(user::UINT message, user::WPARAM wParam);
  bool SetCursorShape();

  user::HWND hwnd_ = 0;
  bool pressedInside_ = false;  // a press whose release may be a click
  bool afterDoubleClick_ = false;
};

// The Shift argument of the events: 1 Shift, 2 Ctrl, 4 Alt, as held now.
std::int16_t ShiftState();

// The cursor a MousePointer value shows (0 for vbDefault, which leaves it
// to the window underneath); vbCustom makes one from the picture.
user::HCURSOR CursorFor(std::int16_t mousePointer, const ole::ObjectPtr& mouseIcon);
// MousePointer values the runtime accepts (vbDefault to vbSizeAll,
// vbCustom); others error 380.
std::int16_t CheckedMousePointer(std::int16_t value);
// After a pointer setting changed, the cursor on screen follows at once
// when `within` shows it now: the window holding the capture, or else the
// window under the pointer, is `within` or inside it (0: any window).
// That window is asked again with WM_SETCURSOR, as a move would ask it,
// even under the capture, where moves do not.
void ShowPointerChange(user::HWND within);

}  // namespace forms::detail
