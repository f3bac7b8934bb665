#pragma once
// The user's locale as the automation conversions see it: decimal and
// thousands separators for number text, date and time separators for date
// formatting, and the words for booleans. Neutral by default; a host
// switches it (the script command `locale es-ES`) and tests scope it.
//
//   ole::ScopedLocale spanish(*ole::LocaleNamed("es-ES"));
//   ole::CStr(ole::Variant(1.5));  // "1,5"
#include <optional>
#include <string>
#include <string_view>

#include "platform/ole/string.h"

namespace ole {

struct Locale {
  std::string name;
  char16_t decimalSeparator = u'.';
  char16_t thousandsSeparator = u',';
  char16_t dateSeparator = u'/';
  char16_t timeSeparator = u':';
  String trueWord = u"True";
  String falseWord = u"False";

  static Locale Neutral();
  static Locale SpanishSpain();  // "es-ES"
};

// "neutral" or "es-ES" (case-insensitive); nothing for other names.
std::optional<Locale> LocaleNamed(std::string_view name);

// The locale of the current (user-interface) thread.
const Locale& CurrentLocale();
void SetCurrentLocale(Locale locale);

// Sets a locale for a scope and puts the previous one back.
class ScopedLocale {
 public:
  explicit ScopedLocale(Locale locale);
  ~ScopedLocale();
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  Locale previous_;
};

}  // namespace ole
