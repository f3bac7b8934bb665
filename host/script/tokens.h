#pragma once
// Splitting a script line into tokens: blank-separated words and double-quoted
// strings with "" for a quote inside.
#include <string>
#include <variant>
#include <vector>

namespace host::script {

struct Token {
  bool quoted = false;  // a string literal
  std::string text;     // the word, or the string's content
  std::size_t start = 0;  // offset of the token in the line
};

struct TokenError {
  std::string reason;
};

std::variant<std::vector<Token>, TokenError> Tokenize(const std::string& line);

}  // namespace host::script
