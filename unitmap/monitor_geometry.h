#pragma once
// Where the monitor puts the whole plan: a canvas of the monitor's size (or
// the plan's, when the plan is smaller), the plan fitted into it and
// centred, and the free bands around it.
#include <cstdint>

namespace marvessa {

struct GeometriaMonitor {
  std::int32_t A = 0, B = 0;  // canvas
  std::int32_t x = 0, y = 0;  // the plan's place
  std::int32_t w = 0, h = 0;  // and size
};

// W x H the plan, FW x FH the monitor, in pixels.
GeometriaMonitor CalcularMonitor(double W, double H, double FW, double FH);

}  // namespace marvessa
