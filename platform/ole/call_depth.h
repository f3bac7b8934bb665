#pragma once
// How deep calls into objects and event raising are nested on this thread.
// A host handler that calls back into the object raising the event, which
// raises it again, recurses without end; the runtime stops that with
// run-time error 28 ("Out of stack space") long before the stack runs out,
// and the error reaches the caller like any other.
//
//   { ole::NestedCall nested; ... call the member or the sinks ... }
#include <cstdint>

namespace ole {

// Deep enough for every real chain of calls and events between a host and
// its controls, shallow enough that the stack holds it even with the larger
// frames of a sanitizer build.
inline constexpr std::int32_t kMaxNestedCalls = 400;

// Counts one level for its lifetime; throws error 28 when that level would
// pass kMaxNestedCalls.
class NestedCall {
 public:
  NestedCall();
  ~NestedCall();
  NestedCall(const NestedCall&) = delete;
  NestedCall& operator=(const NestedCall&) = delete;
};

// The levels counted on this thread now.
std::int32_t NestedCallDepth();

}  // namespace ole
