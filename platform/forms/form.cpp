/*
 * Takes a form through its life: the window is made on demand, shown, hidden and destroyed, while
 * rect_ holds the placement in pixels whether or not a window exists. Show and Hide call Load
 * first, and Load creates the window from rect_, so a position set earlier takes effect then.
 * Unload and DestroyEvent leave the same flags behind, and unloaded_ is what tells FormSlot to
 * make a new form.
 */
#include "platform/forms/form.h"

#include "platform/forms/extender.h"
#include "platform/forms/siting.h"
#include "platform/forms/user_control.h"
#include "platform/ole/error.h"
#include "platform/user/event_loop.h"
#include "platform/user/input.h"
#include "platform/user/screen.h"
#include "platform/user/window.h"

namespace forms {

Form::Form() { SetAutoRedraw(true); }

Form::~Form() {
  // Walks a copy of sited_, because RemoveControl is a friend that can change the list during the
  // loop.
  for (const auto& sited : std::vector<std::shared_ptr<Extender>>(sited_)) RemoveControl(sited->control());
  DestroyOwnedWindow();
}

std::shared_ptr<Form> Form::CreateHostForm(std::string name, std::int32_t width, std::int32_t height) {
  auto form = std::make_shared<Form>();
  form->SetName(std::move(name));
  form->rect_ = gdi::RECT{0, 0, width, height};
  form->Show();
  return form;
}

gdi::SIZE Form::ClientPixels() const { return gdi::SIZE{rect_.right - rect_.left, rect_.bottom - rect_.top}; }

void Form::Load() {
  if (loaded_) return;
  ApplyPlacement();
  // If the window cannot be made, loaded_ stays false and a later Load tries again. Otherwise the
  // flag is set before OnLoad runs, so a handler that calls Show or Hide does not start a second
  // load.
  if (!CreateOwnedWindow(user::WS_POPUP, rect_, 0, false)) return;
  loaded_ = true;
  unloaded_ = false;
  AttachWindow();
  Guard([&] {
    if (OnLoad) OnLoad();
  });
}

void Form::ApplyPlacement() {
  if (windowState_ != vbMaximized) return;
  const gdi::SIZE screen = user::GetScreenSize();
  rect_ = gdi::RECT{0, 0, screen.cx, screen.cy};
  if (hWnd()) user::MoveWindow(hWnd(), 0, 0, screen.cx, screen.cy, 1);
}

void Form::Show(std::int16_t Modal, const ole::ObjectPtr& OwnerForm) {
  (void)OwnerForm;  // an owned window is shown above its owner: lifting the form does that here
  Load();
  const user::HWND hwnd = hWnd();
  if (!hwnd) return;
  ApplyPlacement();
  visible_ = true;
  user::ShowWindow(hwnd, user::SW_SHOW);
  user::BringWindowToTop(hwnd);
  const user::HWND focus = user::GetFocus();
  // Focus moves here unless it is already on this form or on a window that has a parent, so
  // showing the form again does not take it from a child control.
  if (!focus || !user::IsWindow(focus) || !(focus == hwnd || user::GetParent(focus))) user::SetFocus(hwnd);
  if (Modal == 1) user::RunModalLoop(hwnd);
}

void Form::Hide() {
  Load();
  visible_ = false;
  if (hWnd()) user::ShowWindow(hWnd(), user::SW_HIDE);
}

void Form::Unload() {
  if (!loaded_) return;
  // OnUnload runs while the window and the sited controls still exist, so its handler can read
  // them.
  Guard([&] {
    if (OnUnload) OnUnload();
  });
  for (const auto& sited : std::vector<std::shared_ptr<Extender>>(sited_)) RemoveControl(sited->control());
  DestroyOwnedWindow();
  loaded_ = false;
  unloaded_ = true;
  visible_ = false;
}

void Form::DestroyEvent() {
  DetachWindow();
  loaded_ = false;
  unloaded_ = true;
  visible_ = false;
}

bool Form::Visible() const { return visible_ && hWnd() && user::IsWindowVisible(hWnd()); }

float Form::Left() const { return static_cast<float>(rect_.left * kTwipsPerPixel); }
float Form::Top() const { return static_cast<float>(rect_.top * kTwipsPerPixel); }
float Form::Width() const { return static_cast<float>((rect_.right - rect_.left) * kTwipsPerPixel); }
float Form::Height() const { return static_cast<float>((rect_.bottom - rect_.top) * kTwipsPerPixel); }
void Form::SetLeft(float twips) { Move(twips); }
void Form::SetTop(float twips) { Move(Left(), twips); }
void Form::SetWidth(float twips) { Move(Left(), Top(), twips); }
void Form::SetHeight(float twips) { Move(Left(), Top(), Width(), twips); }

// Omitted arguments keep their present pixel values. Left and width are rounded separately, so the
// pixel width does not depend on the position: at 15 twips to a pixel, left 100 and width 1000
// give 7 and 67, and right is 74.
void Form::Move(float left, std::optional<float> top, std::optional<float> width, std::optional<float> height) {
  if ((width && *width < 0) || (height && *height < 0)) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
  const std::int32_t cx = rect_.right - rect_.left, cy = rect_.bottom - rect_.top;
  gdi::RECT r;
  r.left = RoundPixels(left / kTwipsPerPixel);
  r.top = top ? RoundPixels(*top / kTwipsPerPixel) : rect_.top;
  r.right = r.left + (width ? RoundPixels(*width / kTwipsPerPixel) : cx);
  r.bottom = r.top + (height ? RoundPixels(*height / kTwipsPerPixel) : cy);
  rect_ = r;
  if (hWnd()) user::MoveWindow(hWnd(), r.left, r.top, r.right - r.left, r.bottom - r.top, 1);
}

void Form::SetBorderStyle(std::int16_t style) {
  if (style < 0 || style > 5) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
  formBorderStyle_ = style;
}

// vbMinimized is only stored, since ApplyPlacement acts on vbMaximized alone.
void Form::SetWindowState(std::int16_t state) {
  if (state < vbNormal || state > vbMaximized) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
  windowState_ = state;
  ApplyPlacement();
}

void Form::SizeEvent() {
  WindowResized();
  Guard([&] {
    if (OnResize) OnResize();
  });
}

void Form::RaisePaint() {
  if (OnPaint) OnPaint();
}


std::pair<float, float> Form::ToEventUnits(std::int32_t x, std::int32_t y) const {
  return {static_cast<float>(PixelsToX(x)), static_cast<float>(PixelsToY(y))};
}

// Null raises error 13 too, since the cast of an empty pointer is empty.
std::shared_ptr<Form> AsForm(const ole::ObjectPtr& object) {
  auto form = std::dynamic_pointer_cast<Form>(object);
  if (!form) throw ole::RuntimeError(ole::err::TypeMismatch);
  return form;
}

}  // namespace forms
