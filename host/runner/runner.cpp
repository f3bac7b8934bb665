/*
 * Executes parsed script commands one at a time against named objects and reports what happens as
 * lines of text. The event loop asks Step for work through the idle source that RunHeadless
 * installs; Step takes a queued piece first, otherwise the next command, and State::Run picks the
 * routine for it. All of this shares one State, and steps can nest, so progress is recorded before
 * any work starts. The first Stop fixes the exit status and ends stepping. Finish then releases
 * input, forms and event connections, while the objects and hooks wait for the destructor.
 */
#include "host/runner/runner.h"

#include <filesystem>
#include <ostream>
#include <sstream>
#include <system_error>
#include <type_traits>

#include "host/runner/state.h"
#include "host/runner/value_text.h"
#include "platform/backend/headless.h"
#include "platform/ole/invoke.h"
#include "platform/user/event_loop.h"
#include "platform/user/input.h"
#include "platform/user/reset.h"
#include "platform/user/window.h"

namespace host::runner {

std::string ErrorLine(const std::string& object, const std::string& member, const ole::RuntimeError& error) {
  return object + "." + member + " error " + std::to_string(error.number()) + " " + error.description();
}

void State::Print(const std::string& line) {
  *setup.out << line << '\n';
  setup.out->flush();
}

void State::Stop(Status why, int line, const std::string& reason) {
  // The first reason wins: a later or nested failure changes neither the status nor the message,
  // so the two stay in agreement.
  if (stopped) return;
  stopped = true;
  status = why;
  *setup.err << setup.scriptName << ":" << line << ": " << reason << '\n';
  setup.err->flush();
}

// Names match without regard to ASCII case, so Form1 and FORM1 are one object. The pointer stays
// valid when nested commands append more objects.
Named* State::Find(const std::string& name) {
  for (Named& n : objects)
    if (ole::EqualsAsciiNoCase(n.name, name)) return &n;
  return nullptr;
}

Named* State::Require(const std::string& name, int line) {
  Named* n = Find(name);
  if (!n) Stop(Status::Malformed, line, "no object named " + name);
  return n;
}

Named* State::RequireWindow(const std::string& name, int line) {
  Named* n = Require(name, line);
  // Tested at each use, because a plain object has handle 0 and a window may have been destroyed
  // since its creation.
  if (n && !user::IsWindow(n->sited.hwnd)) {
    Stop(Status::Malformed, line, name + " has no window");
    return nullptr;
  }
  return n;
}

std::optional<std::string> State::NameOf(const ole::ObjectPtr& object) const {
  // Compares both pointers, since a value may hold the sited wrapper or the control inside it. The
  // null test keeps Nothing from matching a form, whose control pointer is null.
  for (const Named& n : objects)
    if (object && (n.sited.object == object || n.sited.control == object)) return n.name;
  return std::nullopt;
}

std::string State::OwnerOfWindow(user::HWND hwnd) const {
  const user::HWND desktop = user::GetDesktopWindow();
  // Climbs from the window to its parents, so the nearest named owner is reported: an inner window
  // of a control yields the control, not the form around it.
  for (user::HWND h = hwnd; h != 0 && h != desktop; h = user::GetParent(h)) {
    for (const Named& n : objects)
      if (n.sited.hwnd == h) return n.name;
  }
  return siting.empty() ? "-" : siting;
}

ole::Variant& State::Variable(const std::string& name) {
  const std::string key = ole::AsciiLower(name);
  // Searches the innermost event first, so a nested handler sees its own parameters, and a
  // parameter hides a global of the same name.
  for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
    for (auto& [param, value] : frame->params)
      if (param == key) return *value;
  }
  // The first mention creates an Empty global, so reading an unset variable is no error.
  return globals[key];
}

std::optional<ole::Variant> State::Evaluate(const script::Value& value, int line) {
  using Kind = script::Value::Kind;
  switch (value.kind) {
    case Kind::Integer16:
      // The C++ type passed decides the Variant's type; without the cast this would not be a
      // 16-bit Integer.
      return ole::Variant(static_cast<std::int16_t>(value.integer));
    case Kind::Integer32:
      return ole::Variant(value.integer);
    case Kind::Float:
      return ole::Variant(value.real);
    case Kind::String:
      return ole::Variant(ole::FromUtf8(value.text));
    case Kind::True:
      return ole::Variant(ole::VbTrue);
    case Kind::False:
      return ole::Variant(ole::VbFalse);
    case Kind::Nothing:
      return ole::Variant::Nothing();
    case Kind::Empty:
      return ole::Variant();
    case Kind::Null:
      return ole::Variant::Null();
    case Kind::Missing:
      return ole::Variant::Missing();
    case Kind::Object:
      if (Named* n = Require(value.text, line)) return ole::Variant(n->sited.object);
      return std::nullopt;
    case Kind::Variable:
      return Variable(value.text);
    case Kind::Property: {
      Named* n = Require(value.text, line);
      if (!n) return std::nullopt;
      try {
        return ole::GetProperty(n->sited.object, value.member);
      } catch (const ole::RuntimeError& error) {
        // A run-time error from the object is a result to print, not a reason to stop: the run
        // goes on with the next command.
        Print(ErrorLine(n->name, value.member, error));
        return std::nullopt;
      }
    }
  }
  return std::nullopt;
}

std::string State::Text(const ole::Variant& value) const {
  return ValueText(value, [this](const ole::ObjectPtr& object) { return NameOf(object); });
}

namespace {

// Merges one lambda per command type into a single visitor, so a command type that no lambda
// accepts fails to compile.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

void RunWait(State& s, const script::Wait& c) {
  if (c.milliseconds > 0) s.setup.quiet(c.milliseconds);
}

// Where a printed document went, as a user finds it: the absolute path.
ole::String PrintedPathText(const std::filesystem::path& file) {
  // The error_code form does not throw into the printing code that called the hook; on failure the
  // path is shown as given.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  return ole::FromUtf8((error ? file : absolute.lexically_normal()).string());
}

}  // namespace

void State::Run(const script::Command& command) {
  const int line = command.line;
  std::visit(Overloaded{
                 [&](const script::Screen& c) { RunScreen(*this, c, line); },
                 [&](const script::Locale& c) { RunLocale(*this, c, line); },
                 [&](const script::Form& c) { RunForm(*this, c, line); },
                 [&](const script::Create& c) { RunCreate(*this, c, line); },
                 [&](const script::Save& c) { RunSave(*this, c, line); },
                 [&](const script::ObjectCmd& c) { RunObject(*this, c, line); },
                 [&](const script::Set& c) { RunSet(*this, c, line); },
                 [&](const script::SetParam& c) { RunSetParam(*this, c, line); },
                 [&](const script::Get& c) { RunGet(*this, c, line); },
                 [&](const script::Call& c) { RunCall(*this, c, line); },
                 [&](const script::On& c) { RunOn(*this, c, line); },
                 [&](const script::Mouse& c) { RunMouse(*this, c, line); },
                 [&](const script::Click& c) { RunClick(*this, c, line); },
                 [&](const script::DblClick& c) { RunDblClick(*this, c, line); },
                 [&](const script::Drag& c) { RunDrag(*this, c, line); },
                 [&](const script::Hold& c) { RunHold(*this, c, line); },
                 [&](const script::Key& c) { RunKey(*this, c, line); },
                 [&](const script::Type& c) { RunType(*this, c, line); },
                 [&](const script::Wait& c) { RunWait(*this, c); },
                 [&](const script::Answer& c) { RunAnswer(*this, c, line); },
                 [&](const script::Pixel& c) { RunPixel(*this, c, line); },
                 [&](const script::Screenshot& c) { RunScreenshot(*this, c, line); },
                 [&](const script::Print& c) { Print(c.text); },
             },
             command.body);
}

Runner::Runner(script::Script script, RunnerSetup setup) : state_(std::make_unique<State>()) {
  state_->script = std::move(script);
  state_->setup = std::move(setup);
  State* s = state_.get();
  s->locale.emplace(ole::Locale::Neutral());
  // This hook and the two below capture the raw State pointer, so they must be taken down before
  // State is destroyed. Each setter hands back the hook it replaced, which is kept for that
  // moment.
  s->previousGuard = user::SetUnhandledErrorHandler([s](user::HWND hwnd, const ole::RuntimeError& error) {
    s->Print("unhandled " + s->OwnerOfWindow(hwnd) + " " + std::to_string(error.number()) + " " +
             error.description());
  });
  s->previousDialogHook = forms::SetDialogHook([s](const forms::DialogNotice& notice) {
    switch (notice.kind) {
      case forms::DialogKind::Save:
        s->Print("dialog save " + QuotedText(notice.title));
        break;
      case forms::DialogKind::Printer:
        s->Print("dialog printer");
        break;
      case forms::DialogKind::MsgBox:
        s->Print("msgbox " + QuotedText(notice.text) + " " + QuotedText(notice.title));
        break;
    }
  });
  s->previousPrintedHook = forms::SetPrintedDocumentHook(
      [s](const std::filesystem::path& file) { s->Print("printed " + QuotedText(PrintedPathText(file))); });
}

Runner::~Runner() {
  Finish();
  // The objects go while the hooks are still in place, so an error or dialog raised by their
  // destruction is still printed.
  state_->objects.clear();
  user::SetUnhandledErrorHandler(std::move(state_->previousGuard));
  forms::SetDialogHook(std::move(state_->previousDialogHook));
  forms::SetPrintedDocumentHook(std::move(state_->previousPrintedHook));
  state_->locale.reset();
}

bool Runner::Step() {
  State& s = *state_;
  if (s.stopped || s.finished) return false;
  if (!s.pending.empty()) {
    const std::function<void()> piece = std::move(s.pending.front());
    // Removed before it runs: a Step nested in the piece would otherwise run it again, and a
    // nested Finish clears this queue.
    s.pending.pop_front();
    piece();
    return true;
  }
  if (s.next >= s.script.size()) return false;
  // Taken before it runs: a loop nested in it asks for the next command.
  const script::Command& command = s.script[s.next++];
  s.Run(command);
  // A command that stops the run gives false at once, which lets the idle source call Finish
  // without another Step.
  return !s.stopped;
}

void Runner::Finish() {
  State& s = *state_;
  if (s.finished) return;
  // Set before the clean-up, because the message processing and unloading below may ask for
  // another Step or Finish; both then return immediately.
  s.finished = true;
  s.pending.clear();
  // Letting go of held buttons ends the loops that repeat while one is held.
  user::POINT at;
  user::GetCursorPos(&at);
  const user::WPARAM held = user::HeldButtons();
  if (held & user::MK_LBUTTON) user::InjectButton(user::MouseButton::Left, false, at);
  if (held & user::MK_RBUTTON) user::InjectButton(user::MouseButton::Right, false, at);
  if (held & user::MK_MBUTTON) user::InjectButton(user::MouseButton::Middle, false, at);
  // Delivers the button releases while the windows that await them still exist.
  user::ProcessPending();
  // Unloads in reverse order of creation, so the form shown last goes first.
  for (auto n = s.objects.rbegin(); n != s.objects.rend(); ++n)
    if (n->isForm) UnloadHostForm(n->sited);
  user::ProcessPending();
  // Disconnects only after the last messages are delivered. The callbacks hold the State pointer,
  // so no connection may outlive it.
  for (Named& n : s.objects)
    if (n.cookie != 0 && n.sited.control) n.sited.control->Unadvise(n.cookie);
  s.handlers.clear();
  // The objects themselves stay until the runner goes: Finish may run nested
  // in one of their calls (a loop that yields), which must not outlive them.
}

Status Runner::status() const { return state_->status; }

Status RunHeadless(const std::string& text, std::ostream& out, std::ostream& err, const std::string& scriptName) {
  auto parsed = script::Parse(text);
  if (const auto* error = std::get_if<script::ParseError>(&parsed)) {
    err << scriptName << ":" << error->line << ": " << error->reason << '\n';
    return Status::Malformed;
  }
  backend::headless::Start();
  // Declared outside the block so that it survives the runner, which must be gone before the
  // thread state is reset: its destructor still releases objects and restores hooks.
  Status status;
  {
    Runner runner(std::move(std::get<script::Script>(parsed)),
                  RunnerSetup{&out, &err, scriptName, [](std::int64_t ms) { user::ScheduleWait(ms); }});
    user::SetIdleSource([&runner] {
      if (runner.Step()) return true;
      // This may run inside a nested loop; unloading the forms is what lets a modal loop there
      // end.
      runner.Finish();
      return false;
    });
    user::RunMessageLoop();
    // Covers a message loop that ended before the script ran out; after an earlier Finish it does
    // nothing.
    runner.Finish();
    status = runner.status();
  }
  user::ResetThreadState();
  return status;
}

}  // namespace host::runner
