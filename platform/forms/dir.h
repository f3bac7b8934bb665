#pragma once
// Folder listing by wildcard pattern, as the runtime's Dir walks it.
//
//   for (const ole::String& name : forms::Dir(u"planos\\plano*.bmp")) ...
//
// The pattern is a folder, "\" (or "/"), and a name pattern; without a
// folder the current folder is listed. In the name pattern "*" stands for
// any run of characters (none included) and every other character for
// itself, letters matched without regard to case (ASCII and Latin-1), as
// the file system of the design matches them. Files and sub-folders alike
// are listed.
//
// Order: the names sorted by their bytes (ordinal order of their UTF-8
// text), so every listing of a folder comes in the same order whatever the
// file system. Callers that stop at a given name, or look at the first one,
// depend on it.
//
// A missing folder, one that cannot be read, or an empty name pattern
// lists nothing.
#include <vector>

#include "platform/ole/string.h"

namespace forms {

std::vector<ole::String> Dir(ole::StringView pattern);

// Whether `name` matches the name pattern (no folder), by the rules above.
bool MatchesPattern(ole::StringView name, ole::StringView pattern);

}  // namespace forms
