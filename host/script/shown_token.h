#pragma once
// A token of a malformed line as an error message quotes it: never longer
// than a line of a terminal, and with control characters made visible.
#include <string>
#include <string_view>

namespace host::script {

// At most kShownCharacters characters of the token, control characters
// (below 32, and 127) written {N} with their code as printed values are; a
// longer token is cut there and its length in characters follows.
inline constexpr std::size_t kShownCharacters = 60;
std::string ShownToken(std::string_view token);

}  // namespace host::script
