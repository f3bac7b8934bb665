/*
 * Completes the parameters read from a member's signature with names, optional marks and defaults,
 * converting each default once here so that calls can use it as it is.
 */
#include "platform/ole/interface_builder.h"

namespace ole::detail {

std::vector<ParamInfo> NameParams(const std::string& where, std::vector<ParamInfo> params, const std::vector<P>& names,
                                  bool lastIsValue) {
  if (!names.empty() && names.size() != params.size()) {
    throw std::logic_error(where + ": " + std::to_string(names.size()) + " parameter names for " +
                           std::to_string(params.size()) + " parameters");
  }
  bool seenOptional = false;
  for (std::size_t i = 0; i < params.size(); ++i) {
    ParamInfo& p = params[i];
    if (names.empty()) {
      // A setter with two unnamed parameters gets Arg1 and value.
      p.name = lastIsValue && i + 1 == params.size() ? "value" : "Arg" + std::to_string(i + 1);
      continue;
    }
    const P& n = names[i];
    p.name = n.name();
    if (!n.optional()) {
      if (seenOptional) throw std::logic_error(where + ": required parameter " + p.name + " after an optional one");
      continue;
    }
    seenOptional = true;
    p.optional = true;
    // Only a Variant parameter can carry Missing through to the member.
    if (n.defaultValue().isMissing() && p.type == VarType::vbVariant) continue;  // stays Missing
    // For a typed parameter an Empty Variant stands in and converts to the type's empty value:
    // opt() on an integer gives 0.
    const Variant given = n.defaultValue().isMissing() ? Variant() : n.defaultValue();
    try {
      p.defaultValue = ChangeType(given, p.type);
    } catch (const RuntimeError& e) {
      throw std::logic_error(where + ": default of " + p.name + " does not convert (" + e.description() + ")");
    }
  }
  return params;
}

}  // namespace ole::detail
