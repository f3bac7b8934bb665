#include "platform/ole/string.h"

#include <algorithm>
#include <array>

#include "platform/ole/error.h"

namespace ole {

namespace {

// Code points of Windows-1252 bytes 0x80..0x9F; the five bytes the code page
// leaves undefined map to the C1 control of the same value.
constexpr std::array<char16_t, 32> kHigh1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char16_t kReplacement = 0xFFFD;

// A character's Windows-1252 byte; '?' for one the code page lacks.
char AnsiOf(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t k = 0; k < kHigh1252.size(); ++k) {
    if (kHigh1252[k] == c) return static_cast<char>(0x80 + k);
  }
  return '?';
}

bool IsBlank(char16_t c) { return c == u' '; }

// The sign is tested before the cast, because a negative number would become a huge size.
std::size_t Clamp(StringView s, std::int32_t n) {
  return n < 0 ? 0 : std::min(static_cast<std::size_t>(n), s.size());
}

// Expects a code point up to U+10FFFF that is not a surrogate; it checks neither, so FromUtf8's
// counterpart ToUtf8 replaces lone surrogates before calling it.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Above U+FFFF the value less 0x10000 has 20 bits, split ten and ten: U+1F600 leaves 0xF600 and
// gives D83D DE00.
void AppendUtf16(String& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

}  // namespace

std::int32_t Len(StringView s) { return static_cast<std::int32_t>(s.size()); }

String Mid(StringView s, std::int32_t start) {
  if (start < 1) throw RuntimeError(err::InvalidProcedureCall);
  const std::size_t from = static_cast<std::size_t>(start - 1);
  return from >= s.size() ? String() : String(s.substr(from));
}

String Mid(StringView s, std::int32_t start, std::int32_t length) {
  if (start < 1 || length < 0) throw RuntimeError(err::InvalidProcedureCall);
  const std::size_t from = static_cast<std::size_t>(start - 1);
  // Needed because substr throws std::out_of_range for a start past the end, where the runtime's
  // rule is an empty string. A length that is too long needs no such care, as substr shortens it.
  if (from >= s.size()) return String();
  return String(s.substr(from, static_cast<std::size_t>(length)));
}

String Left(StringView s, std::int32_t n) {
  if (n < 0) throw RuntimeError(err::InvalidProcedureCall);
  return String(s.substr(0, Clamp(s, n)));
}

String Right(StringView s, std::int32_t n) {
  if (n < 0) throw RuntimeError(err::InvalidProcedureCall);
  const std::size_t count = Clamp(s, n);
  return String(s.substr(s.size() - count));
}

String LTrim(StringView s) {
  std::size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  return String(s.substr(i));
}

String RTrim(StringView s) {
  std::size_t n = s.size();
  while (n > 0 && IsBlank(s[n - 1])) --n;
  return String(s.substr(0, n));
}

String Trim(StringView s) { return LTrim(RTrim(s)); }

String FoldCase(StringView s) {
  String out(s);
  for (char16_t& c : out) {
    // Capitals lie 0x20 below their small letters in both ranges. 0xF7 is the division sign and
    // would turn into the multiplication sign; 0xDF and 0xFF have no capital in Latin-1 and stay
    // as they are.
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) c = static_cast<char16_t>(c - 0x20);
  }
  return out;
}

String FromUtf8(std::string_view utf8) {
  String out;
  out.reserve(utf8.size());
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
  std::size_t i = 0;
  while (i < utf8.size()) {
    const unsigned char b = byte(i);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // C0 and C1 could only begin overlong forms and are refused as lead bytes, which leaves
    // two-byte sequences with no further range to check.
    if (b >= 0xC2 && b <= 0xDF) {
      extra = 1, cp = b & 0x1F, min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2, cp = b & 0x0F, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3, cp = b & 0x07, min = 0x10000;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++j) {
      if (j >= utf8.size() || (byte(j) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (byte(j) & 0x3F);
      // Reject overlong forms, surrogates and code points past U+10FFFF as
      // soon as the second byte shows them, so the rest is read afresh.
      if (k == 0 && extra >= 2) {
        // Shifting the bits read so far into their final place gives the lowest code point the
        // sequence can still reach. ED A0 gives 0xD800, a surrogate, and E0 80 gives 0, below the
        // minimum of 0x800.
        const char32_t top = cp << (6 * (extra - 1));
        if (top < min || (top >= 0xD800 && top <= 0xDFFF) || top > 0x10FFFF) {
          ok = false;
          break;
        }
      }
    }
    if (!ok) {
      out.push_back(kReplacement);
      // The byte that broke the sequence is not consumed and may begin a character of its own: E2
      // 82 41 gives one U+FFFD and then the letter A.
      i = j == i + 1 ? i + 1 : j;
      continue;
    }
    AppendUtf16(out, cp);
    i = j;
  }
  return out;
}

std::string ToUtf8(StringView s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (s[i + 1] - 0xDC00));
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

// One character to one byte each way: the result is sized once and written
// in place, since short runs such as unit numbers go through here by the
// thousand.
std::string ToAnsi(StringView s) {
  std::string out(s.size(), '\0');
  for (std::size_t i = 0; i < s.size(); ++i) out[i] = AnsiOf(s[i]);
  return out;
}

String FromAnsi(std::string_view ansi) {
  String out(ansi.size(), u'\0');
  for (std::size_t i = 0; i < ansi.size(); ++i) {
    const auto b = static_cast<unsigned char>(ansi[i]);
    out[i] = b >= 0x80 && b <= 0x9F ? kHigh1252[b - 0x80] : static_cast<char16_t>(b);
  }
  return out;
}

}  // namespace ole
