// What the host sets up and looks at: the screen, the locale, forms and
// objects, dialog answers, pixels and screenshots.
#include <cstdio>
#include <stdexcept>

#include "host/runner/bag_files.h"
#include "host/runner/state.h"
#include "platform/backend/headless.h"
#include "platform/ole/class_registry.h"
#include "platform/ole/locale.h"
#include "platform/forms/dialog_answers.h"
#include "platform/user/screen.h"
#include "platform/user/window.h"

namespace host::runner {
namespace {

// Forms, controls and plain objects share one set of names, compared without ASCII case: after a
// form called Main, creating a control called main stops the run.
bool NameIsFree(State& s, const std::string& name, int line) {
  if (!s.Find(name)) return true;
  s.Stop(Status::Malformed, line, "the name " + name + " is already in use");
  return false;
}

// A new object of a registered class, or the run stops.
ole::ObjectPtr NewObject(State& s, const std::string& progId, int line) {
  // Looked up first to tell two failures apart: an unknown class is a mistake in the script
  // (Malformed), while a known class that throws or gives null is a HostFailure.
  if (!ole::FindClass(progId)) {
    s.Stop(Status::Malformed, line, "no class is registered as " + progId);
    return nullptr;
  }
  try {
    if (ole::ObjectPtr object = ole::CreateObject(progId)) return object;
    s.Stop(Status::HostFailure, line, "creating " + progId + " gave no object");
  } catch (const ole::RuntimeError& error) {
    s.Stop(Status::HostFailure, line,
           "creating " + progId + " failed: error " + std::to_string(error.number()) + " " + error.description());
  }
  return nullptr;
}

std::string BagProblem(const std::string& what, const std::string& path, const ole::PropertyBagError& error) {
  std::string text = what + path + ": ";
  if (error.line() > 0) text += "line " + std::to_string(error.line()) + ": ";
  return text + error.reason();
}

// Takes the entry already stored in the list, not a temporary, because Finish later reads the
// cookie from there to disconnect.
void Connect(State& s, Named& named) {
  const ole::ObjectPtr& object = named.sited.control;
  // Without an event interface the cookie stays 0, which Finish takes as nothing to disconnect.
  if (!object || !object->eventInterface()) return;
  // The callback keeps its own copy of the name, so it does not depend on the Named entry.
  const std::string name = named.name;
  State* state = &s;
  named.cookie = object->Advise([state, name](const ole::EventDecl& event, std::span<ole::Variant> args) {
    state->OnEvent(name, event, args);
  });
}

}  // namespace

void RunScreen(State& s, const script::Screen& c, int line) {
  // Checking forms is enough: a control needs a form to sit on, and plain objects have no window.
  for (const Named& n : s.objects) {
    if (n.isForm) {
      s.Stop(Status::Malformed, line, "screen comes before any form");
      return;
    }
  }
  user::SetScreenSize(c.width, c.height);
}

void RunLocale(State& s, const script::Locale& c, int line) {
  if (auto locale = ole::LocaleNamed(c.name)) {
    ole::SetCurrentLocale(std::move(*locale));
  } else {
    s.Stop(Status::Malformed, line, "unknown locale " + c.name + " (neutral or es-ES)");
  }
}

void RunForm(State& s, const script::Form& c, int line) {
  if (!NameIsFree(s, c.name, line)) return;
  if (c.width <= 0 || c.height <= 0) {
    s.Stop(Status::Malformed, line, "a form needs a width and a height above 0");
    return;
  }
  try {
    // The entry is added only after ShowHostForm returns, so a failure leaves no trace in the
    // list, and a command run nested during the showing cannot find the form by name yet.
    Named& n = s.objects.emplace_back(Named{c.name, ShowHostForm(c.name, c.width, c.height), true, 0});
    (void)n;
  } catch (const ole::RuntimeError& error) {
    s.Stop(Status::HostFailure, line, "showing form " + c.name + " failed: " + error.description());
  }
}

void RunCreate(State& s, const script::Create& c, int line) {
  if (!NameIsFree(s, c.name, line)) return;
  Named* form = s.Require(c.form, line);
  if (!form) return;
  if (!form->isForm) {
    s.Stop(Status::Malformed, line, c.form + " is not a form");
    return;
  }
  // A copy, whose keep pointer holds the form alive while the control's start-up code runs.
  const Sited formSite = form->sited;
  std::optional<ole::PropertyBag> saved;
  if (c.bag) {
    try {
      // Read before the control is created, so an unreadable file stops the run with nothing to
      // undo.
      saved = LoadBagFile(*c.bag);
    } catch (const ole::PropertyBagError& error) {
      s.Stop(Status::HostFailure, line, BagProblem("cannot read the property bag ", *c.bag, error));
      return;
    }
  }
  ole::ObjectPtr control = NewObject(s, c.progId, line);
  if (!control) return;
  if (!IsControl(control)) {
    s.Stop(Status::Malformed, line, c.progId + " is not a control (object creates other classes)");
    return;
  }
  try {
    // The control is not in the list until siting returns, so OwnerOfWindow falls back to this
    // name for errors its start raises. It is cleared after success and after a run-time error
    // alike, or later errors would be charged to this control.
    s.siting = c.name;
    Sited sited = SiteControl(formSite, c.name, control, c.left, c.top, c.width, c.height, c.design,
                              saved ? &*saved : nullptr);
    s.siting.clear();
    if (!sited.control) sited.control = control;
    Named& n = s.objects.emplace_back(Named{c.name, std::move(sited), false, 0});
    // Connected only after siting, so events raised during the control's start reach no script
    // handler.
    Connect(s, n);
  } catch (const ole::RuntimeError& error) {
    s.siting.clear();
    s.Stop(Status::HostFailure, line,
           "siting " + c.name + " failed: error " + std::to_string(error.number()) + " " + error.description());
  }
}

void RunSave(State& s, const script::Save& c, int line) {
  Named* n = s.Require(c.object, line);
  if (!n) return;
  if (n->isForm || !IsControl(n->sited.control)) {
    s.Stop(Status::Malformed, line, c.object + " is not a control (save writes a control's properties)");
    return;
  }
  const std::string name = n->name;
  ole::PropertyBag bag;
  try {
    bag = SaveProperties(n->sited);
  } catch (const ole::RuntimeError& error) {
    // An error inside the control's own property writing is printed as a result and the run
    // continues; a failure to write the file, below, stops it.
    s.Print(ErrorLine(name, "WriteProperties", error));
    return;
  }
  const std::string problem = "cannot save the properties of " + name + " to ";
  try {
    SaveBagFile(bag, c.path);
  } catch (const ole::PropertyBagError& error) {
    s.Stop(Status::HostFailure, line, BagProblem(problem, c.path, error));
  } catch (const ole::RuntimeError& error) {  // a picture not written
    s.Stop(Status::HostFailure, line, problem + c.path + ": " + error.description());
  } catch (const std::invalid_argument& error) {  // a value the text form cannot hold
    s.Stop(Status::HostFailure, line, problem + c.path + ": " + error.what());
  }
}

void RunObject(State& s, const script::ObjectCmd& c, int line) {
  if (!NameIsFree(s, c.name, line)) return;
  ole::ObjectPtr object = NewObject(s, c.progId, line);
  if (!object) return;
  // Both pointers are the same object, so events and calls work as for a control, but the handle
  // of 0 makes RequireWindow refuse it for commands that need a window.
  Named& n = s.objects.emplace_back(Named{c.name, Sited{object, object, 0, nullptr}, false, 0});
  Connect(s, n);
}

// Queues the reply instead of waiting for a dialog, so the script gives it before the command that
// opens one.
void RunAnswer(State&, const script::Answer& c, int) {
  switch (c.dialog) {
    case script::Answer::Dialog::Save:
      if (c.accept) {
        forms::QueueSaveAnswer(c.path);
      } else {
        forms::QueueSaveCancel();
      }
      break;
    case script::Answer::Dialog::Printer:
      forms::QueuePrinterAnswer(c.accept);
      break;
    case script::Answer::Dialog::MsgBox:
      forms::QueueMsgBoxAnswer(c.accept ? "yes" : "no");
      break;
  }
}

void RunPixel(State& s, const script::Pixel& c, int line) {
  Named* n = s.RequireWindow(c.target, line);
  if (!n) return;
  user::RECT r{};
  user::GetWindowRect(n->sited.hwnd, &r);
  // Coordinates count from the window's outer top left corner, not its client area: with the
  // window at (100, 50), pixel 3,4 reads the screen at (103, 54).
  const user::COLORREF colour = user::GetScreenPixel(r.left + c.x, r.top + c.y);
  char hex[16];
  // Pads to eight digits, so 255 prints as &H000000FF; with the terminator that takes 11 of the 16
  // bytes.
  std::snprintf(hex, sizeof hex, "&H%08X", static_cast<unsigned>(colour));
  s.Print(n->name + ".pixel(" + std::to_string(c.x) + "," + std::to_string(c.y) + ") = " + hex);
}

void RunScreenshot(State& s, const script::Screenshot& c, int line) {
  user::RECT area{};
  // A named target needs a live window, whose outer rectangle becomes the area; with no target, a
  // null area is passed instead.
  if (c.target) {
    Named* n = s.RequireWindow(*c.target, line);
    if (!n) return;
    user::GetWindowRect(n->sited.hwnd, &area);
  }
  std::string why;
  if (!backend::headless::SaveScreenshot(c.path, c.target ? &area : nullptr, &why))
    s.Stop(Status::HostFailure, line, "cannot save the screenshot " + c.path + ": " + why);
}

}  // namespace host::runner
