#pragma once
// Automation strings. They count and cut in UTF-16 code units, as the
// controls' lengths and positions do, so `ole::String` is a std::u16string
// and the helpers keep the runtime's rules: Mid is 1-based and a cut past
// the end gives what is there; Trim removes blanks (spaces) only.
// Text meets the outside world (files, fonts, terminal, ANSI platform
// calls) only through the conversions at the end of this header.
//
//   ole::String code = ole::Mid(list, w * i + 1, w);
//   std::string utf8 = ole::ToUtf8(code);
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace ole {

using String = std::u16string;
using StringView = std::u16string_view;

std::int32_t Len(StringView s);

// Mid(s, start) and Mid(s, start, length): start counts from 1. A start or
// length beyond the end gives the characters that are there; a start below
// 1 or a negative length fails with error 5.
String Mid(StringView s, std::int32_t start);
String Mid(StringView s, std::int32_t start, std::int32_t length);
// The first / last n characters (all of them when n exceeds the length);
// a negative n fails with error 5.
String Left(StringView s, std::int32_t n);
String Right(StringView s, std::int32_t n);

String Trim(StringView s);
String LTrim(StringView s);
String RTrim(StringView s);

// Case folding used for member and property names: ASCII and Latin-1
// letters compare without case ("PnTamañoNum" matches "PNTAMAÑONUM").
String FoldCase(StringView s);

// ASCII case, for the plain-text names compared without case (window
// classes, font faces, host script words): only A-Z change, so the other
// bytes of UTF-8 text and the other code units of UTF-16 stay as they are.
template <std::integral Char>
constexpr Char AsciiLower(Char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}
// Inline, so that what parses plain text needs nothing else of this layer.
inline std::string AsciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiLower(c);
  return out;
}
inline bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// UTF-8 <-> UTF-16. Invalid UTF-8 becomes U+FFFD, one per maximal invalid
// sequence; a lone surrogate in UTF-16 becomes U+FFFD in UTF-8.
String FromUtf8(std::string_view utf8);
std::string ToUtf8(StringView s);

// The system's ANSI code page (Windows-1252), one byte per code unit so that
// lengths stay those of the automation string; characters the code page
// lacks become '?'.
std::string ToAnsi(StringView s);
String FromAnsi(std::string_view ansi);

}  // namespace ole
