#pragma once
// The host script: one command per line, as the host-script contract gives
// it. Parsing turns text into plain command records; running them is the
// runner's business.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace host::script {

// A value as written in a script. Strings are UTF-8 here; the runner makes
// automation strings of them.
struct Value {
  enum class Kind {
    Integer16,
    Integer32,
    Float,
    String,
    True,
    False,
    Nothing,
    Empty,
    Null,
    Missing,
    Object,    // an object name given by create, object or form
    Variable,  // $name
    Property,  // OBJ.Prop, read when the command runs
  };
  Kind kind = Kind::Empty;
  std::int32_t integer = 0;
  double real = 0.0;
  std::string text;    // string literal, object or variable name, or the object of a property
  std::string member;  // the property of OBJ.Prop

  friend bool operator==(const Value&, const Value&) = default;
};

enum Buttons : std::uint8_t { kNoButton = 0, kLeft = 1, kRight = 2, kMiddle = 4 };
enum Keys : std::uint8_t { kNoKeys = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

struct Screen { std::int32_t width, height; };
struct Locale { std::string name; };
struct Form { std::string name; std::int32_t width, height; };
struct Create {
  std::string name, progId, form;
  std::int32_t left, top, width, height;
  bool design = false;              // ambient user mode false
  std::optional<std::string> bag;   // saved properties to read instead of the first-placement ones
};
struct Save { std::string object, path; };  // the control's properties to a bag file
struct ObjectCmd { std::string name, progId; };
struct Set {
  std::string object, property;
  Value value;
  bool byReference = false;  // setref
};
struct SetParam { std::string variable; Value value; };  // set $Param VALUE inside an on handler
struct Get { std::string object, property; std::optional<std::string> storeIn; };
struct Call {
  std::string object, member;
  std::vector<Value> arguments;
  std::optional<std::string> storeIn;
};
struct Command;
struct On { std::string object, event; std::shared_ptr<const Command> command; };
struct Mouse {
  enum class Action { Move, Down, Up } action;
  std::string target;
  std::int32_t x, y;
  std::uint8_t buttons;  // held (move) or the one pressed or released
  std::uint8_t keys;
};
struct Click { std::string target; std::int32_t x, y; std::uint8_t button, keys; };
struct DblClick { std::string target; std::int32_t x, y; std::uint8_t button; };
struct Drag {
  std::string target;
  std::int32_t x1, y1, x2, y2;
  std::uint8_t button;
  std::int32_t steps;
};
struct Hold { std::string target; std::int32_t x, y; std::uint8_t button; std::int32_t milliseconds; };
// Without a target, keys go to the window that has the keyboard focus.
struct Key { bool down; std::optional<std::string> target; std::int32_t code; std::uint8_t keys; };
struct Type { std::optional<std::string> target; std::string text; };
struct Wait { std::int32_t milliseconds; };
struct Answer {
  enum class Dialog { Save, Printer, MsgBox } dialog;
  bool accept;       // save: a path given; printer: ok; msgbox: yes
  std::string path;  // save only
};
struct Pixel { std::string target; std::int32_t x, y; };
struct Screenshot { std::optional<std::string> target; std::string path; };
struct Print { std::string text; };

using CommandBody = std::variant<Screen, Locale, Form, Create, Save, ObjectCmd, Set, SetParam, Get, Call, On,
                                 Mouse, Click, DblClick, Drag, Hold, Key, Type, Wait, Answer, Pixel,
                                 Screenshot, Print>;

struct Command {
  int line = 0;
  CommandBody body;
};

struct ParseError {
  int line = 0;
  std::string reason;
};

using Script = std::vector<Command>;

// Parses a whole script; the first malformed line ends parsing.
std::variant<Script, ParseError> Parse(const std::string& text);

// Parses one line (without its newline); nullopt for a blank or comment line.
std::variant<std::optional<Command>, ParseError> ParseLine(const std::string& line, int lineNumber);

}  // namespace host::script
