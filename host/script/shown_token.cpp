/*
 * Makes one pass over the bytes, and goes on counting characters after the cut so that the full
 * length can be reported.
 */
#include "host/script/shown_token.h"

namespace host::script {

namespace {
// Counts UTF-8 characters: every byte that does not continue a sequence.
bool StartsCharacter(unsigned char c) { return (c & 0xC0) != 0x80; }

constexpr unsigned char kDelete = 0x7F;
bool IsControl(unsigned char c) { return c < ' ' || c == kDelete; }
}  // namespace

std::string ShownToken(std::string_view token) {
  std::string shown;
  std::size_t characters = 0;
  for (const char ch : token) {
    const auto c = static_cast<unsigned char>(ch);
    if (StartsCharacter(c)) ++characters;
    // Continuation bytes do not raise the count, so the 60th character is kept with all its bytes.
    if (characters > kShownCharacters) continue;
    if (IsControl(c)) {
      shown += '{' + std::to_string(c) + '}';
    } else {
      shown += ch;
    }
  }
  if (characters <= kShownCharacters) return shown;
  return shown + "... (" + std::to_string(characters) + " characters)";
}

}  // namespace host::script
