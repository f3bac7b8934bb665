#pragma once
// File paths as control code writes them: "\" separates folders, as "/"
// does. Every file access of the platform goes through this one helper.
#include <filesystem>
#include <string>
#include <string_view>

namespace forms {

inline std::filesystem::path FilePath(std::string_view path) {
  std::string text(path);
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  return std::filesystem::path(text);
}

}  // namespace forms
