#pragma once
// The runner's state, shared by the files that run each kind of command.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/runner/runner.h"
#include "host/runner/siting.h"
#include "platform/forms/dialog_answers.h"
#include "platform/forms/printer.h"
#include "platform/ole/error.h"
#include "platform/ole/event_interface.h"
#include "platform/ole/string.h"
#include "platform/ole/locale.h"
#include "platform/ole/variant.h"
#include "platform/user/guard.h"

namespace host::runner {

// A name the script gave with form, create or object.
struct Named {
  std::string name;
  Sited sited;
  bool isForm = false;
  std::uint32_t cookie = 0;  // event connection, 0 for none
};

struct Handler {
  std::string object, event;  // folded
  std::shared_ptr<const script::Command> command;
};

// The arguments of the event whose handlers are running, by parameter name.
struct Frame {
  std::vector<std::pair<std::string, ole::Variant*>> params;  // folded name
};

struct State {
  script::Script script;
  RunnerSetup setup;
  std::size_t next = 0;
  std::deque<std::function<void()>> pending;  // pieces of a command still to come (a hold's release)
  std::deque<Named> objects;  // stable addresses: commands nest
  std::map<std::string, ole::Variant> globals;  // by folded name
  std::vector<Frame> frames;
  std::vector<Handler> handlers;
  std::string siting;  // the control being sited: it owns the errors its start raises
  Status status = Status::Ok;
  bool stopped = false;
  bool finished = false;
  user::UnhandledErrorHandler previousGuard;
  forms::DialogHook previousDialogHook;
  forms::PrintedDocumentHook previousPrintedHook;
  std::optional<ole::ScopedLocale> locale;  // neutral unless the script says otherwise

  void Print(const std::string& line);
  // Stops the run at that line with the reason on the error stream.
  void Stop(Status why, int line, const std::string& reason);

  Named* Find(const std::string& name);
  // The named object, or the run stops (a name the script never gave).
  Named* Require(const std::string& name, int line);
  // Like Require, and the object must have a window.
  Named* RequireWindow(const std::string& name, int line);
  std::optional<std::string> NameOf(const ole::ObjectPtr& object) const;
  std::string OwnerOfWindow(user::HWND hwnd) const;

  ole::Variant& Variable(const std::string& name);
  // A script value as a Variant; nothing when reading it failed (the
  // failure is printed or the run stopped).
  std::optional<ole::Variant> Evaluate(const script::Value& value, int line);
  std::string Text(const ole::Variant& value) const;

  void Run(const script::Command& command);
  void OnEvent(const std::string& object, const ole::EventDecl& event, std::span<ole::Variant> args);
};

std::string ErrorLine(const std::string& object, const std::string& member, const ole::RuntimeError& error);

// Each kind of command (calls.cpp, pointer_keys.cpp, scene.cpp).
void RunSet(State& s, const script::Set& c, int line);
void RunSetParam(State& s, const script::SetParam& c, int line);
void RunGet(State& s, const script::Get& c, int line);
void RunCall(State& s, const script::Call& c, int line);
void RunOn(State& s, const script::On& c, int line);

void RunMouse(State& s, const script::Mouse& c, int line);
void RunClick(State& s, const script::Click& c, int line);
void RunDblClick(State& s, const script::DblClick& c, int line);
void RunDrag(State& s, const script::Drag& c, int line);
void RunHold(State& s, const script::Hold& c, int line);
void RunKey(State& s, const script::Key& c, int line);
void RunType(State& s, const script::Type& c, int line);

void RunScreen(State& s, const script::Screen& c, int line);
void RunLocale(State& s, const script::Locale& c, int line);
void RunForm(State& s, const script::Form& c, int line);
void RunCreate(State& s, const script::Create& c, int line);
void RunSave(State& s, const script::Save& c, int line);
void RunObject(State& s, const script::ObjectCmd& c, int line);
void RunAnswer(State& s, const script::Answer& c, int line);
void RunPixel(State& s, const script::Pixel& c, int line);
void RunScreenshot(State& s, const script::Screenshot& c, int line);

}  // namespace host::runner
