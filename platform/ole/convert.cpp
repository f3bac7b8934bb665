#include "platform/ole/convert.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/ole/error.h"
#include "platform/ole/invoke.h"
#include "platform/ole/number_text.h"

namespace ole {

namespace {

[[noreturn]] void Fail(std::int32_t number) { throw RuntimeError(number); }

double ParseOrFail(StringView text) {
  const ParsedNumber n = ParseNumber(text, CurrentLocale());
  if (n.status == ParsedNumber::Status::NotNumeric) Fail(err::TypeMismatch);
  if (n.status == ParsedNumber::Status::Overflow) Fail(err::Overflow);
  return n.value;
}

// An object stands for its default member's value.
Variant DefaultValue(const ObjectPtr& object) {
  if (!object) Fail(err::ObjectNotSet);
  return Invoke(object, DispId{0}, Kind::Get, {});
}

double ToDouble(const Variant& v) {
  switch (v.type()) {
    case VarType::vbEmpty: return 0;
    case VarType::vbNull: Fail(err::InvalidUseOfNull);
    case VarType::vbInteger: return *v.get<std::int16_t>();
    case VarType::vbLong: return *v.get<std::int32_t>();
    case VarType::vbByte: return *v.get<std::uint8_t>();
    case VarType::vbSingle: return *v.get<float>();
    case VarType::vbDouble: return *v.get<double>();
    case VarType::vbCurrency: return v.get<Currency>()->toDouble();
    case VarType::vbString: return ParseOrFail(*v.get<String>());
    // Any non-zero raw value counts as -1, so raw 5 does not come out as 5.
    case VarType::vbBoolean: return v.get<Bool>()->raw() != 0 ? -1.0 : 0.0;
    case VarType::vbObject: return ToDouble(DefaultValue(*v.get<ObjectPtr>()));
    default: Fail(err::TypeMismatch);
  }
}

template <class T>
T ToInteger(double x) {
  const double r = RoundHalfEven(x);
  // Rounding comes before the test: 32767.4 becomes 32767 and fits a 16-bit integer, while 32767.5
  // becomes 32768 and overflows. The condition is negated so that NaN, which fails both
  // comparisons, is rejected before the cast, where it would be undefined behaviour.
  if (!(r >= std::numeric_limits<T>::min() && r <= std::numeric_limits<T>::max())) Fail(err::Overflow);
  return static_cast<T>(r);
}

String Decimal(long long x) {
  // A 64-bit value needs at most 20 characters with its sign. to_chars writes no terminator, so
  // the end pointer sets the length.
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, x).ptr;
  return String(static_cast<const char*>(digits), end);
}

}  // namespace

double RoundHalfEven(double x) {
  if (!std::isfinite(x)) return x;
  double r = std::floor(x);
  const double rest = x - r;  // exact: r and x share their high bits
  // On a tie the even neighbour wins. 2.5 has floor 2, which is even and stays; -2.5 has floor -3,
  // whose fmod is -1, so it moves up to -2.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
  return r;
}

double Int(double x) { return std::floor(x); }
double Fix(double x) { return std::trunc(x); }

std::int16_t CInt(double x) { return ToInteger<std::int16_t>(x); }
std::int32_t CLng(double x) { return ToInteger<std::int32_t>(x); }
std::uint8_t CByte(double x) { return ToInteger<std::uint8_t>(x); }

float CSng(double x) {
  // Beyond the midpoint between the largest single and 2^128 a value rounds
  // to infinity: that is the overflow.
  if (std::isnan(x)) return std::numeric_limits<float>::quiet_NaN();
  // The midpoint itself is a tie that would round to infinity, hence >= and not >. Infinite input
  // fails here too.
  if (std::fabs(x) >= 0x1.ffffffp127) Fail(err::Overflow);
  return static_cast<float>(x);
}

Currency CCur(double x) {
  // Scaling to ten-thousandths makes this round to four decimals: 0.03125 becomes 312.5, then 312,
  // which stands for 0.0312.
  const double scaled = RoundHalfEven(x * 10000.0);
  // 2^63 is exactly representable; anything at or above it overflows.
  if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0)) Fail(err::Overflow);
  return Currency::FromScaled(static_cast<std::int64_t>(scaled));
}

std::int16_t CInt(StringView text) { return CInt(ParseOrFail(text)); }
std::int32_t CLng(StringView text) { return CLng(ParseOrFail(text)); }
std::uint8_t CByte(StringView text) { return CByte(ParseOrFail(text)); }
float CSng(StringView text) { return CSng(ParseOrFail(text)); }
double CDbl(StringView text) { return ParseOrFail(text); }

Bool CBool(StringView text) {
  const String word = FoldCase(Trim(text));
  const Locale& locale = CurrentLocale();
  // The English words are accepted whatever the locale, and the locale's own words in addition.
  // Other text must parse as a number and is true when that is not zero.
  if (word == u"TRUE" || word == FoldCase(locale.trueWord)) return VbTrue;
  if (word == u"FALSE" || word == FoldCase(locale.falseWord)) return VbFalse;
  return Bool(ParseOrFail(text) != 0);
}

std::int16_t CInt(const Variant& v) {
  if (const auto* b = v.get<Bool>()) return b->raw() != 0 ? -1 : 0;
  return CInt(ToDouble(v));
}

std::int32_t CLng(const Variant& v) {
  if (const auto* b = v.get<Bool>()) return b->raw() != 0 ? -1 : 0;
  return CLng(ToDouble(v));
}

std::uint8_t CByte(const Variant& v) {
  // The boolean's 16 bits cut to 8: true is 255.
  if (const auto* b = v.get<Bool>()) return b->raw() != 0 ? 255 : 0;
  return CByte(ToDouble(v));
}

float CSng(const Variant& v) {
  // A stored single is returned untouched, so an infinity in it does not raise Overflow.
  if (const auto* f = v.get<float>()) return *f;
  return CSng(ToDouble(v));
}

double CDbl(const Variant& v) { return ToDouble(v); }

Currency CCur(const Variant& v) {
  // Going through double could lose digits once the scaled value needs more than 53 bits.
  if (const auto* c = v.get<Currency>()) return *c;
  return CCur(ToDouble(v));
}

String CStr(const Variant& v) {
  switch (v.type()) {
    case VarType::vbEmpty: return String();
    case VarType::vbNull: Fail(err::InvalidUseOfNull);
    case VarType::vbInteger: return CStr(*v.get<std::int16_t>());
    case VarType::vbLong: return CStr(*v.get<std::int32_t>());
    case VarType::vbByte: return CStr(*v.get<std::uint8_t>());
    case VarType::vbSingle: return CStr(*v.get<float>());
    case VarType::vbDouble: return CStr(*v.get<double>());
    case VarType::vbCurrency: return CStr(*v.get<Currency>());
    case VarType::vbString: return *v.get<String>();
    case VarType::vbBoolean: return CStr(*v.get<Bool>());
    case VarType::vbObject: return CStr(DefaultValue(*v.get<ObjectPtr>()));
    default: Fail(err::TypeMismatch);
  }
}

Bool CBool(const Variant& v) {
  switch (v.type()) {
    case VarType::vbNull: Fail(err::InvalidUseOfNull);
    case VarType::vbString: return CBool(StringView(*v.get<String>()));
    case VarType::vbBoolean: return *v.get<Bool>();
    case VarType::vbObject: return CBool(DefaultValue(*v.get<ObjectPtr>()));
    // The value is tested unrounded, so 0.4 is true although CInt turns it into 0. Empty gives
    // false.
    default: return Bool(ToDouble(v) != 0);
  }
}

ObjectPtr CObj(const Variant& v) {
  if (const auto* o = v.get<ObjectPtr>()) return *o;
  // Empty becomes a null reference, but Null fails as a type mismatch.
  if (v.isEmpty()) return nullptr;
  Fail(err::TypeMismatch);
}

String CStr(std::int16_t x) { return Decimal(x); }
String CStr(std::int32_t x) { return Decimal(x); }
String CStr(std::uint8_t x) { return Decimal(x); }
String CStr(float x) { return FormatSingle(x, CurrentLocale()); }
String CStr(double x) { return FormatDouble(x, CurrentLocale()); }
String CStr(Currency x) { return FormatCurrency(x, CurrentLocale()); }
String CStr(Bool x) { return x.raw() != 0 ? CurrentLocale().trueWord : CurrentLocale().falseWord; }

Variant ChangeType(const Variant& v, VarType type) {
  switch (type) {
    case VarType::vbVariant: return v;
    case VarType::vbInteger: return Variant(CInt(v));
    case VarType::vbLong: return Variant(CLng(v));
    case VarType::vbByte: return Variant(CByte(v));
    case VarType::vbSingle: return Variant(CSng(v));
    case VarType::vbDouble: return Variant(CDbl(v));
    case VarType::vbCurrency: return Variant(CCur(v));
    case VarType::vbString: return Variant(CStr(v));
    case VarType::vbBoolean: return Variant(CBool(v));
    case VarType::vbObject: return Variant(CObj(v));
    // An unsupported target type raises a C++ logic error, which a handler for RuntimeError does
    // not catch.
    default: throw std::invalid_argument(std::string("no conversion to ") + TypeName(type));
  }
}

bool HoldsNumber(const Variant& v) {
  switch (v.type()) {
    case VarType::vbEmpty:
    case VarType::vbInteger:
    case VarType::vbLong:
    case VarType::vbByte:
    case VarType::vbSingle:
    case VarType::vbDouble:
    case VarType::vbCurrency:
    case VarType::vbBoolean: return true;
    default: return false;
  }
}

// Text whose number overflows is not numeric here, and an object gives false without being asked
// for its default member.
bool IsNumeric(const Variant& v) {
  if (v.type() == VarType::vbString)
    return ParseNumber(*v.get<String>(), CurrentLocale()).status == ParsedNumber::Status::Ok;
  return HoldsNumber(v);
}

double Val(StringView text) { return LeadingNumber(text); }

}  // namespace ole
