/*
 * Gives embeddable controls their size, visibility and event forwarding. Size changes meet in
 * MoveInForm, which stores the pixel rectangle and moves the window; the size message then returns
 * through SizeEvent. Without a window it calls the resize handler itself. Resize, show and hide
 * handlers wait until sited_ is set.
 */
#include "platform/forms/user_control.h"

#include "platform/forms/extender.h"
#include "platform/forms/form.h"
#include "platform/ole/error.h"
#include "platform/ole/string.h"
#include "platform/user/input.h"
#include "platform/user/window.h"

namespace forms {

UserControl::UserControl() = default;

// The window must go while this class's DestroyEvent still applies; in the base destructor the
// call would reach the empty default and DetachWindow would be skipped.
UserControl::~UserControl() { DestroyOwnedWindow(); }

ole::ObjectPtr UserControl::Extender() const { return extender_.lock(); }

void UserControl::PropertyChanged(std::string_view name) {
  // Names are compared case-folded: "Value" followed by "VALUE" keeps one entry, in the first
  // spelling.
  const ole::String folded = ole::FoldCase(ole::FromUtf8(name));
  for (const std::string& known : changed_) {
    if (ole::FoldCase(ole::FromUtf8(known)) == folded) return;
  }
  changed_.emplace_back(name);
}

gdi::SIZE UserControl::ClientPixels() const { return gdi::SIZE{rect_.right - rect_.left, rect_.bottom - rect_.top}; }

float UserControl::Width() const { return static_cast<float>((rect_.right - rect_.left) * kTwipsPerPixel); }
float UserControl::Height() const { return static_cast<float>((rect_.bottom - rect_.top) * kTwipsPerPixel); }

void UserControl::SetWidth(float twips) { Size(twips, Height()); }
void UserControl::SetHeight(float twips) { Size(Width(), twips); }

void UserControl::Size(float widthTwips, float heightTwips) {
  if (widthTwips < 0 || heightTwips < 0) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
  gdi::RECT r = rect_;
  // Left and top stay put. Sizes are rounded to whole pixels, so Width read back may differ
  // slightly from the value set.
  r.right = r.left + RoundPixels(widthTwips / kTwipsPerPixel);
  r.bottom = r.top + RoundPixels(heightTwips / kTwipsPerPixel);
  MoveInForm(r);
}

void UserControl::MoveInForm(const gdi::RECT& pixels) {
  const bool sized = (pixels.right - pixels.left) != (rect_.right - rect_.left) ||
                     (pixels.bottom - pixels.top) != (rect_.bottom - rect_.top);
  // Stored before the window moves, because the resize handler may run inside MoveWindow and read
  // Width or Height.
  rect_ = pixels;
  if (hWnd()) {
    user::MoveWindow(hWnd(), rect_.left, rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top, 1);
  } else if (sized && sited_) {
    // No window means no size message, so the handler is called directly, and only if the size
    // really changed.
    Guard([&] { UserControl_Resize(); });
  }
}

void UserControl::SetVisibleInForm(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  // The wish is remembered even without a window, but no event is raised then.
  if (!hWnd()) return;
  user::ShowWindow(hWnd(), visible ? user::SW_SHOWNA : user::SW_HIDE);
  if (sited_) Guard([&] { visible ? UserControl_Show() : UserControl_Hide(); });
}

void UserControl::SetFocus() {
  if (!hWnd() || !visible_) throw ole::RuntimeError(ole::err::InvalidProcedureCall);
  user::SetFocus(hWnd());
}

void UserControl::SizeEvent() {
  WindowResized();
  if (sited_) Guard([&] { UserControl_Resize(); });
}

void UserControl::MouseDownEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  UserControl_MouseDown(Button, Shift, X, Y);
}
void UserControl::MouseUpEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  UserControl_MouseUp(Button, Shift, X, Y);
}
void UserControl::MouseMoveEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  UserControl_MouseMove(Button, Shift, X, Y);
}

std::pair<float, float> UserControl::ToEventUnits(std::int32_t x, std::int32_t y) const {
  return {static_cast<float>(PixelsToX(x)), static_cast<float>(PixelsToY(y))};
}

}  // namespace forms
