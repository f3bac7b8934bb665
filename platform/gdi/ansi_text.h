#pragma once
// Text in the system's ANSI code page (Windows-1252), as the "A" calls take
// it: file names and text runs.
#include <string>
#include <string_view>

namespace gdi {

std::u16string AnsiToUtf16(std::string_view ansi);
std::string AnsiToUtf8(std::string_view ansi);

}  // namespace gdi
