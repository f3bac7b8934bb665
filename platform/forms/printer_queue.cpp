// Handing a finished document to the system's print queue: the program is
// started with an argument vector, never through a shell, so a queue or
// file name reaches it as one argument whatever characters it holds.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "platform/forms/printer.h"

extern char** environ;

namespace forms::detail {

int RunProgram(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace forms::detail
