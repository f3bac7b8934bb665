/*
 * Keeps one error handler per thread; a report goes to it, or is dropped when none is set.
 */
#include "platform/user/guard.h"

namespace user {
namespace {
thread_local UnhandledErrorHandler handler;
}

UnhandledErrorHandler SetUnhandledErrorHandler(UnhandledErrorHandler next) {
  return std::exchange(handler, std::move(next));
}

void ReportUnhandledError(HWND hwnd, const ole::RuntimeError& error) {
  if (handler) handler(hwnd, error);
}

}  // namespace user
