// Host script parser: any text parses or fails on one line with a short
// reason, and a script that parses parses the same a second time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "host/script/script.h"

namespace {

// The fixed words of a reason and what it quotes of one token, its control
// characters spelt out and its length added.
constexpr std::size_t kLongestReason = 512;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto parsed = host::script::Parse(text);
  if (const auto* error = std::get_if<host::script::ParseError>(&parsed)) {
    if (error->line < 1 || error->reason.empty() || error->reason.size() > kLongestReason) std::abort();
    return 0;
  }
  const auto again = host::script::Parse(text);
  if (!std::holds_alternative<host::script::Script>(again) ||
      std::get<host::script::Script>(again).size() != std::get<host::script::Script>(parsed).size())
    std::abort();
  return 0;
}
