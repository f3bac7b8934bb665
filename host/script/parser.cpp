/*
 * Turns the text of a host script into a list of commands, one per line at most. Parse splits the
 * text and hands each line to ParseLine, which skips blanks and comments, tokenizes the rest and
 * wraps the tokens in a Cursor. ParseCommand looks up the first word in kCommands, and the parser
 * found there takes its tokens from the Cursor strictly left to right. A problem is thrown as a
 * Failure and becomes a ParseError with the line number in ParseLine. Only form is checked here:
 * whether a named object exists is not asked.
 */
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string_view>

#include "host/script/script.h"
#include "host/script/shown_token.h"
#include "host/script/tokens.h"
#include "platform/ole/string.h"

namespace host::script {

namespace {

// Thrown by the Cursor and the command parsers and caught in ParseLine. ParseValue returns it
// instead, and Cursor::AnyValue throws it on.
struct Failure {
  std::string reason;
};

using ole::EqualsAsciiNoCase;

// Bounds that keep a script's numbers within what the platform holds.
constexpr std::int32_t kMaxScreenSide = 16384;
constexpr std::int32_t kMaxDragSteps = 100000;
constexpr std::int32_t kMaxKeyCode = 255;  // virtual-key codes are one byte

// A word of the script and what it means; words match without case.
template <typename T>
struct Meaning {
  // A view, not a copy, so it must point at text that outlives the table, as the string literals
  // here do.
  std::string_view text;
  T value;
};

// Searches in order and returns the first match, so TRUE finds True. An empty result means no such
// word, which differs from finding a word whose value is false.
template <typename T, std::size_t N>
std::optional<T> Lookup(std::string_view word, const Meaning<T> (&words)[N]) {
  for (const auto& [text, value] : words)
    if (EqualsAsciiNoCase(word, text)) return value;
  return std::nullopt;
}

// ASCII names such as M or _x1 pass, while an empty string or 1M fails. The casts matter because
// the cctype functions are undefined for negative char values, which bytes above 127 can be.
bool IsIdentifier(const std::string& s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// Picks the narrowest kind that holds the number: 32767 is Integer16, 32768 is Integer32 and
// 2147483648 becomes Float. Cursor::Integer relies on this to refuse numbers beyond 32 bits.
Value IntegerValue(std::int64_t v) {
  Value value;
  if (v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max()) {
    value.kind = Value::Kind::Integer16;
    value.integer = static_cast<std::int32_t>(v);
  } else if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
    value.kind = Value::Kind::Integer32;
    value.integer = static_cast<std::int32_t>(v);
  } else {
    value.kind = Value::Kind::Float;
    value.real = static_cast<double>(v);
  }
  return value;
}

// Reads a whole token as a number or returns nothing; trailing characters are not tolerated. &H
// introduces hexadecimal, anything else is decimal.
std::optional<Value> NumberValue(const std::string& s) {
  if (s.size() > 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h')) {
    std::string digits = s.substr(2);
    // Eight digits fill 32 bits. &HFFFFFFFF comes out as -1, while &HFFFF stays 65535 because its
    // 32-bit sign bit is clear.
    if (digits.size() > 8) return std::nullopt;
    std::uint32_t v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, 16);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // Eight hex digits may name a negative 32-bit value, as colours with the
    // high bit set do.
    return IntegerValue(static_cast<std::int64_t>(static_cast<std::int32_t>(v)) < 0
                            ? static_cast<std::int64_t>(static_cast<std::int32_t>(v))
                            : static_cast<std::int64_t>(v));
  }
  // On an empty string s[0] is the terminating zero, so this is well defined, and the next check
  // turns the string away.
  std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (i >= s.size()) return std::nullopt;
  bool integral = true;
  bool digitSeen = false;
  // Lets through only digits, a point, an exponent letter and a sign right after that letter. This
  // keeps out forms strtod would accept, such as inf, nan or 0x10. A sign at index 0 has already
  // been passed, so s[k - 1] exists whenever it is read.
  for (std::size_t k = i; k < s.size(); ++k) {
    char c = s[k];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digitSeen = true;
    } else if (c == '.' || c == 'e' || c == 'E' || ((c == '+' || c == '-') && (s[k - 1] == 'e' || s[k - 1] == 'E'))) {
      integral = false;
    } else {
      return std::nullopt;
    }
  }
  if (!digitSeen) return std::nullopt;
  if (integral) {
    std::int64_t v = 0;
    // from_chars takes a leading minus but not a plus, so the plus is stepped over.
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(first, s.data() + s.size(), v);
    if (ec == std::errc() && end == s.data() + s.size()) return IntegerValue(v);
  }
  // Fractions and exponents arrive here, and so do whole numbers too large for 64 bits, which
  // become Float.
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  // 1.2.3 passes the character check but strtod stops after 1.2, and 1e999 overflows to infinity;
  // both are refused.
  if (end != s.c_str() + s.size() || !std::isfinite(d)) return std::nullopt;
  Value value;
  value.kind = Value::Kind::Float;
  value.real = d;
  return value;
}

constexpr Meaning<Value::Kind> kKeywords[] = {
    {"True", Value::Kind::True},   {"False", Value::Kind::False}, {"Nothing", Value::Kind::Nothing},
    {"Empty", Value::Kind::Empty}, {"Null", Value::Kind::Null},   {"Missing", Value::Kind::Missing},
};

std::optional<Value> KeywordValue(const std::string& s) {
  const auto kind = Lookup(s, kKeywords);
  if (!kind) return std::nullopt;
  Value value;
  value.kind = *kind;
  return value;
}

// The order of the tests decides the meaning. Quoted text comes first, so "True" in quotes is a
// string, and keywords come before names, so an unquoted True cannot mean an object.
std::variant<Value, Failure> ParseValue(const Token& token) {
  Value value;
  if (token.quoted) {
    value.kind = Value::Kind::String;
    value.text = token.text;
    return value;
  }
  const std::string& s = token.text;
  if (auto keyword = KeywordValue(s)) return *keyword;
  // The first character commits the token to being a number: -abc fails as a bad number and is not
  // tried as anything else.
  if (!s.empty() && (std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-' || s[0] == '+' ||
                     s[0] == '.' || s[0] == '&')) {
    if (auto number = NumberValue(s)) return *number;
    return Failure{"not a number: " + ShownToken(s)};
  }
  if (s.size() > 1 && s[0] == '$' && IsIdentifier(s.substr(1))) {
    value.kind = Value::Kind::Variable;
    value.text = s.substr(1);
    return value;
  }
  // Splits at the first point: Z.hdc gives object Z and member hdc. In a.b.c the member would be
  // b.c, which is no identifier, so the token falls through to the failure.
  if (auto dot = s.find('.'); dot != std::string::npos) {
    std::string object = s.substr(0, dot), member = s.substr(dot + 1);
    if (IsIdentifier(object) && IsIdentifier(member)) {
      value.kind = Value::Kind::Property;
      value.text = object;
      value.member = member;
      return value;
    }
  }
  if (IsIdentifier(s)) {
    value.kind = Value::Kind::Object;
    value.text = s;
    return value;
  }
  return Failure{"not a value: " + ShownToken(s)};
}

// Walks the tokens of one line; every expectation fails with a reason.
class Cursor {
 public:
  // Keeps a reference to the line, which must outlive the Cursor, because Rest cuts from it. The
  // tokens are owned.
  Cursor(const std::string& line, int lineNumber, std::vector<Token> tokens)
      : line_(line), lineNumber_(lineNumber), tokens_(std::move(tokens)) {}

  int LineNumber() const { return lineNumber_; }
  // Past an on's event the rest of the line is the handler's command.
  bool InHandler() const { return inHandler_; }
  // There is no way back out, since a Cursor serves a single line and the handler runs to its end.
  void EnterHandler() { inHandler_ = true; }

  bool AtEnd() const { return next_ >= tokens_.size(); }
  const Token* Peek() const { return AtEnd() ? nullptr : &tokens_[next_]; }

  // Moves on even if the caller then rejects the token, as a throw ends the line anyway. The
  // reference stays valid while the Cursor lives, because tokens_ is not changed after
  // construction.
  const Token& Take(const char* what) {
    if (AtEnd()) throw Failure{std::string("missing ") + what};
    return tokens_[next_++];
  }

  // Refuses quoted tokens, so a string cannot pass for a keyword, name or number.
  std::string Word(const char* what) {
    const Token& t = Take(what);
    if (t.quoted) throw Failure{std::string("expected ") + what + ", found a string"};
    return t.text;
  }

  std::string Name(const char* what) {
    std::string w = Word(what);
    if (!IsIdentifier(w)) throw Failure{std::string("not a name for ") + what + ": " + ShownToken(w)};
    return w;
  }

  // Lib.Class, or with standard set one of the runtime's own objects.
  std::string ProgId(bool standard = false) {
    std::string w = Word("programmatic identifier");
    if (standard && (EqualsAsciiNoCase(w, "StdFont") || EqualsAsciiNoCase(w, "StdPicture"))) return w;
    // Exactly one point is allowed: Lib.Class passes, while Lib.Class.1 fails because Class.1 is
    // not an identifier.
    auto dot = w.find('.');
    if (dot == std::string::npos || !IsIdentifier(w.substr(0, dot)) || !IsIdentifier(w.substr(dot + 1)))
      throw Failure{"not a programmatic identifier: " + ShownToken(w)};
    return w;
  }

  std::string Quoted(const char* what) {
    const Token& t = Take(what);
    if (!t.quoted) throw Failure{std::string("expected ") + what + " in double quotes"};
    return t.text;
  }

  void Expect(const char* keyword) {
    std::string w = Word(keyword);
    if (!EqualsAsciiNoCase(w, keyword)) throw Failure{std::string("expected '") + keyword + "', found " + ShownToken(w)};
  }

  // Takes the token only when it matches and otherwise leaves it for the next reader, which is
  // what makes optional words possible.
  bool Accept(const char* keyword) {
    const Token* t = Peek();
    if (t && !t->quoted && EqualsAsciiNoCase(t->text, keyword)) {
      ++next_;
      return true;
    }
    return false;
  }

  // Hexadecimal is welcome, so &H1B gives 27. 1.0 is refused although it is whole, because a point
  // makes it a Float.
  std::int32_t Integer(const char* what) {
    std::string w = Word(what);
    auto v = NumberValue(w);
    if (!v || (v->kind != Value::Kind::Integer16 && v->kind != Value::Kind::Integer32))
      throw Failure{std::string("expected a whole number for ") + what + ", found " + ShownToken(w)};
    return v->integer;
  }

  // One of the words of a table; another word fails with the reason given.
  template <typename T, std::size_t N>
  T OneOf(const char* what, const Meaning<T> (&words)[N], const char* notOne) {
    std::string w = Word(what);
    // The test asks whether a word was found, not what it means; up in kKeyActions is found with
    // the value false and is returned as such.
    if (auto value = Lookup(w, words)) return *value;
    throw Failure{std::string(notOne) + ": " + ShownToken(w)};
  }

  Value AnyValue() {
    auto parsed = ParseValue(Take("value"));
    if (auto* failure = std::get_if<Failure>(&parsed)) throw *failure;
    return std::get<Value>(parsed);
  }

  // The rest of the line exactly as written, from the next token on.
  std::string Rest() {
    // Cuts from the raw line, so quotes and inner spacing survive: print a   "b" yields a   "b".
    // Moving next_ to the end lets Done succeed afterwards.
    if (AtEnd()) return {};
    std::string rest = line_.substr(tokens_[next_].start);
    next_ = tokens_.size();
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
    return rest;
  }

  // Turns leftover tokens into an error, so a misspelt or misplaced option is reported instead of
  // ignored.
  void Done() {
    if (!AtEnd()) throw Failure{"unexpected " + ShownToken(tokens_[next_].text)};
  }

 private:
  const std::string& line_;
  int lineNumber_;
  std::vector<Token> tokens_;
  std::size_t next_ = 0;
  bool inHandler_ = false;
};

constexpr Meaning<std::uint8_t> kButtonWords[] = {{"left", kLeft}, {"right", kRight}, {"middle", kMiddle}};
constexpr Meaning<std::uint8_t> kKeyWords[] = {{"shift", kShift}, {"ctrl", kCtrl}, {"alt", kAlt}};

// Unknown words give kNoButton, and KeyWord gives kNoKeys. Modifiers and OptionalButton use the
// results as truth values, which relies on both constants being zero.
std::uint8_t ButtonWord(const std::string& w) { return Lookup(w, kButtonWords).value_or(kNoButton); }
std::uint8_t KeyWord(const std::string& w) { return Lookup(w, kKeyWords).value_or(kNoKeys); }

std::uint8_t Button(Cursor& c) {
  std::string w = c.Word("button");
  std::uint8_t b = ButtonWord(w);
  if (b == kNoButton) throw Failure{"not a button: " + ShownToken(w)};
  return b;
}

// Trailing button and key words in any order: buttons allowed only where the
// command takes held buttons.
void Modifiers(Cursor& c, std::uint8_t* buttons, std::uint8_t& keys) {
  // Looks before taking, so that the message can name the offending word. Repeated words do no
  // harm, as the bits are combined with or. With buttons null, a button word is an error like any
  // other stray word.
  while (const Token* t = c.Peek()) {
    if (t->quoted) throw Failure{"unexpected string"};
    if (std::uint8_t k = KeyWord(t->text)) {
      keys |= k;
    } else if (std::uint8_t b = ButtonWord(t->text); b && buttons) {
      *buttons |= b;
    } else {
      throw Failure{"unexpected " + ShownToken(t->text)};
    }
    c.Take("modifier");
  }
}

// A button word where one may follow, else the command's default.
std::uint8_t OptionalButton(Cursor& c, std::uint8_t otherwise) {
  // Takes nothing when the default applies, so in click Z 5 5 shift the word shift is left for
  // Modifiers.
  const Token* t = c.Peek();
  return t && !t->quoted && ButtonWord(t->text) ? Button(c) : otherwise;
}

// A target name before the command's string; without it the command means
// the whole screen or the focused window.
std::optional<std::string> OptionalTarget(Cursor& c) {
  // A quoted token is the command's string and stays unread. At the end of the line the result is
  // empty too, and the caller's Quoted then reports what is missing.
  const Token* t = c.Peek();
  if (t && !t->quoted) return c.Name("target");
  return std::nullopt;
}

// Declared ahead because let and on parse a further command inside their own.
CommandBody ParseCommandBody(Cursor& c);
Command ParseCommand(Cursor& c);

// The scene: screen, locale, forms, controls and other objects.

CommandBody ParseScreen(Cursor& c) {
  // Braces evaluate their initialisers left to right, unlike the arguments of a function call, so
  // the tokens are read in the order written. Other parsers below depend on the same rule.
  Screen s{c.Integer("width"), c.Integer("height")};
  if (s.width <= 0 || s.height <= 0 || s.width > kMaxScreenSide || s.height > kMaxScreenSide)
    throw Failure{"screen size out of range"};
  return s;
}

// Read as a Word, since a name such as en-US has a hyphen that Name would refuse.
CommandBody ParseLocale(Cursor& c) { return Locale{c.Word("locale name")}; }

CommandBody ParseForm(Cursor& c) { return Form{c.Name("form"), c.Integer("width"), c.Integer("height")}; }

CommandBody ParseCreate(Cursor& c) {
  Create cr;
  cr.name = c.Name("object");
  cr.progId = c.ProgId();
  c.Expect("on");
  cr.form = c.Name("form");
  c.Expect("at");
  cr.left = c.Integer("left");
  cr.top = c.Integer("top");
  c.Expect("size");
  cr.width = c.Integer("width");
  cr.height = c.Integer("height");
  // The options have a fixed order, design and then from; the other way round, design is left over
  // and Done fails.
  cr.design = c.Accept("design");
  if (c.Accept("from")) cr.bag = c.Quoted("property bag file");
  return cr;
}

CommandBody ParseSave(Cursor& c) { return Save{c.Name("object"), c.Quoted("property bag file")}; }

CommandBody ParseObject(Cursor& c) { return ObjectCmd{c.Name("object"), c.ProgId(true)}; }

// Properties, calls and event handlers.

// set and setref on an object's property; set on a $variable, inside a
// handler, writes an event's argument back.
CommandBody ParseSet(Cursor& c, bool byReference) {
  // Read as a Word because Name would refuse the $. In set $Titulo "Unidad" the variable is Titulo
  // and what follows is its value, with no property between them.
  std::string target = c.Word("object");
  if (!target.empty() && target[0] == '$') {
    if (!IsIdentifier(target.substr(1))) throw Failure{"not a variable: " + ShownToken(target)};
    return SetParam{target.substr(1), c.AnyValue()};
  }
  if (!IsIdentifier(target)) throw Failure{"not a name for object: " + ShownToken(target)};
  Set s;
  s.object = target;
  s.property = c.Name("property");
  s.value = c.AnyValue();
  s.byReference = byReference;
  return s;
}

CommandBody ParseGet(Cursor& c) {
  Get g;
  g.object = c.Name("object");
  g.property = c.Name("property");
  return g;
}

// Takes every remaining token as an argument, possibly none, so no option can follow a call.
CommandBody ParseCall(Cursor& c) {
  Call call;
  call.object = c.Name("object");
  call.member = c.Name("member");
  while (!c.AtEnd()) call.arguments.push_back(c.AnyValue());
  return call;
}

CommandBody ParseLet(Cursor& c) {
  std::string variable = c.Name("variable");
  c.Expect("=");
  // Only a get or a call follows, so no line nests lets without end.
  const Token* next = c.Peek();
  if (!next || next->quoted || !(EqualsAsciiNoCase(next->text, "get") || EqualsAsciiNoCase(next->text, "call")))
    throw Failure{"let takes a get or a call"};
  // Uses ParseCommandBody because the enclosing ParseCommand sets the line number and checks the
  // end. The test above admits only get and call, so a body that is not a Get must be a Call and
  // std::get cannot throw.
  CommandBody body = ParseCommandBody(c);
  if (auto* g = std::get_if<Get>(&body)) {
    g->storeIn = variable;
  } else {
    std::get<Call>(body).storeIn = variable;
  }
  return body;
}

CommandBody ParseOn(Cursor& c) {
  // One level only: on M Consulta on M Consulta fails here when the inner on sees the flag its
  // outer one set.
  if (c.InHandler()) throw Failure{"an on handler cannot hold another on"};
  On on;
  on.object = c.Name("object");
  on.event = c.Name("event");
  if (c.AtEnd()) throw Failure{"missing command"};
  c.EnterHandler();
  // Held by pointer because a Command can contain an On, which could not hold a Command by value.
  // The inner ParseCommand reads to the end of the line, so the outer Done finds nothing left.
  on.command = std::make_shared<const Command>(ParseCommand(c));
  return on;
}

// The user's pointer and keys.

constexpr std::int32_t kDefaultDragSteps = 10;

constexpr Meaning<Mouse::Action> kMouseActions[] = {
    {"move", Mouse::Action::Move}, {"down", Mouse::Action::Down}, {"up", Mouse::Action::Up}};

CommandBody ParseMouse(Cursor& c) {
  Mouse m;
  m.action = c.OneOf("mouse action", kMouseActions, "not a mouse action");
  m.target = c.Name("target");
  m.x = c.Integer("x");
  m.y = c.Integer("y");
  m.buttons = kNoButton;
  m.keys = kNoKeys;
  // A move may carry any held buttons and keys in any order, or none. A press or release needs
  // exactly one button first, then keys only, as in mouse down M 10 20 left shift.
  if (m.action == Mouse::Action::Move) {
    Modifiers(c, &m.buttons, m.keys);
  } else {
    m.buttons = Button(c);
    Modifiers(c, nullptr, m.keys);
  }
  return m;
}

CommandBody ParseClick(Cursor& c) {
  Click k{c.Name("target"), c.Integer("x"), c.Integer("y"), kLeft, kNoKeys};
  // A button has to come before the keys: click M 5 5 shift right fails, because Modifiers is
  // given no place for buttons.
  k.button = OptionalButton(c, kLeft);
  Modifiers(c, nullptr, k.keys);
  return k;
}

CommandBody ParseDblClick(Cursor& c) {
  DblClick d{c.Name("target"), c.Integer("x"), c.Integer("y"), kLeft};
  // Whatever follows the position must be a single button; key words are not accepted.
  if (!c.AtEnd()) d.button = Button(c);
  return d;
}

CommandBody ParseDrag(Cursor& c) {
  // The end point is filled in after the word to. drag Z 150 100 to 200 140 right steps 5 sets
  // both options; without them the drag uses the left button and 10 steps.
  Drag d{c.Name("target"), c.Integer("x1"), c.Integer("y1"), 0, 0, kLeft, kDefaultDragSteps};
  c.Expect("to");
  d.x2 = c.Integer("x2");
  d.y2 = c.Integer("y2");
  d.button = OptionalButton(c, kLeft);
  if (c.Accept("steps")) {
    d.steps = c.Integer("steps");
    if (d.steps < 1 || d.steps > kMaxDragSteps) throw Failure{"steps out of range"};
  }
  return d;
}

CommandBody ParseHold(Cursor& c) {
  // The button is required here and is read before the word for, as in hold M 10 20 left for 500.
  Hold h{c.Name("target"), c.Integer("x"), c.Integer("y"), Button(c), 0};
  c.Expect("for");
  h.milliseconds = c.Integer("milliseconds");
  if (h.milliseconds < 0) throw Failure{"negative time"};
  return h;
}

constexpr Meaning<bool> kKeyActions[] = {{"down", true}, {"up", false}};

CommandBody ParseKey(Cursor& c) {
  Key k;
  k.down = c.OneOf("key action", kKeyActions, "not a key action");
  // A name before the code is the target; without one the code comes first.
  if (const Token* t = c.Peek(); t && !t->quoted && IsIdentifier(t->text)) k.target = c.Name("target");
  // Telling target from code works because a number cannot begin with a letter or underscore: key
  // down 27 has no target, key down M 27 has one.
  k.code = c.Integer("key code");
  if (k.code < 0 || k.code > kMaxKeyCode) throw Failure{"key code out of range"};
  k.keys = kNoKeys;
  Modifiers(c, nullptr, k.keys);
  return k;
}

CommandBody ParseType(Cursor& c) {
  Type t;
  t.target = OptionalTarget(c);
  t.text = c.Quoted("text");
  return t;
}

// Time and the answers to the next dialogs.

CommandBody ParseWait(Cursor& c) {
  Wait w{c.Integer("milliseconds")};
  if (w.milliseconds < 0) throw Failure{"negative time"};
  return w;
}

constexpr Meaning<Answer::Dialog> kDialogs[] = {
    {"save", Answer::Dialog::Save}, {"printer", Answer::Dialog::Printer}, {"msgbox", Answer::Dialog::MsgBox}};
constexpr Meaning<bool> kPrinterAnswers[] = {{"ok", true}, {"cancel", false}};
constexpr Meaning<bool> kMsgBoxAnswers[] = {{"yes", true}, {"no", false}};

CommandBody ParseAnswer(Cursor& c) {
  Answer a;
  a.dialog = c.OneOf("dialog", kDialogs, "not a dialog");
  switch (a.dialog) {
    case Answer::Dialog::Save:
      // Accept passes over quoted tokens, so answer save cancel refuses the dialog, while answer
      // save "cancel" gives a path of that name.
      a.accept = !c.Accept("cancel");
      if (a.accept) a.path = c.Quoted("path");
      break;
    case Answer::Dialog::Printer:
      a.accept = c.OneOf("answer", kPrinterAnswers, "not an answer");
      break;
    case Answer::Dialog::MsgBox:
      a.accept = c.OneOf("answer", kMsgBoxAnswers, "not an answer");
      break;
  }
  return a;
}

// What the script looks at and says.

CommandBody ParsePixel(Cursor& c) { return Pixel{c.Name("target"), c.Integer("x"), c.Integer("y")}; }

CommandBody ParseScreenshot(Cursor& c) {
  Screenshot s;
  s.target = OptionalTarget(c);
  s.path = c.Quoted("path");
  return s;
}

// Nothing is interpreted: variables and quotes in the text stay as typed. An empty print is
// allowed.
CommandBody ParsePrint(Cursor& c) { return Print{c.Rest()}; }

using CommandParser = CommandBody (*)(Cursor&);

// Every command of the script, by its first word.
constexpr Meaning<CommandParser> kCommands[] = {
    {"screen", ParseScreen},
    {"locale", ParseLocale},
    {"form", ParseForm},
    {"create", ParseCreate},
    {"save", ParseSave},
    {"object", ParseObject},
    {"set", [](Cursor& c) { return ParseSet(c, false); }},
    {"setref", [](Cursor& c) { return ParseSet(c, true); }},
    {"get", ParseGet},
    {"call", ParseCall},
    {"let", ParseLet},
    {"on", ParseOn},
    {"mouse", ParseMouse},
    {"click", ParseClick},
    {"dblclick", ParseDblClick},
    {"drag", ParseDrag},
    {"hold", ParseHold},
    {"key", ParseKey},
    {"type", ParseType},
    {"wait", ParseWait},
    {"answer", ParseAnswer},
    {"pixel", ParsePixel},
    {"screenshot", ParseScreenshot},
    {"print", ParsePrint},
};

// Leaves any unread tokens to the caller, so that let can fill in storeIn before the end of the
// line is checked.
CommandBody ParseCommandBody(Cursor& c) {
  std::string verb = c.Word("command");
  if (auto parse = Lookup(verb, kCommands)) return (*parse)(c);
  throw Failure{"unknown command: " + ShownToken(verb)};
}

Command ParseCommand(Cursor& c) {
  Command command;
  command.line = c.LineNumber();
  command.body = ParseCommandBody(c);
  c.Done();
  return command;
}

}  // namespace

// Has three outcomes: an empty optional for a blank or comment line, a command, or an error with
// its line number. No Failure escapes.
std::variant<std::optional<Command>, ParseError> ParseLine(const std::string& line, int lineNumber) {
  // A comment is a comment whatever follows, quotes included.
  const std::size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos || line[first] == '#') return std::optional<Command>{};
  // Tokenizing covers the whole line first, so an error in its tokens is reported before any error
  // in the command.
  auto tokens = Tokenize(line);
  if (auto* error = std::get_if<TokenError>(&tokens)) return ParseError{lineNumber, error->reason};
  auto& list = std::get<std::vector<Token>>(tokens);
  Cursor cursor(line, lineNumber, std::move(list));
  try {
    return std::optional<Command>{ParseCommand(cursor)};
  } catch (const Failure& failure) {
    return ParseError{lineNumber, failure.reason};
  }
}

// Stops at the first bad line and returns only that error, dropping the commands already read.
std::variant<Script, ParseError> Parse(const std::string& text) {
  Script script;
  // Editors may save UTF-8 with a byte-order mark; it is no part of the first line.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counts blank and comment lines as well, so that numbers match what an editor shows, starting
    // from 1.
    ++number;
    auto parsed = ParseLine(line, number);
    if (auto* error = std::get_if<ParseError>(&parsed)) return *error;
    if (auto& command = std::get<std::optional<Command>>(parsed)) script.push_back(std::move(*command));
  }
  return script;
}

}  // namespace host::script
