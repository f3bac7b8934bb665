#include "platform/ole/string.h"

#include <gtest/gtest.h>

#include "support/error_of.h"

namespace {

using ole::String;

TEST(StringTest, CutsCountUtf16UnitsAndStopAtTheEnd) {
  const String s = u"ABCDE";
  // Positions start at 1, so a cut from 2 begins at B.
  EXPECT_EQ(ole::Mid(s, 2, 3), u"BCD");
  EXPECT_EQ(ole::Mid(s, 4, 10), u"DE");   // a cut past the end gives what is there
  EXPECT_EQ(ole::Mid(s, 6, 2), u"");
  EXPECT_EQ(ole::Mid(s, 99), u"");
  EXPECT_EQ(ole::Mid(s, 3), u"CDE");
  EXPECT_EQ(ole::Left(s, 9), u"ABCDE");
  EXPECT_EQ(ole::Right(s, 2), u"DE");
  EXPECT_EQ(ole::Right(s, 0), u"");
  // A character outside the basic plane is two units long.
  EXPECT_EQ(ole::Len(ole::FromUtf8("a\xF0\x9F\x98\x80")), 3);

  // Only the far end is forgiving: a start of 0 or a negative length is an error, not an empty
  // result.
  EXPECT_EQ(ErrorOf([&] { ole::Mid(s, 0, 1); }), ole::err::InvalidProcedureCall);
  EXPECT_EQ(ErrorOf([&] { ole::Mid(s, 1, -1); }), ole::err::InvalidProcedureCall);
  EXPECT_EQ(ErrorOf([&] { ole::Left(s, -1); }), ole::err::InvalidProcedureCall);
}

TEST(StringTest, TrimRemovesSpacesOnly) {
  EXPECT_EQ(ole::Trim(u"  12 "), u"12");
  EXPECT_EQ(ole::LTrim(u"  12 "), u"12 ");
  EXPECT_EQ(ole::RTrim(u"  12 "), u"  12");
  EXPECT_EQ(ole::Trim(u"\t12\t"), u"\t12\t");
  EXPECT_EQ(ole::Trim(u"     "), u"");
}

TEST(StringTest, Utf8RoundTripsAndRepairsInvalidInput) {
  const std::string text = "Fecha y Hora de Impresión: ñ € \xF0\x9F\x98\x80";
  EXPECT_EQ(ole::ToUtf8(ole::FromUtf8(text)), text);

  struct Case {
    std::string in;
    String out;
  };
  // The number of replacements matters. E2 82 is a sound beginning of a three-byte sequence and
  // yields one, but ED cannot be followed by A0, so ED, A0 and 80 yield one each. Some literals
  // are split because a hex escape would swallow a following letter such as b as another digit.
  const Case cases[] = {
      {"a\xFF" "b", u"a\uFFFDb"},              // byte that never starts a sequence
      {"\xC3", u"\uFFFD"},                      // truncated at the end
      {"\xE2\x82" "x", u"\uFFFDx"},             // truncated in the middle: one replacement
      {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong form
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(ole::FromUtf8(c.in), c.out) << c.in;
  EXPECT_EQ(ole::ToUtf8(String(1, char16_t{0xD800})), "\xEF\xBF\xBD");  // lone surrogate
}

TEST(StringTest, AnsiKeepsOneBytePerUnit) {
  const String s = u"Año €5 \u0416\u2014";
  const std::string ansi = ole::ToAnsi(s);
  EXPECT_EQ(ansi, "A\xF1o \x80" "5 ?\x97");
  // The Cyrillic letter has no byte in the code page and became a question mark, so it does not
  // come back; the euro sign and the dash do.
  EXPECT_EQ(ole::FromAnsi(ansi), u"Año €5 ?\u2014");
  // A character of two units gives two bytes.
  EXPECT_EQ(ole::ToAnsi(ole::FromUtf8("\xF0\x9F\x98\x80")).size(), 2u);
}

TEST(StringTest, FoldCaseMatchesLatinLetters) {
  // Both sides are folded, so the test asks only that they agree, not which case is chosen; ñ and
  // Ñ must match too.
  EXPECT_EQ(ole::FoldCase(u"PnTamañoNum"), ole::FoldCase(u"PNTAMAÑONUM"));
  EXPECT_NE(ole::FoldCase(u"a"), ole::FoldCase(u"b"));
}

// Plain-text names fold ASCII letters only: the bytes of a UTF-8 "Ñ" are
// not letters to change, and the letters next to 'A' and 'Z' stay.
TEST(StringTest, AsciiCaseChangesOnlyAsciiLetters) {
  EXPECT_EQ(ole::AsciiLower("Arial Ñ@[`{"), "arial Ñ@[`{");
  EXPECT_EQ(ole::AsciiLower(u'M'), u'm');
  EXPECT_EQ(ole::AsciiLower(u'\u00C9'), u'\u00C9');
  EXPECT_TRUE(ole::EqualsAsciiNoCase("StdFont", "STDFONT"));
  EXPECT_FALSE(ole::EqualsAsciiNoCase("StdFont", "StdFonts"));
  EXPECT_FALSE(ole::EqualsAsciiNoCase("Ñ", "ñ"));
  EXPECT_FALSE(ole::EqualsAsciiNoCase("@", "`"));
}

}  // namespace
