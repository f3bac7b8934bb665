/*
 * Queues answers per thread in arrival order; a take scans from the front and removes just the
 * first match, so answers of other kinds keep their places.
 */
#include "platform/user/answers.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace user {
namespace {
thread_local std::deque<std::pair<std::string, std::string>> answers;
}

void PushAnswer(std::string kind, std::string value) { answers.emplace_back(std::move(kind), std::move(value)); }

std::optional<std::string> TakeAnswer(std::string_view kind) {
  auto found = std::find_if(answers.begin(), answers.end(), [&](const auto& a) { return a.first == kind; });
  if (found == answers.end()) return std::nullopt;
  // Moved out first, because erase destroys the entry.
  std::string value = std::move(found->second);
  answers.erase(found);
  return value;
}

void ClearAnswers() { answers.clear(); }

}  // namespace user
