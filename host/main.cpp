// control-host: runs a host script headless or in a window, or writes the
// sample cemetery.
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "host/registration.h"
#include "host/runner/live_run.h"
#include "host/runner/runner.h"
#include "host/sample/sample_cemetery.h"

namespace {

using host::runner::Status;

// The enum's numeric value is the process exit status, so the values of Status must agree with the
// 0, 1 and 2 that kUsage promises.
int ExitCode(Status status) { return static_cast<int>(status); }

constexpr const char* kUsage =
    "usage: control-host SCRIPT         run a host script headless, printing its results\n"
    "       control-host --live SCRIPT  run it in a window, left open until closed\n"
    "       control-host sample DIR     write the sample cemetery and its script into DIR\n"
    "       control-host --help         show this text\n"
    "Exit status: 0 the script ran to its end, 2 malformed script or command line, 1 any other failure.\n"
    "Scripts are described in docs/host-scripts.md.\n";

// Binary mode keeps the script's bytes and line endings as they are on disk. When the file cannot
// be opened, text is left untouched; an empty file counts as read and gives an empty text.
bool ReadScript(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

int RunScript(const std::string& path, bool live) {
  std::string text;
  if (!ReadScript(path, text)) {
    std::cerr << path << ": cannot read the script\n";
    return ExitCode(Status::HostFailure);
  }
  try {
    // Registration must come before the run, since it supplies the classes a script creates
    // objects from. Inside the try, a failure here is reported as a host failure too.
    host::RegisterControlLibraries();
    const Status status = live ? host::runner::RunLive(text, std::cout, std::cerr, path)
                                             : host::runner::RunHeadless(text, std::cout, std::cerr, path);
    return ExitCode(status);
  } catch (const std::exception& failure) {
    // Anything but a run-time error escaping the platform is a fault of the
    // host or a control, not of the script.
    std::cout.flush();
    // The results printed so far were flushed first, so they come out ahead of this message.
    std::cerr << path << ": the host failed: " << failure.what() << '\n';
    return ExitCode(Status::HostFailure);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::cout << kUsage;
    return ExitCode(Status::Ok);
  }
  if (argc == 3 && std::string_view(argv[1]) == "sample") {
    const host::sample::SampleResult result = host::sample::WriteSampleCemetery(argv[2]);
    if (!result.ok) {
      std::cerr << result.error << '\n';
      return ExitCode(Status::HostFailure);
    }
    std::cout << result.script.string() << '\n';
    return ExitCode(Status::Ok);
  }
  if (argc == 3 && std::string_view(argv[1]) == "--live") return RunScript(argv[2], true);
  // A lone argument is a script path unless it starts with two dashes: "sample" without a
  // directory is run as a script of that name, while "--live" without one falls through to the
  // usage text and status 2.
  if (argc == 2 && std::string_view(argv[1]).substr(0, 2) != "--") return RunScript(argv[1], false);
  std::cerr << kUsage;
  return ExitCode(Status::Malformed);
}
