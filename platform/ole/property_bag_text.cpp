// The text form of a property bag: reading and writing the line format
// described in property_bag.h.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/ole/property_bag.h"
#include "platform/ole/std_picture.h"

namespace ole {

namespace {

// Turns a bag into lines of "Name = Type value" and back. On writing, each entry passes through
// ValueText, which picks the type word and spells the value without a locale. On reading, FromText
// cuts the text into lines, splits each at its first "=" and gives the right-hand side to a
// ValueReader, whose errors carry the line number. Values read are stored through WriteProperty,
// so its name rules hold for loaded bags too. The file functions only move bytes around ToText and
// FromText.
constexpr std::string_view kBlanks = " \t";

std::string_view TrimBlanks(std::string_view s) {
  const std::size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

// The value must fit in 16 bits to give the four digits the reader expects; backslash, "u", four
// digits and the terminator take 7 of the 8 bytes.
void AppendHex4(std::string& out, unsigned value) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "\\u%04X", value);
  out += buf;
}

// The continue statements in the switch go on with the for loop, so an escaped character skips the
// conversion below it.
std::string QuoteString(const String& s) {
  std::string out = "\"";
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    switch (c) {
      case u'"': out += "\\\""; continue;
      case u'\\': out += "\\\\"; continue;
      case u'\n': out += "\\n"; continue;
      case u'\r': out += "\\r"; continue;
      case u'\t': out += "\\t"; continue;
      default: break;
    }
    // A surrogate pair has to be converted in one piece, since neither half has a UTF-8 form: D83D
    // DE00 becomes the four bytes of U+1F600. A half without its partner is written as an escape
    // instead.
    const bool high = c >= 0xD800 && c <= 0xDBFF;
    const bool pairs = high && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF;
    if (pairs) {
      out += ToUtf8(s.substr(i, 2));
      ++i;
    } else if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF)) {
      AppendHex4(out, c);  // control characters and lone surrogates, exactly
    } else {
      out += ToUtf8(StringView(&s[i], 1));
    }
  }
  return out + "\"";
}

// to_chars without a precision gives the shortest text that reads back to the same T. T must stay
// the stored type: 0.1 held as a float gives "0.1", but widened to double first it would give
// 0.10000000149011612.
template <class T>
std::string Shortest(T value) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

// Works on the scaled integer, so no rounding occurs. Scaled -12500 has magnitude 12500, whole
// part 1 and remainder 2500, and gives "-1.25". The unsigned negation also covers the most
// negative value, whose magnitude doesn't fit in a signed 64-bit integer.
std::string CurrencyText(Currency c) {
  const bool negative = c.scaled < 0;
  const std::uint64_t magnitude =
      negative ? ~static_cast<std::uint64_t>(c.scaled) + 1 : static_cast<std::uint64_t>(c.scaled);
  std::string out = (negative ? "-" : "") + std::to_string(magnitude / 10000);
  if (magnitude % 10000 != 0) {
    // Adding 10000 and dropping the leading 1 keeps the zeros in front: 500 becomes "10500", then
    // "0500", then "05". The remainder isn't zero here, so the loop that strips zeros stops before
    // the text is empty.
    std::string fraction = std::to_string(magnitude % 10000 + 10000).substr(1);
    while (fraction.back() == '0') fraction.pop_back();
    out += "." + fraction;
  }
  return out;
}

std::string ValueText(const std::string& name, const Variant& v, const PropertyBag::ObjectWriter& writer) {
  switch (v.type()) {
    case VarType::vbEmpty: return "Empty";
    case VarType::vbNull: return "Null";
    case VarType::vbInteger: return "Integer " + std::to_string(*v.get<std::int16_t>());
    case VarType::vbLong: return "Long " + std::to_string(*v.get<std::int32_t>());
    case VarType::vbByte: return "Byte " + std::to_string(*v.get<std::uint8_t>());
    case VarType::vbSingle: return "Single " + Shortest(*v.get<float>());
    case VarType::vbDouble: return "Double " + Shortest(*v.get<double>());
    case VarType::vbCurrency: return "Currency " + CurrencyText(*v.get<Currency>());
    case VarType::vbBoolean: return *v.get<Bool>() ? "Boolean True" : "Boolean False";
    case VarType::vbString: return "String " + QuoteString(*v.get<String>());
    case VarType::vbObject: {
      // An empty picture shows nothing, as no picture does: it is kept as Nothing.
      const ObjectPtr& object = *v.get<ObjectPtr>();
      const auto* picture = dynamic_cast<const StdPicture*>(object.get());
      // Tested before the writer is used, so an empty picture needs no writer and gets no file.
      if (!object || (picture && picture->Type() == StdPicture::kNone)) return "Nothing";
      if (writer) return "File " + QuoteString(FromUtf8(writer(name, object)));
      break;
    }
    default: break;
  }
  // Reached by an object when no writer was given, and by the types without a case above.
  throw std::invalid_argument("property " + name + " holds a " + TypeName(v.type()) +
                              " value, which a text property bag cannot store");
}

// Reads one line's value; throws PropertyBagError on the line.
class ValueReader {
 public:
  // Keeps a view of the text and a reference to the reader, so both must outlive this object;
  // FromText uses it within a single statement.
  ValueReader(int line, std::string_view text, const PropertyBag::ObjectReader& reader)
      : line_(line), text_(text), reader_(reader) {}

  // Only the first blank separates type from value, so blanks inside a quoted string survive. Type
  // words are matched exactly, with regard to case.
  Variant Read() {
    const std::size_t space = text_.find_first_of(kBlanks);
    const std::string_view type = text_.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? std::string_view() : TrimBlanks(text_.substr(space));
    if (type == "Empty" || type == "Null" || type == "Nothing") {
      if (!rest.empty()) Fail("unexpected text after " + std::string(type));
      return type == "Empty" ? Variant() : type == "Null" ? Variant::Null() : Variant::Nothing();
    }
    if (rest.empty()) Fail(type.empty() ? "missing value" : "missing value after " + std::string(type));
    if (type == "Integer") return Variant(Integer<std::int16_t>(rest));
    if (type == "Long") return Variant(Integer<std::int32_t>(rest));
    if (type == "Byte") return Variant(Integer<std::uint8_t>(rest));
    if (type == "Single") return Variant(Float<float>(rest));
    if (type == "Double") return Variant(Float<double>(rest));
    if (type == "Currency") return Variant(CurrencyValue(rest));
    if (type == "Boolean") {
      if (rest == "True") return Variant(VbTrue);
      if (rest == "False") return Variant(VbFalse);
      Fail("a Boolean is True or False");
    }
    if (type == "String") return Variant(Quoted(rest));
    if (type == "File") return Variant(FileObject(ToUtf8(Quoted(rest))));
    Fail("unknown type '" + std::string(type) + "'");
  }

 private:
  // Being noreturn, it lets Read and FileObject end in a call to Fail without returning a value.
  [[noreturn]] void Fail(const std::string& reason) const { throw PropertyBagError(line_, reason); }

  // Only a RuntimeError from the reader becomes an error on this line; other exceptions pass
  // through unchanged.
  ObjectPtr FileObject(const std::string& reference) const {
    if (!reader_) Fail("an object in a file of its own cannot be read here");
    try {
      return reader_(reference);
    } catch (const RuntimeError& error) {
      Fail("cannot read " + reference + ": " + error.description());
    }
  }

  // Parses into a long long first, so that a number too big for T is told apart from malformed
  // text: "300" as a Byte is out of range, "3x" is malformed.
  template <class T>
  T Integer(std::string_view s) const {
    long long value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::invalid_argument || end != s.data() + s.size()) Fail("malformed integer");
    // The error code must be tested as well as the value, because from_chars leaves value at 0
    // when even a long long overflows.
    if (ec == std::errc::result_out_of_range || value < std::numeric_limits<T>::min() ||
        value > std::numeric_limits<T>::max()) {
      Fail("integer out of range");
    }
    return static_cast<T>(value);
  }

  template <class T>
  T Float(std::string_view s) const {
    T value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars accepts "inf" and "nan" without an error, so they are refused here by the finite
    // test.
    if (ec == std::errc::invalid_argument || end != s.data() + s.size() ||
        (ec == std::errc() && !std::isfinite(value))) {
      Fail("malformed number");
    }
    if (ec == std::errc::result_out_of_range) Fail("number out of range");
    return value;
  }

  // Needs at least one digit before the point and, if there is a point, one to four after it:
  // ".5", "1." and "1.00001" are malformed.
  Currency CurrencyValue(std::string_view s) const {
    const bool negative = !s.empty() && s.front() == '-';
    if (negative) s.remove_prefix(1);
    const std::size_t point = s.find('.');
    const std::string_view whole = s.substr(0, point);
    std::string fraction(point == std::string_view::npos ? std::string_view() : s.substr(point + 1));
    const auto digits = [](std::string_view d) { return d.find_first_not_of("0123456789") == std::string_view::npos; };
    if (whole.empty() || !digits(whole) || !digits(fraction) || fraction.size() > 4 ||
        (point != std::string_view::npos && fraction.empty())) {
      Fail("malformed currency");
    }
    // Padding on the right turns the decimals into ten-thousandths: "1.5" gives "5000", so w is 1,
    // f is 5000 and the scaled value 15000.
    fraction.resize(4, '0');
    std::uint64_t w = 0;
    const auto [end, ec] = std::from_chars(whole.data(), whole.data() + whole.size(), w);
    (void)end;
    const std::uint64_t limit = negative ? (1ull << 63) : (1ull << 63) - 1;
    const std::uint64_t f = std::stoull(fraction);
    // Dividing the limit instead of multiplying w keeps the test itself from overflowing.
    // 922337203685477.5807 just fits; with .5808 it fits only when negative, where the limit is
    // one higher.
    if (ec != std::errc() || w > (limit - f) / 10000) Fail("currency out of range");
    const std::uint64_t magnitude = w * 10000 + f;
    return Currency::FromScaled(negative ? static_cast<std::int64_t>(~magnitude + 1) : static_cast<std::int64_t>(magnitude));
  }

  // Copies plain text in runs and handles escapes one at a time. Runs end only at a backslash or
  // the end of the string, so no multi-byte UTF-8 character is cut in two.
  String Quoted(std::string_view s) const {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') Fail("a String is written in double quotes");
    s = s.substr(1, s.size() - 2);
    String out;
    std::size_t plain = 0;  // start of the run of plain text not yet converted
    const auto flush = [&](std::size_t upto) {
      const std::string_view run = s.substr(plain, upto - plain);
      // A run that doesn't come back byte for byte from UTF-16 is refused rather than stored
      // altered.
      if (ToUtf8(FromUtf8(run)) != run) Fail("invalid UTF-8 in string");
      out += FromUtf8(run);
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '"') Fail("unescaped quote inside string");
      if (s[i] != '\\') continue;
      // The text before the escape must go out first to keep the order.
      flush(i);
      if (i + 1 >= s.size()) Fail("string ends in an escape");
      const char e = s[++i];
      switch (e) {
        case '"': out.push_back(u'"'); break;
        case '\\': out.push_back(u'\\'); break;
        case 'n': out.push_back(u'\n'); break;
        case 'r': out.push_back(u'\r'); break;
        case 't': out.push_back(u'\t'); break;
        case 'u': {
          unsigned value = 0;
          // Here i is on the "u", so the digits are at i + 1 to i + 4 and the last of them must
          // lie inside the string.
          if (i + 4 >= s.size()) Fail("\\u takes four hexadecimal digits");
          const auto [end, ec] = std::from_chars(s.data() + i + 1, s.data() + i + 5, value, 16);
          if (ec != std::errc() || end != s.data() + i + 5) Fail("\\u takes four hexadecimal digits");
          // The code unit is stored as it is, even half a surrogate pair, which is how a lone
          // surrogate written by QuoteString comes back.
          out.push_back(static_cast<char16_t>(value));
          // Leaves i on the last digit; the next run and the loop both go on from i + 1.
          i += 4;
          break;
        }
        default: Fail(std::string("unknown escape \\") + e);
      }
      plain = i + 1;
    }
    flush(s.size());
    return out;
  }

  int line_;
  std::string_view text_;
  const PropertyBag::ObjectReader& reader_;
};

}  // namespace

// Entries keep their stored order. A value that can't be stored throws, but by then the writer may
// already have run for earlier objects.
std::string PropertyBag::ToText(const ObjectWriter& writer) const {
  std::string out;
  for (const Entry& e : entries_) out += e.name + " = " + ValueText(e.name, e.value, writer) + "\n";
  return out;
}

PropertyBag PropertyBag::FromText(std::string_view text, const ObjectReader& reader) {
  if (text.size() > kMaxFileBytes) throw PropertyBagError(0, "property bag larger than 4 MiB");
  PropertyBag bag;
  int line = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    ++line;
    // The last line may lack a line feed; pos then becomes text.size() + 1, which ends the loop.
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string_view content = TrimBlanks(raw);
    if (content.empty() || content.front() == '#') continue;
    // The first "=" is the separator because names can't contain one, while a quoted value can, as
    // in A = String "x=y".
    const std::size_t eq = content.find('=');
    if (eq == std::string_view::npos) throw PropertyBagError(line, "expected 'Name = Type value'");
    const std::string_view name = TrimBlanks(content.substr(0, eq));
    if (name.empty()) throw PropertyBagError(line, "missing property name");
    const Variant value = ValueReader(line, TrimBlanks(content.substr(eq + 1)), reader).Read();
    // Checked here because WriteProperty would not report the repeated name. The value has been
    // read by now, so a File line has already called the reader.
    if (bag.Contains(name)) throw PropertyBagError(line, "property " + std::string(name) + " given twice");
    if (bag.entries_.size() >= kMaxEntries) throw PropertyBagError(line, "more than 4096 properties");
    try {
      // No default is passed, so the value is stored whatever it is.
      bag.WriteProperty(name, value);
    } catch (const RuntimeError&) {
      throw PropertyBagError(line, "invalid property name");
    }
  }
  return bag;
}

// The text is built before the file is opened: opening truncates, so a value that ToText refuses
// leaves an existing file as it was.
void PropertyBag::SaveToFile(const std::string& path, const ObjectWriter& writer) const {
  const std::string text = ToText(writer);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes the buffer, so the test below sees a failed open, write or flush alike.
  out.close();
  if (!out) throw PropertyBagError(0, "cannot write " + path);
}

// Binary mode makes the size found by seeking equal the bytes read; FromText drops the carriage
// returns. The size is checked before the buffer is allocated, and a short read is an error.
PropertyBag PropertyBag::LoadFromFile(const std::string& path, const ObjectReader& reader) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PropertyBagError(0, "cannot open " + path);
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) throw PropertyBagError(0, "cannot read " + path);
  if (static_cast<std::uint64_t>(size) > kMaxFileBytes) throw PropertyBagError(0, "property bag larger than 4 MiB");
  in.seekg(0, std::ios::beg);
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), size);
  if (!in) throw PropertyBagError(0, "cannot read " + path);
  return FromText(text, reader);
}

}  // namespace ole
