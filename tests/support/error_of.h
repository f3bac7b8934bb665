#pragma once
// The run-time error number a step fails with, 0 when it succeeds.
#include "platform/ole/error.h"

template <class F>
int ErrorOf(F&& step) {
  try {
    step();
  } catch (const ole::RuntimeError& e) {
    return e.number();
  }
  return 0;
}
