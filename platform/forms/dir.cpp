/*
 * Lists the entries of one folder whose names match a wildcard. Dir splits the pattern at its last
 * separator, walks that folder with the error-code forms of the filesystem calls, keeps the UTF-8
 * names that MatchesPattern accepts, and sorts them before converting them to the result.
 */
#include "platform/forms/dir.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/forms/file_path.h"

namespace forms {

bool MatchesPattern(ole::StringView name, ole::StringView pattern) {
  const ole::String n = ole::FoldCase(name);
  const ole::String p = ole::FoldCase(pattern);
  // Greedy match with one point to go back to: the last "*" seen and where
  // its run ended. Linear in practice, never exponential.
  std::size_t i = 0, j = 0;
  std::size_t star = ole::String::npos, resume = 0;
  while (i < n.size()) {
    if (j < p.size() && p[j] == u'*') {
      star = j++;
      resume = i;
    } else if (j < p.size() && p[j] == n[i]) {
      ++i;
      ++j;
    } else if (star != ole::String::npos) {
      // Lets the star take one more character and retries the rest. "abcb" against "*b" first
      // pairs the b at 1, runs out of pattern, resumes at 2 and ends on the last b.
      j = star + 1;
      i = ++resume;
    } else {
      return false;
    }
  }
  while (j < p.size() && p[j] == u'*') ++j;
  return j == p.size();
}

std::vector<ole::String> Dir(ole::StringView pattern) {
  const std::size_t cut = pattern.find_last_of(u"\\/");
  const ole::StringView namePattern = cut == ole::StringView::npos ? pattern : pattern.substr(cut + 1);
  if (namePattern.empty()) return {};
  // For "/plano*" the cut is 0 and the part before it is empty, so the root is named outright.
  const std::filesystem::path folder =
      cut == ole::StringView::npos ? std::filesystem::path(".")
                                   : FilePath(ole::ToUtf8(cut == 0 ? ole::StringView(u"/") : pattern.substr(0, cut)));

  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) return {};
  while (!error && it != std::filesystem::directory_iterator()) {
    std::string name = it->path().filename().string();
    if (MatchesPattern(ole::FromUtf8(name), namePattern)) names.push_back(std::move(name));
    // A failure here ends the walk, and the names gathered so far are still returned.
    it.increment(error);
  }
  // std::string compares its characters as unsigned bytes.
  std::sort(names.begin(), names.end());

  std::vector<ole::String> out;
  out.reserve(names.size());
  for (const std::string& name : names) out.push_back(ole::FromUtf8(name));
  return out;
}

}  // namespace forms
