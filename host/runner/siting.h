#pragma once
// Where the runner meets the control-hosting layer: host forms, controls
// sited on them in run mode, and unloading.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ole/object.h"
#include "platform/ole/property_bag.h"
#include "platform/user/types.h"

namespace host::runner {

// A form or a control the host holds: the object the script calls, the
// window pointer commands aim at, and whatever keeps the hosting alive.
struct Sited {
  ole::ObjectPtr object;   // what the host calls (for a control: as sited)
  ole::ObjectPtr control;  // the object created, when it differs
  user::HWND hwnd = 0;
  std::shared_ptr<void> keep;
};

// Whether the object is a control that can be sited on a form.
bool IsControl(const ole::ObjectPtr& object);

// A top-level host form with a client area of width x height, shown.
Sited ShowHostForm(const std::string& name, std::int32_t width, std::int32_t height);
// Sites a created control on the form at (left, top) with that size, shown:
// in run mode unless design, with the saved properties when a bag is given
// (else the first-placement ones).
Sited SiteControl(const Sited& form, const std::string& name, ole::ObjectPtr control, std::int32_t left,
                  std::int32_t top, std::int32_t width, std::int32_t height, bool design,
                  const ole::PropertyBag* saved);
// The control's properties as it writes them; its run-time error goes to
// the caller.
ole::PropertyBag SaveProperties(const Sited& control);
// Unloads a form with its controls, ending its modal loop if it has one.
void UnloadHostForm(Sited& form);

}  // namespace host::runner
