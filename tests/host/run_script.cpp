/*
 * Registers the probe classes, runs a script headless into string streams and splits its output
 * into lines, so tests compare text in memory.
 */
#include "run_script.h"

#include <sstream>

#include "probe.h"

namespace probe {

ScriptRun RunScript(const std::string& text) {
  RegisterProbe();
  std::ostringstream out, err;
  ScriptRun run;
  run.status = host::runner::RunHeadless(text, out, err, "test.script");
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
  run.errors = err.str();
  return run;
}

}  // namespace probe
