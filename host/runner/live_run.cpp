/*
 * Runs a script in a live window by stepping it from the message loop's idle source. Parsing comes
 * first, so a malformed script opens no window. Each idle call either pumps window input until the
 * next command is due or runs one command; after the last one it just pumps. Whatever ends the run
 * goes through Runner::Finish, and the runner is gone before the window is stopped.
 */
#include "host/runner/live_run.h"

#include <algorithm>
#include <ostream>

#include "platform/backend/live.h"
#include "platform/forms/live_dialogs.h"
#include "platform/user/clock.h"
#include "platform/user/event_loop.h"
#include "platform/user/reset.h"
#include "platform/user/screen.h"

namespace host::runner {

Status RunLive(const std::string& text, std::ostream& out, std::ostream& err, const std::string& scriptName,
               AfterScript after) {
  auto parsed = script::Parse(text);
  if (const auto* error = std::get_if<script::ParseError>(&parsed)) {
    err << scriptName << ":" << error->line << ": " << error->reason << '\n';
    return Status::Malformed;
  }
  std::string why;
  const user::SIZE screen = user::GetScreenSize();
  if (!backend::live::Start(screen.cx, screen.cy, &why)) {
    err << scriptName << ": cannot open a window: " << why << '\n';
    return Status::HostFailure;
  }
  Status status;
  {
    const forms::LivePresenters presenters;  // the user answers dialogs and menus in windows
    // Commands wait in real time: a wait or a hold holds the next one back
    // until then, while the user's own input keeps coming.
    std::int64_t resumeAt = 0;
    bool scriptDone = false;
    // Taking the later time keeps overlapping waits from shortening each other: at 1000, waits of
    // 500 and then 200 leave resumeAt at 1500.
    Runner runner(std::move(std::get<script::Script>(parsed)),
                  RunnerSetup{&out, &err, scriptName,
                              [&resumeAt](std::int64_t ms) { resumeAt = std::max(resumeAt, user::Now() + ms); }});
    const auto end = [&runner] {
      runner.Finish();
      return false;
    };
    user::SetIdleSource([&]() -> bool {
      const std::int64_t limit = user::IdleWaitLimit();
      if (!scriptDone) {
        const std::int64_t now = user::Now();
        if (now < resumeAt) {
          // A negative limit means none. With 300 ms left and a limit of 40 it pumps for 40, and
          // the next idle call looks at the clock again.
          const std::int64_t wait = limit < 0 ? resumeAt - now : std::min(limit, resumeAt - now);
          return backend::live::Pump(wait) || end();
        }
        if (!backend::live::Pump(0)) return end();
        if (runner.Step()) return true;
        scriptDone = true;
        // A script that stopped with an error closes the window even under KeepWindowOpen.
        if (after == AfterScript::Close || runner.status() != Status::Ok) return end();
        return true;
      }
      return backend::live::Pump(limit) || end();
    });
    user::RunMessageLoop();
    runner.Finish();
    status = runner.status();
  }
  backend::live::Stop();
  user::ResetThreadState();
  return status;
}

}  // namespace host::runner
