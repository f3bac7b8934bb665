/*
 * Keeps a control's place in twips and carries each change to the screen by one of two routes. The
 * position and size setters go through Move, which converts from the container's scale, stores
 * twips and calls GeometryChanged. There a windowed control moves its window, while a lightweight
 * one asks the container to repaint. State set before the window exists is only stored, and
 * Realize later creates the window from it.
 */
#include "platform/forms/control.h"

#include "platform/forms/container.h"
#include "platform/forms/control_face.h"
#include "platform/ole/error.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace forms {
namespace {

void CheckSize(float value) {
  if (value < 0) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
}

}  // namespace

// The face is shared and may outlive the control, so its pointer is cleared to make later calls
// throw ObjectNotSet.
Control::~Control() {
  if (face_) face_->target_ = nullptr;
  if (container_) container_->Remove(*this);
}

// Positions go through the container's scale, sizes through its unit.
float Control::Left() const {
  return container_ ? static_cast<float>(container_->PixelsToX(left_ / kTwipsPerPixel)) : static_cast<float>(left_);
}
float Control::Top() const {
  return container_ ? static_cast<float>(container_->PixelsToY(top_ / kTwipsPerPixel)) : static_cast<float>(top_);
}
float Control::Width() const {
  return container_ ? static_cast<float>(width_ / container_->TwipsPerUnitX()) : static_cast<float>(width_);
}
float Control::Height() const {
  return container_ ? static_cast<float>(height_ / container_->TwipsPerUnitY()) : static_cast<float>(height_);
}

// Move requires a left, so the later setters pass the current values back in scale units.
void Control::SetLeft(float value) { Move(value); }
void Control::SetTop(float value) { Move(Left(), value); }
void Control::SetWidth(float value) { Move(Left(), Top(), value); }
void Control::SetHeight(float value) { Move(Left(), Top(), Width(), value); }

// Sizes are checked before anything is stored, so a negative width or height throws with the
// control unmoved. Omitted arguments leave their stored twips untouched.
void Control::Move(float left, std::optional<float> top, std::optional<float> width, std::optional<float> height) {
  if (width) CheckSize(*width);
  if (height) CheckSize(*height);
  const auto toTwipsX = [&](double x) { return container_ ? container_->XToPixels(x) * kTwipsPerPixel : x; };
  const auto toTwipsY = [&](double y) { return container_ ? container_->YToPixels(y) * kTwipsPerPixel : y; };
  const auto sizeX = [&](double w) { return container_ ? w * container_->TwipsPerUnitX() : w; };
  const auto sizeY = [&](double h) { return container_ ? h * container_->TwipsPerUnitY() : h; };
  const gdi::RECT before = PixelRect();
  left_ = toTwipsX(left);
  if (top) top_ = toTwipsY(*top);
  if (width) width_ = sizeX(*width);
  if (height) height_ = sizeY(*height);
  // Compares whole pixels: a windowed control moved by less than shows keeps its new twips without
  // a window call.
  if (PixelRect() != before || Lightweight()) GeometryChanged();
}

// Width and height are rounded on their own, not taken from a rounded far edge, so the pixel size
// does not change as the control moves.
gdi::RECT Control::PixelRect() const {
  const std::int32_t x = RoundPixels(left_ / kTwipsPerPixel), y = RoundPixels(top_ / kTwipsPerPixel);
  return gdi::RECT{x, y, x + RoundPixels(width_ / kTwipsPerPixel), y + RoundPixels(height_ / kTwipsPerPixel)};
}

void Control::SetVisible(bool value) {
  if (visible_ == value) return;
  visible_ = value;
  GeometryChanged();
}

void Control::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (Lightweight()) Changed();
  else if (hWnd()) user::InvalidateRect(hWnd(), nullptr, 1);
}

void Control::SetFocus() {
  if (!hWnd() || !visible_ || !enabled_) throw ole::RuntimeError(ole::err::InvalidProcedureCall);
  user::SetFocus(hWnd());
}

void Control::Refresh() {
  if (hWnd()) {
    user::UpdateWindow(hWnd());
  } else if (container_) {
    container_->RefreshSurface();
  }
}

void Control::ZOrder(std::int16_t position) {
  if (!container_) return;
  // The list runs bottom to top, so the back is the top. Erasing first keeps the control from
  // being listed twice.
  auto& siblings = container_->children_;
  std::erase(siblings, this);
  if (position == 0) {
    siblings.push_back(this);
  } else {
    siblings.insert(siblings.begin(), this);
  }
  if (hWnd()) {
    if (position == 0) {
      // The window order has to follow the list. For the bottom, the window goes behind the last
      // sibling, unless it is that sibling already.
      user::BringWindowToTop(hWnd());
    } else if (const user::HWND lowest = user::GetWindow(hWnd(), user::GW_HWNDLAST); lowest && lowest != hWnd()) {
      user::SetWindowPos(hWnd(), lowest, 0, 0, 0, 0, user::SWP_NOMOVE | user::SWP_NOSIZE);
    }
  } else if (Lightweight()) {
    Changed();
  }
}

ole::ObjectPtr Control::Face() {
  if (!face_) face_ = std::make_shared<ControlFace>(this);
  return face_;
}

void Control::Realize() {
  if (Lightweight() || !container_ || !container_->ContainerWindow()) return;
  if (!CreateOwnedWindow(user::WS_CHILD | user::WS_CLIPSIBLINGS, PixelRect(), container_->ContainerWindow(), visible_)) {
    return;
  }
  Realized();
}

void Control::GeometryChanged() {
  if (Lightweight()) {
    Changed();
    return;
  }
  if (!hWnd()) return;
  const gdi::RECT r = PixelRect();
  user::MoveWindow(hWnd(), r.left, r.top, r.right - r.left, r.bottom - r.top, 1);
  // The handle is tested again because moving the window can run handlers that destroy it.
  if (hWnd()) user::ShowWindow(hWnd(), visible_ ? user::SW_SHOWNA : user::SW_HIDE);
}

void Control::Changed() {
  if (container_) container_->InvalidateSurface();
}

// Arguments go by reference, so a handler's changes reach the caller. An empty slot is skipped, as
// calling an empty std::function throws.
void Control::MouseDownEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  if (OnMouseDown) OnMouseDown(Button, Shift, X, Y);
}
void Control::MouseUpEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  if (OnMouseUp) OnMouseUp(Button, Shift, X, Y);
}
void Control::MouseMoveEvent(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  if (OnMouseMove) OnMouseMove(Button, Shift, X, Y);
}
void Control::ClickEvent() {
  if (OnClick) OnClick();
}
void Control::DblClickEvent() {
  if (OnDblClick) OnDblClick();
}
void Control::KeyDownEvent(std::int16_t& KeyCode, std::int16_t& Shift) {
  if (OnKeyDown) OnKeyDown(KeyCode, Shift);
}
void Control::KeyUpEvent(std::int16_t& KeyCode, std::int16_t& Shift) {
  if (OnKeyUp) OnKeyUp(KeyCode, Shift);
}
void Control::KeyPressEvent(std::int16_t& KeyAscii) {
  if (OnKeyPress) OnKeyPress(KeyAscii);
}

// Only the unit is applied, not ScaleLeft or ScaleTop, because x and y count from the control's
// own corner.
std::pair<float, float> Control::ToEventUnits(std::int32_t x, std::int32_t y) const {
  if (!container_) return {static_cast<float>(x * kTwipsPerPixel), static_cast<float>(y * kTwipsPerPixel)};
  return {static_cast<float>(x * kTwipsPerPixel / container_->TwipsPerUnitX()),
          static_cast<float>(y * kTwipsPerPixel / container_->TwipsPerUnitY())};
}

}  // namespace forms
