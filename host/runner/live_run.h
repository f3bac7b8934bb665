#pragma once
// A host script run in a live window: the real clock, the real pointer and
// keys alongside the script's own, and the window kept open afterwards.
#include <iosfwd>
#include <string>

#include "host/runner/runner.h"

namespace host::runner {

enum class AfterScript { KeepWindowOpen, Close };

// Parses and runs the script in a window of the screen's size. With
// KeepWindowOpen the forms stay up, answering the user, until the window
// is closed. HostFailure when no window can be opened.
Status RunLive(const std::string& text, std::ostream& out, std::ostream& err, const std::string& scriptName,
               AfterScript after = AfterScript::KeepWindowOpen);

}  // namespace host::runner
