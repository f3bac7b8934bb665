#pragma once
// A field of /proc/self/status in kB (VmRSS, VmHWM, ...), -1 when absent.
#include <cstdint>
#include <fstream>
#include <string>

inline std::int64_t StatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stoll(line.substr(field.size() + 1));
  return -1;
}
