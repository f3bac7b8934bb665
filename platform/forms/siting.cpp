/*
 * Puts a user control on a form, takes it off again and saves its properties. Siting links
 * control, extender and form first, then creates the window, and only then runs the control's own
 * procedures, which may rely on all of these. Removal runs Terminate while window and form are
 * still there, and drops them afterwards.
 */
#include "platform/forms/siting.h"

#include <algorithm>

#include "platform/forms/form.h"
#include "platform/forms/user_control.h"
#include "platform/ole/error.h"
#include "platform/user/window.h"

namespace forms {

std::shared_ptr<Extender> SiteControl(Form& form, const ole::ObjectPtr& object, std::string name, std::int32_t left,
                                      std::int32_t top, std::int32_t width, std::int32_t height, bool userMode,
                                      const ole::PropertyBag* saved) {
  auto control = std::dynamic_pointer_cast<UserControl>(object);
  if (!control) throw ole::RuntimeError(ole::err::TypeMismatch);
  // A control already on a form is taken off first, which runs its Terminate; the local pointer
  // keeps the object alive meanwhile.
  if (control->form_) RemoveControl(*control);
  if (!form.Loaded()) form.Load();

  auto extender = std::make_shared<Extender>(control);
  control->extender_ = extender;
  control->form_ = &form;
  control->ambient_.UserMode = userMode;
  control->ambient_.DisplayName = ole::FromUtf8(name);
  control->rect_ = gdi::RECT{left, top, left + std::max(width, 0), top + std::max(height, 0)};
  control->sited_ = false;
  form.sited_.push_back(extender);

  if (control->CreateOwnedWindow(user::WS_CHILD | user::WS_CLIPSIBLINGS, control->rect_, form.hWnd(), false)) {
    control->AttachWindow();
  }
  control->Guard(
      [&] {
        if (saved) {
          // A copy, so that reading cannot change the caller's bag.
          ole::PropertyBag bag = *saved;
          control->UserControl_ReadProperties(bag);
        } else {
          control->UserControl_InitProperties();
        }
      },
      form.hWnd());
  // Stays false while the properties load and turns true before the first Resize.
  control->sited_ = true;
  control->Guard([&] { control->UserControl_Resize(); }, form.hWnd());
  if (control->visible_ && control->hWnd()) {
    user::ShowWindow(control->hWnd(), user::SW_SHOWNA);
    control->Guard([&] { control->UserControl_Show(); }, form.hWnd());
  }
  return extender;
}

void RemoveControl(UserControl& control) {
  Form* form = control.form_;
  if (!form) return;
  const user::HWND fallback = form->hWnd();
  control.Guard([&] { control.UserControl_Terminate(); }, fallback);
  control.sited_ = false;
  control.DestroyOwnedWindow();
  control.form_ = nullptr;
  // The form's reference goes last: it may be what keeps the control alive.
  auto& sited = form->sited_;
  const auto found = std::find_if(sited.begin(), sited.end(), [&](const auto& e) { return &e->control() == &control; });
  if (found != sited.end()) {
    // Holds the extender past the erase, so whatever it frees is destroyed once the list is whole
    // again. The control may be gone after this block.
    const std::shared_ptr<Extender> keep = *found;
    sited.erase(found);
  }
}

ole::PropertyBag SaveControlProperties(UserControl& control) {
  ole::PropertyBag bag;
  control.UserControl_WriteProperties(bag);
  return bag;
}

}  // namespace forms
