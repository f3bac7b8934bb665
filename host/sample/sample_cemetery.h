#pragma once
// A sample cemetery for trying the controls: a plan cut into tiles with
// paths and plots, three unit types in five states with their selection
// backgrounds and masks, the two canvas pictures of rotated units, a
// navigator picture, and a host script that loads it all.
#include <filesystem>
#include <string>

namespace host::sample {

struct SampleResult {
  bool ok = false;
  std::string error;
  std::filesystem::path script;  // the host script written, when ok
};

SampleResult WriteSampleCemetery(const std::filesystem::path& folder);

}  // namespace host::sample
