#pragma once
// Numbers as text, by the automation runtime's rules.
//
// ParseNumber reads text as the conversion of a string variant to a number
// does: the locale's separators, blanks around, a leading sign, thousands
// separators in the whole part, a decimal part, an exponent (E or D), or a
// hexadecimal (&H) or octal (&O) integer, which reads as a 16-bit value when
// it fits in 16 bits and as a 32-bit value otherwise (&HFFFF is -1).
//
// LeadingNumber is the runtime's Val: the number at the start of the text,
// full stop as decimal point whatever the locale, blanks skipped anywhere,
// stopping at the first character that cannot continue it; 0 when none.
//
// FormatSingle / FormatDouble write numbers as the runtime does: up to 7 or
// 15 significant digits, fixed notation for exponents -4 to 6 (singles) or
// -4 to 14 (doubles), else "1E+20", "1.5E-05"; the locale's decimal sign.
#include <optional>

#include "platform/ole/currency.h"
#include "platform/ole/locale.h"
#include "platform/ole/string.h"

namespace ole {

struct ParsedNumber {
  enum class Status { Ok, NotNumeric, Overflow };
  Status status = Status::NotNumeric;
  double value = 0;
};

ParsedNumber ParseNumber(StringView text, const Locale& locale);

// Val. Fails with error 6 only when the number leaves the 64-bit range.
double LeadingNumber(StringView text);

String FormatSingle(float value, const Locale& locale);
String FormatDouble(double value, const Locale& locale);
String FormatCurrency(Currency value, const Locale& locale);

}  // namespace ole
