/*
 * Converts between the runner's Sited records and the forms library, keeping the library's types
 * out of the callers. The keep pointer carries the form or extender with its type erased, and
 * later calls cast it back.
 */
#include "host/runner/siting.h"

#include "platform/forms/extender.h"
#include "platform/forms/form.h"
#include "platform/forms/siting.h"
#include "platform/forms/user_control.h"

namespace host::runner {

bool IsControl(const ole::ObjectPtr& object) {
  return std::dynamic_pointer_cast<forms::UserControl>(object) != nullptr;
}

Sited ShowHostForm(const std::string& name, std::int32_t width, std::int32_t height) {
  std::shared_ptr<forms::Form> form = forms::Form::CreateHostForm(name, width, height);
  return Sited{form, nullptr, form->hWnd(), form};
}

Sited SiteControl(const Sited& form, const std::string& name, ole::ObjectPtr control, std::int32_t left,
                  std::int32_t top, std::int32_t width, std::int32_t height, bool design,
                  const ole::PropertyBag* saved) {
  // This cast is unchecked, so the record must come from ShowHostForm; RunCreate ensures that by
  // testing isForm.
  auto& host = *std::static_pointer_cast<forms::Form>(form.keep);
  std::shared_ptr<forms::Extender> extender =
      forms::SiteControl(host, control, name, left, top, width, height, !design, saved);
  return Sited{extender, std::move(control), extender->control().hWnd(), extender};
}

ole::PropertyBag SaveProperties(const Sited& control) {
  // The cast result is dereferenced directly, so callers must have passed IsControl first, as
  // RunSave does.
  return forms::SaveControlProperties(*std::dynamic_pointer_cast<forms::UserControl>(control.control));
}

void UnloadHostForm(Sited& form) {
  if (auto host = std::static_pointer_cast<forms::Form>(form.keep); host && host->Loaded()) host->Unload();
}

}  // namespace host::runner
