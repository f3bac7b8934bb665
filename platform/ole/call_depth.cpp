#include "platform/ole/call_depth.h"

#include <cstdint>

#include "platform/ole/error.h"

namespace ole {

namespace {
thread_local std::int32_t depth = 0;
}  // namespace

NestedCall::NestedCall() {
  if (depth >= kMaxNestedCalls) throw RuntimeError(err::OutOfStackSpace);
  ++depth;
}

NestedCall::~NestedCall() { --depth; }

std::int32_t NestedCallDepth() { return depth; }

}  // namespace ole
