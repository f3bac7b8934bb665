#pragma once
// Values as host-script output lines write them: the automation text of the
// value in the neutral locale, whatever locale the script chose, so that
// output compares the same everywhere. Strings are quoted, with "" for a
// quote and {N} for every character below 32; objects print the script name
// that NameOf finds for them.
#include <functional>
#include <optional>
#include <string>

#include "platform/ole/variant.h"

namespace host::runner {

using ObjectNamer = std::function<std::optional<std::string>(const ole::ObjectPtr&)>;

std::string ValueText(const ole::Variant& value, const ObjectNamer& nameOf);

// A string as the output quotes it.
std::string QuotedText(const ole::String& text);

}  // namespace host::runner
