/*
 * Pins down how variants change type and how numbers are read from and written as text, including
 * rounding, overflow limits and separators. Most tests are tables of Conversion rows run through
 * Check, which calls ChangeType and compares either the value or the error number. The locale is
 * ambient state: ChangeType and CStr follow the current one, a ScopedLocale swaps it until the end
 * of its test, and the other tests count on the neutral default. FormatSingle, FormatDouble and
 * FormatCurrency take their locale as an argument instead.
 */
#include "platform/ole/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "support/error_of.h"
#include "platform/ole/locale.h"
#include "platform/ole/number_text.h"

namespace {

using ole::Variant;
using ole::VarType;

// A bare literal is an int and would give a 32-bit variant, so the parameter type is what makes
// the value 16 bits wide.
Variant I2(std::int16_t v) { return Variant(v); }
Variant Dbl(double v) { return Variant(v); }
Variant Str(const char16_t* v) { return Variant(v); }

// One row of a table. Leaving out error means the conversion must succeed; rows that expect a
// failure give an empty out.
struct Conversion {
  Variant in;
  VarType to;
  Variant out;  // ignored when error != 0
  int error = 0;
};

// The result is kept in an optional because ChangeType may throw before assigning it. The error
// number is compared in every case, with 0 for no error, and the value only when success was
// expected and a value arrived, so an unexpected failure is reported once and never dereferences
// an empty result.
void Check(const Conversion& c) {
  std::optional<Variant> got;
  const int error = ErrorOf([&] { got = ole::ChangeType(c.in, c.to); });
  EXPECT_EQ(error, c.error) << c.in << " to " << ole::TypeName(c.to);
  if (c.error == 0 && got) {
    EXPECT_EQ(*got, c.out) << c.in << " to " << ole::TypeName(c.to);
  }
}

TEST(ConvertTest, IntegersRoundHalfToEvenAndOverflowAtTheirBounds) {
  // True is -1 in signed types and 255 in a byte, which has the same bits. A value too small for a
  // single becomes 0, while one too large is an error. Currency counts ten-thousandths, so
  // -0.00005 is a tie at -0.5 units and rounds to 0.
  const Conversion cases[] = {
      {Dbl(2.5), VarType::vbInteger, I2(2)},
      {Dbl(3.5), VarType::vbInteger, I2(4)},
      {Dbl(-2.5), VarType::vbInteger, I2(-2)},
      {Dbl(-3.5), VarType::vbInteger, I2(-4)},
      {Dbl(0.5), VarType::vbInteger, I2(0)},
      {Dbl(2.5000001), VarType::vbInteger, I2(3)},
      {Variant(1.5f), VarType::vbInteger, I2(2)},
      {Dbl(32767.49), VarType::vbInteger, I2(32767)},
      {Dbl(32767.5), VarType::vbInteger, {}, ole::err::Overflow},
      {Dbl(-32768.5), VarType::vbInteger, I2(-32768)},
      {Dbl(-32768.51), VarType::vbInteger, {}, ole::err::Overflow},
      {Variant(std::int32_t{40000}), VarType::vbInteger, {}, ole::err::Overflow},
      {Dbl(2147483647.4), VarType::vbLong, Variant(std::int32_t{2147483647})},
      {Dbl(2147483647.5), VarType::vbLong, {}, ole::err::Overflow},
      {Dbl(-2147483648.5), VarType::vbLong, Variant(std::int32_t{-2147483647 - 1})},
      {Dbl(254.5), VarType::vbByte, Variant(std::uint8_t{254})},
      {Dbl(255.5), VarType::vbByte, {}, ole::err::Overflow},
      {Dbl(-0.5), VarType::vbByte, Variant(std::uint8_t{0})},
      {Dbl(-0.51), VarType::vbByte, {}, ole::err::Overflow},
      {Dbl(1e39), VarType::vbSingle, {}, ole::err::Overflow},
      {Dbl(1e-50), VarType::vbSingle, Variant(0.0f)},
      {Variant(ole::VbTrue), VarType::vbInteger, I2(-1)},
      {Variant(ole::VbTrue), VarType::vbByte, Variant(std::uint8_t{255})},
      {Variant(ole::VbTrue), VarType::vbDouble, Dbl(-1)},
      {Variant(), VarType::vbInteger, I2(0)},
      {Variant(), VarType::vbString, Str(u"")},
      {Variant(), VarType::vbBoolean, Variant(ole::VbFalse)},
      {Variant(ole::CCur(8.5)), VarType::vbInteger, I2(8)},
      {Variant(ole::CCur(9.5)), VarType::vbInteger, I2(10)},
      {Dbl(8.25), VarType::vbCurrency, Variant(ole::Currency::FromScaled(82500))},
      {Dbl(-0.00005), VarType::vbCurrency, Variant(ole::Currency::FromScaled(0))},
      {Dbl(1e15), VarType::vbCurrency, {}, ole::err::Overflow},
  };
  for (const Conversion& c : cases) Check(c);
}

TEST(ConvertTest, TextConvertsByTheNumberRules) {
  // Group separators are dropped wherever they follow a digit, so "1,2,3" is 123, but one at the
  // start is a mismatch. Four hexadecimal digits are read as a 16-bit pattern, so &HFFFF is -1
  // while &H10000 is 65536. Unlike Empty, which converts to 0, empty or blank text is a mismatch.
  // Null, Missing and Nothing each keep the error shown here, whichever rule the text would have
  // followed.
  const Conversion cases[] = {
      {Str(u"2.5"), VarType::vbInteger, I2(2)},
      {Str(u"  12  "), VarType::vbInteger, I2(12)},
      {Str(u"-1.5e1"), VarType::vbInteger, I2(-15)},
      {Str(u"+7"), VarType::vbInteger, I2(7)},
      {Str(u"1,234"), VarType::vbInteger, I2(1234)},
      {Str(u"1,2,3"), VarType::vbInteger, I2(123)},
      {Str(u".5"), VarType::vbDouble, Dbl(0.5)},
      {Str(u"1D2"), VarType::vbDouble, Dbl(100)},
      {Str(u"&HFFFF"), VarType::vbInteger, I2(-1)},
      {Str(u"&H10000"), VarType::vbLong, Variant(std::int32_t{65536})},
      {Str(u"&O17"), VarType::vbInteger, I2(15)},
      {Str(u"000123"), VarType::vbSingle, Variant(123.0f)},
      {Str(u"40000"), VarType::vbInteger, {}, ole::err::Overflow},
      {Str(u"1e400"), VarType::vbDouble, {}, ole::err::Overflow},
      {Str(u"1e-400"), VarType::vbDouble, Dbl(0)},
      {Str(u""), VarType::vbInteger, {}, ole::err::TypeMismatch},
      {Str(u"   "), VarType::vbDouble, {}, ole::err::TypeMismatch},
      {Str(u"abc"), VarType::vbInteger, {}, ole::err::TypeMismatch},
      {Str(u"12abc"), VarType::vbInteger, {}, ole::err::TypeMismatch},
      {Str(u",5"), VarType::vbDouble, {}, ole::err::TypeMismatch},
      {Str(u"1e"), VarType::vbDouble, {}, ole::err::TypeMismatch},
      {Str(u"-"), VarType::vbDouble, {}, ole::err::TypeMismatch},
      {Str(u"&H"), VarType::vbInteger, {}, ole::err::TypeMismatch},
      {Str(u"True"), VarType::vbBoolean, Variant(ole::VbTrue)},
      {Str(u" false "), VarType::vbBoolean, Variant(ole::VbFalse)},
      {Str(u"0"), VarType::vbBoolean, Variant(ole::VbFalse)},
      {Str(u"-2"), VarType::vbBoolean, Variant(ole::VbTrue)},
      {Str(u"yes"), VarType::vbBoolean, {}, ole::err::TypeMismatch},
      {Variant::Null(), VarType::vbInteger, {}, ole::err::InvalidUseOfNull},
      {Variant::Null(), VarType::vbString, {}, ole::err::InvalidUseOfNull},
      {Variant::Null(), VarType::vbBoolean, {}, ole::err::InvalidUseOfNull},
      {Variant::Missing(), VarType::vbInteger, {}, ole::err::TypeMismatch},
      {I2(5), VarType::vbObject, {}, ole::err::TypeMismatch},
      {Variant::Nothing(), VarType::vbInteger, {}, ole::err::ObjectNotSet},
  };
  for (const Conversion& c : cases) Check(c);
}

TEST(ConvertTest, SpanishLocaleSwapsTheSeparatorsAndWords) {
  ole::ScopedLocale spanish(ole::Locale::SpanishSpain());
  // The full stop is now the group separator, so "1.5" loses it and reads as 15, and "2,5" is two
  // and a half, which rounds to the even 2. The English word True is still accepted next to the
  // Spanish one.
  const Conversion cases[] = {
      {Str(u"1,5"), VarType::vbDouble, Dbl(1.5)},
      {Str(u"1.5"), VarType::vbDouble, Dbl(15)},
      {Str(u"1.234,5"), VarType::vbDouble, Dbl(1234.5)},
      {Str(u"2,5"), VarType::vbInteger, I2(2)},
      {Dbl(1.5), VarType::vbString, Str(u"1,5")},
      {Variant(0.25f), VarType::vbString, Str(u"0,25")},
      {Variant(ole::VbTrue), VarType::vbString, Str(u"Verdadero")},
      {Variant(ole::VbFalse), VarType::vbString, Str(u"Falso")},
      {Str(u"verdadero"), VarType::vbBoolean, Variant(ole::VbTrue)},
      {Str(u"True"), VarType::vbBoolean, Variant(ole::VbTrue)},
  };
  for (const Conversion& c : cases) Check(c);
  // Val keeps the full stop whatever the locale.
  EXPECT_EQ(ole::Val(u"1,5"), 1);
  // With the comma unknown to it, Val stops there in "1,5" and returns the 1 it has read so far.
  EXPECT_EQ(ole::Val(u"1.5"), 1.5);
}

TEST(ConvertTest, NeutralLocaleIsTheDefaultAndNamesResolve) {
  // This holds only if every earlier test in the process has put the locale back, which is what
  // ScopedLocale is used for.
  EXPECT_EQ(ole::CurrentLocale().name, "neutral");
  EXPECT_EQ(ole::CStr(ole::VbTrue), u"True");
  // Fatal if the lookup fails, since the next line dereferences a result for the same name. The
  // odd casing shows that case does not matter.
  ASSERT_TRUE(ole::LocaleNamed("ES-es"));
  EXPECT_EQ(ole::LocaleNamed("es-ES")->decimalSeparator, u',');
  // An unknown name gives an empty result and does not fall back to the neutral locale.
  EXPECT_FALSE(ole::LocaleNamed("fr-FR"));
}

// Val skips blanks even inside a number and stops at the first character that cannot continue it:
// "12.5e1x" is 12.5 times 10, so 125, and "1 2 3" is 123. An exponent without digits is left out,
// so "1e+" is 1. Text with no leading number gives 0, where ChangeType would report a mismatch.
TEST(ConvertTest, ValReadsTheLeadingNumber) {
  struct Case {
    const char16_t* text;
    double value;
  };
  const Case cases[] = {
      {u"  12.5e1x", 125},  {u"-.5", -0.5},    {u"1 2 3", 123},  {u"  0001233", 1233}, {u"abc", 0},
      {u"", 0},             {u"   ", 0},       {u"12,5", 12},    {u"1.2.3", 1.2},      {u"+7", 7},
      {u"- 3", -3},         {u"--3", 0},       {u"1e", 1},       {u"1e+", 1},          {u"2E-1", 0.2},
      {u"&HFF", 255},       {u"&HFFFF", -1},   {u"&H10000", 65536}, {u"&O17", 15},      {u"&Hx", 0},
      {u"  9  0", 90},      {u"\t5\n6", 56},   {u".", 0},
      {u"007", 7},          {u"-123456789012345", -123456789012345.0}, {u"12345678901234567", 12345678901234567.0},
  };
  // Compared exactly, without a tolerance, so "2E-1" has to give the very double that the literal
  // 0.2 stands for.
  for (const Case& c : cases) EXPECT_EQ(ole::Val(c.text), c.value) << ole::ToUtf8(c.text);
  EXPECT_EQ(ErrorOf([] { ole::Val(u"1e400"); }), ole::err::Overflow);
  // Nine hexadecimal digits make 2^32, one more than 32 bits can hold.
  EXPECT_EQ(ErrorOf([] { ole::Val(u"&H100000000"); }), ole::err::Overflow);
}

TEST(ConvertTest, IsNumericFollowsTheTextRules) {
  EXPECT_TRUE(ole::IsNumeric(Str(u" 1,234.5 ")));
  EXPECT_TRUE(ole::IsNumeric(Str(u"&H1F")));
  // Empty counts as a number because it converts to 0, whereas the empty string below does not.
  EXPECT_TRUE(ole::IsNumeric(Variant()));
  EXPECT_TRUE(ole::IsNumeric(Variant(ole::VbTrue)));
  EXPECT_FALSE(ole::IsNumeric(Str(u"")));
  // Blanks are allowed around a number but not within it, although Val would read this text as 12.
  EXPECT_FALSE(ole::IsNumeric(Str(u"1 2")));
  EXPECT_FALSE(ole::IsNumeric(Variant::Null()));
}

TEST(ConvertTest, IntFloorsAndFixTruncates) {
  // Int goes down to the next lower whole number and Fix cuts towards zero, so the two differ only
  // for negative fractions.
  EXPECT_EQ(ole::Int(-2.5), -3);
  EXPECT_EQ(ole::Fix(-2.5), -2);
  EXPECT_EQ(ole::Int(2.7), 2);
  EXPECT_EQ(ole::RoundHalfEven(-0.5), 0);
  // The value is 2^52 + 1, where doubles are 1 apart. Adding one half and flooring would land on
  // 2^52 + 2, so a rounding written that way fails here.
  EXPECT_EQ(ole::RoundHalfEven(4503599627370497.0), 4503599627370497.0);  // past 2^52 nothing to round
}

TEST(ConvertTest, NumbersWriteAsTheRuntimeWritesThem) {
  const ole::Locale neutral = ole::Locale::Neutral();
  struct SingleCase {
    float value;
    const char16_t* text;
  };
  // Singles show at most seven significant digits: 109.52381 is cut to 109.5238, and 9999999 stays
  // plain while the eight digits of 12345678 force the exponent form. Small values switch between
  // 0.0001, written plainly, and 0.00001, written as 1E-05. Negative zero loses its sign.
  const SingleCase singles[] = {
      {109.52381f, u"109.5238"}, {1.05f, u"1.05"},       {1e20f, u"1E+20"},       {0.1f, u"0.1"},
      {1234567.0f, u"1234567"},  {12345678.0f, u"1.234568E+07"}, {0.0001f, u"0.0001"}, {0.00001f, u"1E-05"},
      {-2.5f, u"-2.5"},          {0.0f, u"0"},          {-0.0f, u"0"},           {123.0f, u"123"},
      {3.4028235e38f, u"3.402823E+38"}, {9999999.0f, u"9999999"}, {-16777216.0f, u"-1.677722E+07"},
      {1.4e-45f, u"1.401298E-45"},      {0.000123456f, u"0.000123456"}, {-1234.5f, u"-1234.5"},
  };
  for (const SingleCase& c : singles) EXPECT_EQ(ole::FormatSingle(c.value, neutral), c.text) << c.value;

  struct DoubleCase {
    double value;
    const char16_t* text;
  };
  // Doubles show at most fifteen digits, which hides the binary error in 0.1 + 0.2. Rounding can
  // carry into a new digit: sixteen nines become 1E+16. The limit for plain notation lies between
  // 1e14, which has fifteen digits, and 1e15.
  const DoubleCase doubles[] = {
      {1.0 / 3, u"0.333333333333333"}, {2.0 / 3, u"0.666666666666667"}, {0.1 + 0.2, u"0.3"},
      {1e15, u"1E+15"},                {123456789012345.0, u"123456789012345"}, {1.5e-7, u"1.5E-07"},
      {-1e100, u"-1E+100"},            {109.52381, u"109.52381"},       {1.0, u"1"},
      {999999999999999.0, u"999999999999999"}, {-123456789012345.6, u"-123456789012346"},
      {1e14, u"100000000000000"},      {0.000123456789012345678, u"0.000123456789012346"},
      {5e-324, u"4.94065645841247E-324"}, {1.7976931348623157e308, u"1.79769313486232E+308"},
      {-0.5, u"-0.5"},                 {2.5e-5, u"2.5E-05"},             {9999999999999999.0, u"1E+16"},
  };
  for (const DoubleCase& c : doubles) EXPECT_EQ(ole::FormatDouble(c.value, neutral), c.text) << c.value;

  // Trailing zeros of the four stored decimals are not written.
  EXPECT_EQ(ole::FormatCurrency(ole::CCur(8.25), neutral), u"8.25");
  EXPECT_EQ(ole::FormatCurrency(ole::CCur(-3), neutral), u"-3");
  // The smallest 64-bit count has no positive counterpart, so formatting that first negates the
  // signed value would overflow here.
  EXPECT_EQ(ole::FormatCurrency(ole::Currency::FromScaled(INT64_MIN), neutral), u"-922337203685477.5808");
  // A code read as a single and written back loses its leading zeros.
  EXPECT_EQ(ole::CStr(ole::CSng(u"   123")), u"123");
  EXPECT_EQ(ole::CStr(std::int16_t{-5}), u"-5");
}

}  // namespace
