#pragma once
// A sample cemetery for trying the controls: a plan with paths and plots, three unit types in five states with their selection
// backgrounds and masks, the two canvas pictures of rotated units, a
// navigator picture, and a host script that loads it all.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace host::sample {

struct SampleResult {
  bool ok = false;
  std::string error;
  std::filesystem::path script;  // the host script written, when ok
};

SampleResult WriteSampleCemetery(const std::filesystem::path& folder);

// Rectangles of the plan, in its pixels.
struct Box {
  std::int32_t left, top, width, height;
};
std::vector<Box> SamplePaths();
// The ground each unit covers, turned by its angle, with its bare earth.
std::vector<Box> SampleUnitGround();

}  // namespace host::sample
