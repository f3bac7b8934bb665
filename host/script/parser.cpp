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

namespace host::script {

namespace {

struct Failure {
  std::string reason;
};

bool EqualsNoCase(const std::string& a, const char* b) {
  std::size_t n = 0;
  for (; b[n] != '\0'; ++n) {
    if (n >= a.size() || std::tolower(static_cast<unsigned char>(a[n])) !=
                             std::tolower(static_cast<unsigned char>(b[n])))
      return false;
  }
  return n == a.size();
}

bool IsIdentifier(const std::string& s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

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

std::optional<Value> NumberValue(const std::string& s) {
  if (s.size() > 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h')) {
    std::string digits = s.substr(2);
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
  std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (i >= s.size()) return std::nullopt;
  bool integral = true;
  bool digitSeen = false;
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
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(first, s.data() + s.size(), v);
    if (ec == std::errc() && end == s.data() + s.size()) return IntegerValue(v);
  }
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(d)) return std::nullopt;
  Value value;
  value.kind = Value::Kind::Float;
  value.real = d;
  return value;
}

std::optional<Value> KeywordValue(const std::string& s) {
  static const std::pair<const char*, Value::Kind> kKeywords[] = {
      {"True", Value::Kind::True},       {"False", Value::Kind::False}, {"Nothing", Value::Kind::Nothing},
      {"Empty", Value::Kind::Empty},     {"Null", Value::Kind::Null},   {"Missing", Value::Kind::Missing},
  };
  for (const auto& [word, kind] : kKeywords) {
    if (EqualsNoCase(s, word)) {
      Value value;
      value.kind = kind;
      return value;
    }
  }
  return std::nullopt;
}

std::variant<Value, Failure> ParseValue(const Token& token) {
  Value value;
  if (token.quoted) {
    value.kind = Value::Kind::String;
    value.text = token.text;
    return value;
  }
  const std::string& s = token.text;
  if (auto keyword = KeywordValue(s)) return *keyword;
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
  Cursor(const std::string& line, std::vector<Token> tokens) : line_(line), tokens_(std::move(tokens)) {}

  bool AtEnd() const { return next_ >= tokens_.size(); }
  const Token* Peek() const { return AtEnd() ? nullptr : &tokens_[next_]; }

  const Token& Take(const char* what) {
    if (AtEnd()) throw Failure{std::string("missing ") + what};
    return tokens_[next_++];
  }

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
    if (standard && (EqualsNoCase(w, "StdFont") || EqualsNoCase(w, "StdPicture"))) return w;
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
    if (!EqualsNoCase(w, keyword)) throw Failure{std::string("expected '") + keyword + "', found " + ShownToken(w)};
  }

  bool Accept(const char* keyword) {
    const Token* t = Peek();
    if (t && !t->quoted && EqualsNoCase(t->text, keyword)) {
      ++next_;
      return true;
    }
    return false;
  }

  std::int32_t Integer(const char* what) {
    std::string w = Word(what);
    auto v = NumberValue(w);
    if (!v || (v->kind != Value::Kind::Integer16 && v->kind != Value::Kind::Integer32))
      throw Failure{std::string("expected a whole number for ") + what + ", found " + ShownToken(w)};
    return v->integer;
  }

  Value AnyValue() {
    auto parsed = ParseValue(Take("value"));
    if (auto* failure = std::get_if<Failure>(&parsed)) throw *failure;
    return std::get<Value>(parsed);
  }

  // The rest of the line exactly as written, from the next token on.
  std::string Rest() {
    if (AtEnd()) return {};
    std::string rest = line_.substr(tokens_[next_].start);
    next_ = tokens_.size();
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
    return rest;
  }

  void Done() {
    if (!AtEnd()) throw Failure{"unexpected " + ShownToken(tokens_[next_].text)};
  }

 private:
  const std::string& line_;
  std::vector<Token> tokens_;
  std::size_t next_ = 0;
};

std::uint8_t ButtonWord(const std::string& w) {
  if (EqualsNoCase(w, "left")) return kLeft;
  if (EqualsNoCase(w, "right")) return kRight;
  if (EqualsNoCase(w, "middle")) return kMiddle;
  return kNoButton;
}

std::uint8_t KeyWord(const std::string& w) {
  if (EqualsNoCase(w, "shift")) return kShift;
  if (EqualsNoCase(w, "ctrl")) return kCtrl;
  if (EqualsNoCase(w, "alt")) return kAlt;
  return kNoKeys;
}

std::uint8_t Button(Cursor& c) {
  std::string w = c.Word("button");
  std::uint8_t b = ButtonWord(w);
  if (b == kNoButton) throw Failure{"not a button: " + ShownToken(w)};
  return b;
}

// Trailing button and key words in any order: buttons allowed only where the
// command takes held buttons.
void Modifiers(Cursor& c, std::uint8_t* buttons, std::uint8_t& keys) {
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

Command ParseCommand(Cursor& c, int lineNumber, bool nested);

CommandBody ParseBody(Cursor& c, int lineNumber, bool nested) {
  std::string verb = c.Word("command");
  if (EqualsNoCase(verb, "screen")) {
    Screen s{c.Integer("width"), c.Integer("height")};
    if (s.width <= 0 || s.height <= 0 || s.width > 16384 || s.height > 16384)
      throw Failure{"screen size out of range"};
    return s;
  }
  if (EqualsNoCase(verb, "locale")) return Locale{c.Word("locale name")};
  if (EqualsNoCase(verb, "form")) {
    Form f;
    f.name = c.Name("form");
    f.width = c.Integer("width");
    f.height = c.Integer("height");
    return f;
  }
  if (EqualsNoCase(verb, "create")) {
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
    cr.design = c.Accept("design");
    if (c.Accept("from")) cr.bag = c.Quoted("property bag file");
    return cr;
  }
  if (EqualsNoCase(verb, "save")) {
    Save sv;
    sv.object = c.Name("object");
    sv.path = c.Quoted("property bag file");
    return sv;
  }
  if (EqualsNoCase(verb, "object")) {
    ObjectCmd o;
    o.name = c.Name("object");
    o.progId = c.ProgId(true);
    return o;
  }
  if (EqualsNoCase(verb, "set") || EqualsNoCase(verb, "setref")) {
    std::string target = c.Word("object");
    if (!target.empty() && target[0] == '$') {
      if (!IsIdentifier(target.substr(1))) throw Failure{"not a variable: " + ShownToken(target)};
      SetParam p{target.substr(1), c.AnyValue()};
      return p;
    }
    if (!IsIdentifier(target)) throw Failure{"not a name for object: " + ShownToken(target)};
    Set s;
    s.object = target;
    s.property = c.Name("property");
    s.value = c.AnyValue();
    s.byReference = EqualsNoCase(verb, "setref");
    return s;
  }
  if (EqualsNoCase(verb, "get")) {
    Get g;
    g.object = c.Name("object");
    g.property = c.Name("property");
    return g;
  }
  if (EqualsNoCase(verb, "call")) {
    Call call;
    call.object = c.Name("object");
    call.member = c.Name("member");
    while (!c.AtEnd()) call.arguments.push_back(c.AnyValue());
    return call;
  }
  if (EqualsNoCase(verb, "let")) {
    std::string variable = c.Name("variable");
    c.Expect("=");
    // Only a get or a call follows, so no line nests lets without end.
    const Token* next = c.Peek();
    if (!next || next->quoted || !(EqualsNoCase(next->text, "get") || EqualsNoCase(next->text, "call")))
      throw Failure{"let takes a get or a call"};
    CommandBody body = ParseBody(c, lineNumber, nested);
    if (auto* g = std::get_if<Get>(&body)) {
      g->storeIn = variable;
    } else if (auto* call = std::get_if<Call>(&body)) {
      call->storeIn = variable;
    } else {
      throw Failure{"let takes a get or a call"};
    }
    return body;
  }
  if (EqualsNoCase(verb, "on")) {
    if (nested) throw Failure{"an on handler cannot hold another on"};
    On on;
    on.object = c.Name("object");
    on.event = c.Name("event");
    if (c.AtEnd()) throw Failure{"missing command"};
    on.command = std::make_shared<const Command>(ParseCommand(c, lineNumber, true));
    return on;
  }
  if (EqualsNoCase(verb, "mouse")) {
    Mouse m;
    std::string action = c.Word("mouse action");
    if (EqualsNoCase(action, "move")) {
      m.action = Mouse::Action::Move;
    } else if (EqualsNoCase(action, "down")) {
      m.action = Mouse::Action::Down;
    } else if (EqualsNoCase(action, "up")) {
      m.action = Mouse::Action::Up;
    } else {
      throw Failure{"not a mouse action: " + ShownToken(action)};
    }
    m.target = c.Name("target");
    m.x = c.Integer("x");
    m.y = c.Integer("y");
    m.buttons = kNoButton;
    m.keys = kNoKeys;
    if (m.action == Mouse::Action::Move) {
      Modifiers(c, &m.buttons, m.keys);
    } else {
      m.buttons = Button(c);
      Modifiers(c, nullptr, m.keys);
    }
    return m;
  }
  if (EqualsNoCase(verb, "click")) {
    Click k{c.Name("target"), 0, 0, kLeft, kNoKeys};
    k.x = c.Integer("x");
    k.y = c.Integer("y");
    if (const Token* t = c.Peek(); t && !t->quoted && ButtonWord(t->text)) k.button = Button(c);
    Modifiers(c, nullptr, k.keys);
    return k;
  }
  if (EqualsNoCase(verb, "dblclick")) {
    DblClick d{c.Name("target"), 0, 0, kLeft};
    d.x = c.Integer("x");
    d.y = c.Integer("y");
    if (!c.AtEnd()) d.button = Button(c);
    return d;
  }
  if (EqualsNoCase(verb, "drag")) {
    Drag d{c.Name("target"), 0, 0, 0, 0, kLeft, 10};
    d.x1 = c.Integer("x1");
    d.y1 = c.Integer("y1");
    c.Expect("to");
    d.x2 = c.Integer("x2");
    d.y2 = c.Integer("y2");
    if (const Token* t = c.Peek(); t && !t->quoted && ButtonWord(t->text)) d.button = Button(c);
    if (c.Accept("steps")) {
      d.steps = c.Integer("steps");
      if (d.steps < 1 || d.steps > 100000) throw Failure{"steps out of range"};
    }
    return d;
  }
  if (EqualsNoCase(verb, "hold")) {
    Hold h{c.Name("target"), 0, 0, kLeft, 0};
    h.x = c.Integer("x");
    h.y = c.Integer("y");
    h.button = Button(c);
    c.Expect("for");
    h.milliseconds = c.Integer("milliseconds");
    if (h.milliseconds < 0) throw Failure{"negative time"};
    return h;
  }
  if (EqualsNoCase(verb, "key")) {
    Key k;
    std::string action = c.Word("key action");
    if (EqualsNoCase(action, "down")) {
      k.down = true;
    } else if (EqualsNoCase(action, "up")) {
      k.down = false;
    } else {
      throw Failure{"not a key action: " + ShownToken(action)};
    }
    if (const Token* t = c.Peek(); t && !t->quoted && IsIdentifier(t->text)) k.target = c.Name("target");
    k.code = c.Integer("key code");
    if (k.code < 0 || k.code > 255) throw Failure{"key code out of range"};
    k.keys = kNoKeys;
    Modifiers(c, nullptr, k.keys);
    return k;
  }
  if (EqualsNoCase(verb, "type")) {
    Type t;
    if (const Token* next = c.Peek(); next && !next->quoted) t.target = c.Name("target");
    t.text = c.Quoted("text");
    return t;
  }
  if (EqualsNoCase(verb, "wait")) {
    Wait w{c.Integer("milliseconds")};
    if (w.milliseconds < 0) throw Failure{"negative time"};
    return w;
  }
  if (EqualsNoCase(verb, "answer")) {
    Answer a;
    std::string dialog = c.Word("dialog");
    if (EqualsNoCase(dialog, "save")) {
      a.dialog = Answer::Dialog::Save;
      if (c.Accept("cancel")) {
        a.accept = false;
      } else {
        a.accept = true;
        a.path = c.Quoted("path");
      }
    } else if (EqualsNoCase(dialog, "printer") || EqualsNoCase(dialog, "msgbox")) {
      const bool printer = EqualsNoCase(dialog, "printer");
      a.dialog = printer ? Answer::Dialog::Printer : Answer::Dialog::MsgBox;
      std::string answer = c.Word("answer");
      if (EqualsNoCase(answer, printer ? "ok" : "yes")) {
        a.accept = true;
      } else if (EqualsNoCase(answer, printer ? "cancel" : "no")) {
        a.accept = false;
      } else {
        throw Failure{"not an answer: " + ShownToken(answer)};
      }
    } else {
      throw Failure{"not a dialog: " + ShownToken(dialog)};
    }
    return a;
  }
  if (EqualsNoCase(verb, "pixel")) {
    Pixel p{c.Name("target"), 0, 0};
    p.x = c.Integer("x");
    p.y = c.Integer("y");
    return p;
  }
  if (EqualsNoCase(verb, "screenshot")) {
    Screenshot s;
    if (const Token* t = c.Peek(); t && !t->quoted) s.target = c.Name("target");
    s.path = c.Quoted("path");
    return s;
  }
  if (EqualsNoCase(verb, "print")) return Print{c.Rest()};
  throw Failure{"unknown command: " + ShownToken(verb)};
}

Command ParseCommand(Cursor& c, int lineNumber, bool nested) {
  Command command;
  command.line = lineNumber;
  command.body = ParseBody(c, lineNumber, nested);
  c.Done();
  return command;
}

}  // namespace

std::variant<std::optional<Command>, ParseError> ParseLine(const std::string& line, int lineNumber) {
  // A comment is a comment whatever follows, quotes included.
  const std::size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos || line[first] == '#') return std::optional<Command>{};
  auto tokens = Tokenize(line);
  if (auto* error = std::get_if<TokenError>(&tokens)) return ParseError{lineNumber, error->reason};
  auto& list = std::get<std::vector<Token>>(tokens);
  Cursor cursor(line, std::move(list));
  try {
    return std::optional<Command>{ParseCommand(cursor, lineNumber, false)};
  } catch (const Failure& failure) {
    return ParseError{lineNumber, failure.reason};
  }
}

std::variant<Script, ParseError> Parse(const std::string& text) {
  Script script;
  // Editors may save UTF-8 with a byte-order mark; it is no part of the first line.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    auto parsed = ParseLine(line, number);
    if (auto* error = std::get_if<ParseError>(&parsed)) return *error;
    if (auto& command = std::get<std::optional<Command>>(parsed)) script.push_back(std::move(*command));
  }
  return script;
}

}  // namespace host::script
