#pragma once
// The helper of routines that "skip every error": each step runs; a step
// that fails with a run-time error is left undone from the failing point on
// and the next step runs. Only run-time errors are skipped; any other
// exception (a fault in our own code) goes on up.
//
//   ole::SkipErrors skip;
//   skip([&] { LoadPlan(); });
//   skip([&] { LoadTypes(); });
//   if (!skip.clean()) ...  // skip.skipped() lists what failed, in order
#include <utility>
#include <vector>

#include "platform/ole/error.h"

namespace ole {

class SkipErrors {
 public:
  // Runs one step; true when it ran to its end.
  template <class Step>
  bool operator()(Step&& step) {
    try {
      std::forward<Step>(step)();
      return true;
    } catch (const RuntimeError& e) {
      skipped_.push_back(e);
      return false;
    }
  }

  bool clean() const { return skipped_.empty(); }
  const std::vector<RuntimeError>& skipped() const { return skipped_; }

 private:
  std::vector<RuntimeError> skipped_;
};

}  // namespace ole
