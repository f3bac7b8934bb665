/*
 * Splits a line into words and quoted strings in one pass from left to right, and gives up with a
 * reason at the first misplaced quote.
 */
#include "host/script/tokens.h"

namespace host::script {

namespace {
// Counting \r as blank lets lines with CRLF endings through.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
}  // namespace

std::variant<std::vector<Token>, TokenError> Tokenize(const std::string& line) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    Token token;
    token.start = i;
    if (line[i] == '"') {
      token.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '"') {
          // Must be tested before closing the string: "a""b" yields a"b, and the token "" stays an
          // empty string.
          if (i + 1 < line.size() && line[i + 1] == '"') {
            token.text += '"';
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        token.text += line[i++];
      }
      if (!closed) return TokenError{"unterminated string"};
      // Refuses "a"b, which would otherwise split into two tokens.
      if (i < line.size() && !IsBlank(line[i])) return TokenError{"missing blank after a string"};
    } else {
      while (i < line.size() && !IsBlank(line[i])) {
        if (line[i] == '"') return TokenError{"quote inside a word"};
        token.text += line[i++];
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

}  // namespace host::script
