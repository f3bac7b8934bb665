#pragma once
// The one lock of the text engine: it guards every cache and all use of
// FreeType and fontconfig. Public entry points take it once; internals
// assume it is held.
#include <mutex>

namespace gdi::text {

inline std::mutex& EngineMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace gdi::text
