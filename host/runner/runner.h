#pragma once
// Runs a parsed host script as the user and the host on one timeline.
//
// The runner is an idle source of the event loop: each Step runs the next
// piece of the script (a command, or the release that ends a hold) and
// returns, and whatever loop is waiting delivers what it injected. Because
// every loop asks the idle source, including the loops nested in control
// code (a modal form, a repeat loop that yields), a command runs nested in
// the loop that is waiting, as a user's action would.
//
// Time is not the runner's: a `wait` or a `hold` asks the backend for quiet
// time (headless: user::ScheduleWait; live: the next command is held back
// in real time).
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "host/script/script.h"

namespace host::runner {

enum class Status : int { Ok = 0, HostFailure = 1, Malformed = 2 };

struct RunnerSetup {
  std::ostream* out = nullptr;  // result, event and dialog lines
  std::ostream* err = nullptr;  // why a run stopped
  std::string scriptName = "script";  // prefix of stopping messages
  // No outside input for the next ms milliseconds.
  std::function<void(std::int64_t ms)> quiet;
};

struct State;

class Runner {
 public:
  Runner(script::Script script, RunnerSetup setup);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Runs the next piece of the script; false when there is none left or the
  // run stopped.
  bool Step();
  // Ends the run: lets go of held buttons, unloads the forms (ending loops
  // still running in them) and disconnects from events. The objects are
  // let go when the runner is destroyed, outside every loop.
  void Finish();

  Status status() const;

 private:
  std::unique_ptr<State> state_;
};

// The whole headless run of a script text: parse, run on a fresh headless
// screen with the virtual clock, unload, return the exit status.
Status RunHeadless(const std::string& text, std::ostream& out, std::ostream& err,
                   const std::string& scriptName = "script");

}  // namespace host::runner
