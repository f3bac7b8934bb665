/*
 * Turns values into output text that does not vary with the script's locale, choosing the form by
 * the Variant's type and sending strings through QuotedText.
 */
#include "host/runner/value_text.h"

#include "platform/ole/locale.h"
#include "platform/ole/number_text.h"

namespace host::runner {

std::string QuotedText(const ole::String& text) {
  std::string out = "\"";
  ole::String run;  // characters that need no escape, converted together
  // Writes out the plain characters gathered so far, and must run before each escape to keep the
  // order. Converting whole runs also keeps surrogate pairs together, which converting one
  // char16_t at a time would split.
  const auto flush = [&] {
    out += ole::ToUtf8(run);
    run.clear();
  };
  for (const char16_t c : text) {
    if (c == u'"') {
      flush();
      // A quote is doubled, so a"b followed by a tab comes out as "a""b{9}".
      out += "\"\"";
    } else if (c < u' ') {  // a control character
      flush();
      out += "{" + std::to_string(static_cast<int>(c)) + "}";
    } else {
      run += c;
    }
  }
  flush();
  return out + "\"";
}

std::string ValueText(const ole::Variant& value, const ObjectNamer& nameOf) {
  static const ole::Locale neutral = ole::Locale::Neutral();
  using ole::VarType;
  switch (value.type()) {
    case VarType::vbEmpty:
      return "Empty";
    case VarType::vbNull:
      return "Null";
    case VarType::vbInteger:
      return std::to_string(*value.get<std::int16_t>());
    case VarType::vbLong:
      return std::to_string(*value.get<std::int32_t>());
    case VarType::vbByte:
      return std::to_string(static_cast<int>(*value.get<std::uint8_t>()));
    case VarType::vbSingle:
      return ole::ToUtf8(ole::FormatSingle(*value.get<float>(), neutral));
    case VarType::vbDouble:
      return ole::ToUtf8(ole::FormatDouble(*value.get<double>(), neutral));
    case VarType::vbCurrency:
      return ole::ToUtf8(ole::FormatCurrency(*value.get<ole::Currency>(), neutral));
    case VarType::vbString:
      return QuotedText(*value.get<ole::String>());
    case VarType::vbBoolean:
      return static_cast<bool>(*value.get<ole::Bool>()) ? "True" : "False";
    case VarType::vbObject: {
      const ole::ObjectPtr& object = *value.get<ole::ObjectPtr>();
      if (!object) return "Nothing";
      // The namer may be an empty function, and it may find no name; both cases print the bare
      // <object>.
      if (nameOf) {
        if (auto name = nameOf(object)) return "<object " + *name + ">";
      }
      return "<object>";
    }
    // The error code is not looked at: each value of this type prints as Missing.
    case VarType::vbError:
      return "Missing";
    case VarType::vbVariant:
      break;
  }
  return "Empty";
}

}  // namespace host::runner
