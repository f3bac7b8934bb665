#include "platform/ole/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <string>

#include "platform/ole/error.h"

namespace ole {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexValue(char16_t c) {
  if (IsDigit(c)) return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

bool IsParseBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
// Unlike the blanks ParseNumber trims, carriage return is left out, so Val stops at it: "1\r2"
// reads as 1.
bool IsValBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }

// A hexadecimal or octal integer is read as a 16-bit value when it fits in
// 16 bits, else as a 32-bit one; beyond 32 bits it overflows.
ParsedNumber FromRadixBits(std::uint64_t bits, bool overflow) {
  if (overflow || bits > 0xFFFFFFFFu) return {ParsedNumber::Status::Overflow, 0};
  // The signed casts turn the top bit into a sign: &H8000 is -32768, &H10000 is 65536 and
  // &HFFFFFFFF is -1.
  if (bits <= 0xFFFFu) return {ParsedNumber::Status::Ok, static_cast<double>(static_cast<std::int16_t>(bits))};
  return {ParsedNumber::Status::Ok, static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)))};
}

// Accumulates radix digits from s[i]; `skip` says which characters are
// passed over inside the digits (Val skips blanks).
template <class Skip>
std::size_t ReadRadix(StringView s, std::size_t i, int radix, std::uint64_t& bits, bool& overflow, int& digits,
                      Skip skip) {
  for (; i < s.size(); ++i) {
    if (skip(s[i])) continue;
    const int d = HexValue(s[i]);
    // An 8 in octal text or a G in hexadecimal text ends the digits here; the caller decides
    // whether leftover text is an error.
    if (d < 0 || d >= radix) break;
    bits = bits * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(d);
    // The flag has to stick, because `bits` itself wraps on long text: a 1 followed by sixteen
    // hexadecimal zeros comes back to 0.
    if (bits > 0xFFFFFFFFu) overflow = true;
    ++digits;
  }
  return i;
}

// The decimal order of magnitude of clean number text, to tell an overflow
// from an underflow when the value is out of range.
long OrderOfMagnitude(const std::string& clean) {
  const std::size_t e = clean.find('e');
  const std::string mantissa = clean.substr(0, e);
  const long exponent = e == std::string::npos ? 0 : std::strtol(clean.c_str() + e + 1, nullptr, 10);
  // Without a point the search gives npos, and the minimum puts the point after the last digit.
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string::npos) return 0;
  // "123.4e5" has its point at 3 and first nonzero digit at 0, so 2 + 5 = 7; "0.005" has them at 1
  // and 4, which gives -3.
  const long position = first < point ? static_cast<long>(point - first) - 1 : -static_cast<long>(first - point);
  return position + exponent;
}

// Text that is only an optional sign and 1 to 15 digits (most number
// texts): true, with the whole number, exact as an integer. (An out value
// rather than an optional: the optional came back through memory, and its
// reading waited on its writing.)
template <typename Char>
bool PlainWhole(std::basic_string_view<Char> text, double& value) {
  const std::size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (text.size() <= sign || text.size() - sign > 15) return false;
  std::int64_t whole = 0;
  for (std::size_t i = sign; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    whole = whole * 10 + (text[i] - '0');
  }
  const auto magnitude = static_cast<double>(whole);
  value = text[0] == '-' ? -magnitude : magnitude;
  return true;
}

// Converts "[-]digits[.digits][e[-]digits]" in ASCII.
ParsedNumber FromClean(const std::string& clean) {
  if (double whole = 0; PlainWhole(std::string_view(clean), whole)) return {ParsedNumber::Status::Ok, whole};
  double value = 0;
  const auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Underflow reads as zero, as the runtime's does; overflow fails.
    if (OrderOfMagnitude(clean) > 0) return {ParsedNumber::Status::Overflow, 0};
    return {ParsedNumber::Status::Ok, 0};
  }
  if (ec != std::errc() || end != clean.data() + clean.size()) return {ParsedNumber::Status::NotNumeric, 0};
  return {ParsedNumber::Status::Ok, value};
}

// Exponent digits are bounded so that text of any length converts without
// growing numbers; a huge exponent simply overflows or underflows.
void AppendExponentDigit(std::string& clean, int& kept, char16_t c) {
  // Leading zeros are dropped without being counted, so "e0005" keeps one digit. When nothing is
  // kept, the caller must add a 0 to leave a valid exponent.
  if (kept == 0 && c == u'0') return;
  // Six significant digits already reach far beyond the range of a double, so dropping further
  // ones doesn't change the outcome for ordinary mantissas.
  if (kept < 6) {
    clean.push_back(static_cast<char>(c));
    ++kept;
  }
}

String Widen(const std::string& ascii) { return String(ascii.begin(), ascii.end()); }

// Writes value with up to `digits` significant digits in the runtime's
// general format. Whole numbers of up to `digits` digits are written as
// integers; the rest are rounded to `digits` significant digits in
// scientific form, as printf's %e rounds, and laid out from those digits.
String FormatGeneral(double value, int digits, const Locale& locale) {
  if (std::isnan(value)) return u"NaN";
  if (std::isinf(value)) return value < 0 ? u"-Inf" : u"Inf";
  // Covers negative zero as well, which reading "-0" produces, so no sign is written.
  if (value == 0) return u"0";
  // At 15 digits the longest result is 22 characters: sign, 15 digits, decimal sign, E, exponent
  // sign and three exponent digits. A larger `digits` must also fit the mantissa buffer below.
  char16_t out[48];
  std::size_t n = 0;
  const auto put = [&](char c) { out[n++] = static_cast<char16_t>(c); };
  double limit = 1;  // 10^digits, exact
  for (int i = 0; i < digits; ++i) limit *= 10;
  // With at most 15 digits the limit is 10^15, so the value fits the 64-bit integer it is cast to.
  if (std::fabs(value) < limit && value == std::trunc(value)) {
    char whole[24];
    const auto written = std::to_chars(whole, whole + sizeof whole, static_cast<std::int64_t>(value)).ptr;
    for (const char* c = whole; c != written; ++c) put(*c);
    return String(out, n);
  }

  // "[-]d.ddde[+-]xx", rounded to `digits` significant digits as printf does.
  char sci[48];
  // The precision is digits - 1 because scientific form puts one more digit before the point.
  const char* const sciEnd = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, digits - 1).ptr;
  const bool negative = sci[0] == '-';
  const char* e = std::find(static_cast<const char*>(sci), sciEnd, 'e');
  char mantissa[24];
  std::size_t m = 0;
  for (const char* c = sci + (negative ? 1 : 0); c != e; ++c) {
    if (*c != '.') mantissa[m++] = *c;
  }
  while (m > 1 && mantissa[m - 1] == '0') --m;
  int exponent = 0;
  // from_chars doesn't accept a plus sign, so the read starts past the "e" and its sign, and the
  // sign is applied separately.
  std::from_chars(e + 2, sciEnd, exponent);
  if (e[1] == '-') exponent = -exponent;

  if (negative) put('-');
  const auto putDigits = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) put(mantissa[i]);
  };
  // The exponent is taken after rounding, so it can be one higher than the value's own: the double
  // 999999999999999.9 rounds up to 1e15 and is written 1E+15, not in fixed notation.
  if (exponent >= -4 && exponent < digits) {
    const auto intDigits = static_cast<std::size_t>(exponent + 1);
    if (exponent < 0) {
      put('0');
      out[n++] = locale.decimalSeparator;
      // 0.00015 has exponent -4 and digits 15, so three zeros go between the decimal sign and the
      // digits.
      for (int z = 0; z < -exponent - 1; ++z) put('0');
      putDigits(0, m);
    } else if (m <= intDigits) {
      // Reached when rounding removes the fraction: the single 1999999.875 leaves digit 2 with
      // exponent 6, and six zeros make it 2000000.
      putDigits(0, m);
      for (std::size_t z = m; z < intDigits; ++z) put('0');
    } else {
      putDigits(0, intDigits);
      out[n++] = locale.decimalSeparator;
      putDigits(intDigits, m);
    }
    return String(out, n);
  }
  putDigits(0, 1);
  if (m > 1) {
    out[n++] = locale.decimalSeparator;
    putDigits(1, m);
  }
  put('E');
  put(exponent < 0 ? '-' : '+');
  const int magnitude = std::abs(exponent);
  // The exponent has at least two digits and a third only when needed: 1E-05, 1E+300.
  if (magnitude >= 100) put(static_cast<char>('0' + magnitude / 100));
  put(static_cast<char>('0' + magnitude / 10 % 10));
  put(static_cast<char>('0' + magnitude % 10));
  return String(out, n);
}

}  // namespace

ParsedNumber ParseNumber(StringView s, const Locale& locale) {
  std::size_t i = 0;
  std::size_t n = s.size();
  while (i < n && IsParseBlank(s[i])) ++i;
  while (n > i && IsParseBlank(s[n - 1])) --n;
  s = s.substr(0, n);
  if (i >= n) return {};
  if (double whole = 0; PlainWhole(s.substr(i), whole)) return {ParsedNumber::Status::Ok, whole};

  if (s[i] == u'&' && i + 1 < n) {
    const char16_t kind = s[i + 1];
    const int radix = (kind == u'H' || kind == u'h') ? 16 : (kind == u'O' || kind == u'o') ? 8 : 0;
    if (radix == 0) return {};
    std::uint64_t bits = 0;
    bool overflow = false;
    int digits = 0;
    const std::size_t end = ReadRadix(s, i + 2, radix, bits, overflow, digits, [](char16_t) { return false; });
    if (digits == 0 || end != n) return {};
    return FromRadixBits(bits, overflow);
  }

  std::string clean;
  if (s[i] == u'+' || s[i] == u'-') {
    if (s[i] == u'-') clean.push_back('-');
    ++i;
  }
  int mantissaDigits = 0;
  for (; i < n; ++i) {
    if (IsDigit(s[i])) {
      clean.push_back(static_cast<char>(s[i]));
      ++mantissaDigits;
    } else if (s[i] == locale.thousandsSeparator && mantissaDigits > 0) {
      continue;
    } else {
      break;
    }
  }
  if (i < n && s[i] == locale.decimalSeparator) {
    clean.push_back('.');
    for (++i; i < n && IsDigit(s[i]); ++i) {
      clean.push_back(static_cast<char>(s[i]));
      ++mantissaDigits;
    }
  }
  if (mantissaDigits == 0) return {};
  if (i < n && (s[i] == u'E' || s[i] == u'e' || s[i] == u'D' || s[i] == u'd')) {
    clean.push_back('e');
    ++i;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
      if (s[i] == u'-') clean.push_back('-');
      ++i;
    }
    int expDigits = 0;
    int kept = 0;
    for (; i < n && IsDigit(s[i]); ++i, ++expDigits) AppendExponentDigit(clean, kept, s[i]);
    if (expDigits == 0) return {};
    if (kept == 0) clean.push_back('0');
  }
  if (i != n) return {};
  return FromClean(clean);
}

double LeadingNumber(StringView s) {
  if (double whole = 0; PlainWhole(s, whole)) return whole;
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < s.size() && IsValBlank(s[i])) ++i;
  };
  skipBlanks();
  if (i < s.size() && s[i] == u'&') {
    ++i;
    skipBlanks();
    if (i >= s.size()) return 0;
    const char16_t kind = s[i];
    const int radix = (kind == u'H' || kind == u'h') ? 16 : (kind == u'O' || kind == u'o') ? 8 : 0;
    if (radix == 0) return 0;
    std::uint64_t bits = 0;
    bool overflow = false;
    int digits = 0;
    ReadRadix(s, i + 1, radix, bits, overflow, digits, IsValBlank);
    if (digits == 0) return 0;
    const ParsedNumber r = FromRadixBits(bits, overflow);
    if (r.status == ParsedNumber::Status::Overflow) throw RuntimeError(err::Overflow);
    return r.value;
  }

  std::string clean;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
    if (s[i] == u'-') clean.push_back('-');
    ++i;
  }
  int mantissaDigits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (IsValBlank(s[i])) continue;
    if (IsDigit(s[i])) {
      clean.push_back(static_cast<char>(s[i]));
      ++mantissaDigits;
    } else if (s[i] == u'.' && !point) {
      clean.push_back('.');
      point = true;
    } else {
      break;
    }
  }
  if (mantissaDigits == 0) return 0;
  // An exponent counts only when digits follow it; "1e" and "1e+" are 1.
  skipBlanks();
  if (i < s.size() && (s[i] == u'E' || s[i] == u'e' || s[i] == u'D' || s[i] == u'd')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    while (j < s.size() && IsValBlank(s[j])) ++j;
    if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) {
      if (s[j] == u'-') exponent.push_back('-');
      ++j;
    }
    int expDigits = 0;
    int kept = 0;
    for (; j < s.size(); ++j) {
      if (IsValBlank(s[j])) continue;
      if (!IsDigit(s[j])) break;
      AppendExponentDigit(exponent, kept, s[j]);
      ++expDigits;
    }
    if (expDigits > 0) {
      if (kept == 0) exponent.push_back('0');
      clean += exponent;
    }
  }
  const ParsedNumber r = FromClean(clean);
  if (r.status == ParsedNumber::Status::Overflow) throw RuntimeError(err::Overflow);
  return r.value;
}

String FormatSingle(float value, const Locale& locale) { return FormatGeneral(value, 7, locale); }

String FormatDouble(double value, const Locale& locale) { return FormatGeneral(value, 15, locale); }

String FormatCurrency(Currency value, const Locale& locale) {
  const bool negative = value.scaled < 0;
  // Work in unsigned so that the most negative value has a magnitude.
  const std::uint64_t magnitude =
      negative ? ~static_cast<std::uint64_t>(value.scaled) + 1 : static_cast<std::uint64_t>(value.scaled);
  String out = negative ? u"-" : u"";
  // `scaled` counts ten-thousandths: 15000 splits into 1 and 5000, written 1.5.
  out += Widen(std::to_string(magnitude / 10000));
  std::uint64_t fraction = magnitude % 10000;
  if (fraction != 0) {
    // Adding 10000 and cutting the leading 1 keeps zeros in front: 50 becomes "10050", then
    // "0050", then "005". A nonzero fraction guarantees that the trimming stops.
    std::string digits = std::to_string(fraction + 10000).substr(1);
    while (digits.back() == '0') digits.pop_back();
    out.push_back(locale.decimalSeparator);
    out += Widen(digits);
  }
  return out;
}

}  // namespace ole
