#pragma once
// Runs a host script headless in this process with the probe registered,
// and gives back what it printed.
#include <string>
#include <vector>

#include "host/runner/runner.h"

namespace probe {

struct ScriptRun {
  host::runner::Status status = host::runner::Status::Ok;
  std::vector<std::string> lines;  // standard output, one per line
  std::string errors;              // standard error
};

ScriptRun RunScript(const std::string& text);

}  // namespace probe
