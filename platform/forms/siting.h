#pragma once
// How a host places controls on its forms.
//
//   ole::ObjectPtr made = ole::CreateObject("Tollwin.ImgZoom");
//   auto x = forms::SiteControl(*form, made, "Z", 10, 10, 256, 192, true, nullptr);
//   made->Advise(sink);                      // the control's events
//   ole::Invoke(x, "CargarImagen", ole::Kind::Method, {u"plano.bmp"});
//   ole::PropertyBag bag = forms::SaveControlProperties(x->control());
//   forms::RemoveControl(x->control());     // Terminate
//
// SiteControl creates the control's window on the form at (left, top) with
// size width x height (pixels of the form's inner area), then runs
// InitProperties (no saved bag) or ReadProperties (the saved bag), Resize and
// Show; it returns the extender, which the form keeps until the control is
// removed or the form unloads. An object that is no user control is refused
// with error 13. A run-time error in any of these calls is reported as
// unhandled (the guard), and siting goes on.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/extender.h"
#include "platform/ole/property_bag.h"

namespace forms {

class Form;
class UserControl;

std::shared_ptr<Extender> SiteControl(Form& form, const ole::ObjectPtr& control, std::string name, std::int32_t left,
                                      std::int32_t top, std::int32_t width, std::int32_t height, bool userMode,
                                      const ole::PropertyBag* saved);
// Terminate, then the control's window goes and the form lets it go.
void RemoveControl(UserControl& control);
// The control's WriteProperties into a new bag; its run-time error goes to
// the caller.
ole::PropertyBag SaveControlProperties(UserControl& control);

}  // namespace forms
