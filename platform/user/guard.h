#pragma once
// The boundary between the platform and control code. Every call the
// platform makes into a window procedure, a timer procedure or a
// notification runs through Guarded: a run-time error it raises stops that
// call, is reported to the installed handler with the window it concerns,
// and goes no further, so nothing escapes into the event loop. Only
// run-time errors are caught; anything else is a bug and propagates.
#include <functional>
#include <utility>

#include "platform/ole/error.h"
#include "platform/user/types.h"

namespace user {

using UnhandledErrorHandler = std::function<void(HWND, const ole::RuntimeError&)>;

// Installs the handler (none: errors are dropped); returns the previous one.
UnhandledErrorHandler SetUnhandledErrorHandler(UnhandledErrorHandler handler);
void ReportUnhandledError(HWND hwnd, const ole::RuntimeError& error);

// Runs fn(); false when it raised a run-time error (already reported).
template <typename F>
bool Guarded(HWND hwnd, F&& fn) {
  try {
    std::forward<F>(fn)();
    return true;
  } catch (const ole::RuntimeError& error) {
    ReportUnhandledError(hwnd, error);
    return false;
  }
}

}  // namespace user
