#include "platform/forms/control.h"

#include <unordered_map>

#include "platform/forms/container.h"
#include "platform/forms/control_face.h"
#include "platform/ole/error.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/paint.h"
#include "platform/user/tooltip.h"
#include "platform/user/window_proc.h"
#include "platform/user/window.h"

namespace forms {
namespace {

// One balloon per top-level window for the controls in it.
thread_local std::unordered_map<user::HWND, user::HWND> balloons;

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

void Control::SetToolTipText(ole::String value) {
  toolTipText_ = std::move(value);
  RegisterToolTip();
}

void Control::RegisterToolTip() {
  if (!hWnd() || (toolTipText_.empty() && !registeredTip_)) return;
  user::HWND top = hWnd();
  while (user::GetWindowLong(top, user::GWL_STYLE) & static_cast<user::LONG>(user::WS_CHILD)) top = user::GetParent(top);
  user::HWND& balloon = balloons[top];
  if (!user::IsWindow(balloon)) {
    user::InitCommonControls();
    balloon = user::CreateWindowEx(0, user::TOOLTIPS_CLASS, "", user::WS_POPUP | user::TTS_ALWAYSTIP | user::TTS_NOPREFIX,
                                   0, 0, 0, 0, top, 0, 0, nullptr);
  }
  // The latest registration of a window is the one shown.
  const std::string text = ole::ToAnsi(toolTipText_);
  user::TOOLINFO tool;
  tool.uFlags = user::TTF_IDISHWND | user::TTF_SUBCLASS;
  tool.hwnd = top;
  tool.uId = hWnd();
  tool.lpszText = text.c_str();
  user::SendMessage(balloon, user::TTM_ADDTOOLA, 0, reinterpret_cast<user::LPARAM>(&tool));
  registeredTip_ = true;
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
  registeredTip_ = false;
  RegisterToolTip();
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


// Only the unit is applied, not ScaleLeft or ScaleTop, because x and y count from the control's
// own corner.
std::pair<float, float> Control::ToEventUnits(std::int32_t x, std::int32_t y) const {
  if (!container_) return {static_cast<float>(x * kTwipsPerPixel), static_cast<float>(y * kTwipsPerPixel)};
  return {static_cast<float>(x * kTwipsPerPixel / container_->TwipsPerUnitX()),
          static_cast<float>(y * kTwipsPerPixel / container_->TwipsPerUnitY())};
}

}  // namespace forms
