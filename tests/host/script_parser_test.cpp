/*
 * Feeds single lines to ParseLine and whole texts to Parse, then checks the commands, fields and
 * error messages that come back. ParseLine yields a ParseError or an optional Command, and Parse
 * yields a ParseError or a Script, so a test unwraps a variant before it looks at a command's
 * body. Accepted lines mostly go through ParseOk, which turns a refusal into a test failure;
 * refused lines go to the parser directly so that the line number and reason can be compared.
 * Calling std::get on a body also checks the kind of command, since it throws when another
 * alternative is held.
 */
#include <gtest/gtest.h>

#include "host/script/script.h"

namespace host::script {
namespace {

// Unwraps two layers: the variant of error or result, then the optional, which is empty when the
// line held no command. The checks here are non-fatal because gtest's fatal assertions need a void
// function, so after a failure the caller goes on with a default Command and its own std::get may
// throw.
Command ParseOk(const std::string& line) {
  auto parsed = ParseLine(line, 7);
  if (auto* error = std::get_if<ParseError>(&parsed)) {
    ADD_FAILURE() << line << ": " << error->reason;
    return {};
  }
  // The error alternative has returned above, so the variant must hold the optional here.
  auto& command = std::get<std::optional<Command>>(parsed);
  EXPECT_TRUE(command.has_value()) << line;
  // The expectation above records a failure but does not stop, so an empty optional must still not
  // be dereferenced.
  return command ? *command : Command{};
}

TEST(ScriptValues, LiteralsTakeTheirAutomationTypes) {
  struct Case {
    const char* text;
    Value::Kind kind;
    std::int32_t integer;
    double real;
  };
  // The smallest type that holds a decimal number is chosen: 32767 stays 16-bit, 32768 and -32769
  // need 32 bits, and 3000000000 is past 2147483647 and becomes a Float. Hexadecimal goes by value
  // too, so &H7FFF is 16-bit and &H00FF00 (65280) is 32-bit. &H80000005 keeps its bit pattern and
  // so reads as -2147483643.
  const Case cases[] = {
      {"12", Value::Kind::Integer16, 12, 0},
      {"-3", Value::Kind::Integer16, -3, 0},
      {"32767", Value::Kind::Integer16, 32767, 0},
      {"32768", Value::Kind::Integer32, 32768, 0},
      {"-32769", Value::Kind::Integer32, -32769, 0},
      {"&H00FF00", Value::Kind::Integer32, 0xFF00, 0},
      {"&H7FFF", Value::Kind::Integer16, 0x7FFF, 0},
      {"&H80000005", Value::Kind::Integer32, static_cast<std::int32_t>(0x80000005u), 0},
      {"1.5", Value::Kind::Float, 0, 1.5},
      {"-0.25", Value::Kind::Float, 0, -0.25},
      {"1E+3", Value::Kind::Float, 0, 1000.0},
      {"3000000000", Value::Kind::Float, 0, 3e9},
  };
  for (const Case& c : cases) {
    Command command = ParseOk(std::string("call M F ") + c.text);
    // at() throws if the literal was not taken as an argument. Both number fields are compared for
    // each literal, so the one that its kind does not use must stay 0.
    const Value& v = std::get<Call>(command.body).arguments.at(0);
    EXPECT_EQ(v.kind, c.kind) << c.text;
    EXPECT_EQ(v.integer, c.integer) << c.text;
    EXPECT_DOUBLE_EQ(v.real, c.real) << c.text;
  }
}

TEST(ScriptValues, WordsStringsVariablesAndProperties) {
  // Inside a quoted string a doubled quote stands for one quote, while a pair of quotes alone is
  // an empty string that still counts as an argument.
  Command command = ParseOk(R"(call M F "a ""q"" b" "" True false Nothing Empty Null Missing Z $v N.Prop)");
  const auto& args = std::get<Call>(command.body).arguments;
  // Fatal, because the checks below index up to args[10].
  ASSERT_EQ(args.size(), 11u);
  EXPECT_EQ(args[0].kind, Value::Kind::String);
  EXPECT_EQ(args[0].text, "a \"q\" b");
  EXPECT_EQ(args[1].text, "");
  const Value::Kind kinds[] = {Value::Kind::True, Value::Kind::False, Value::Kind::Nothing,
                               Value::Kind::Empty, Value::Kind::Null, Value::Kind::Missing,
                               Value::Kind::Object, Value::Kind::Variable, Value::Kind::Property};
  // The offset skips the two strings: kinds[0] pairs with args[2] and kinds[8] with args[10].
  for (std::size_t i = 0; i < std::size(kinds); ++i) EXPECT_EQ(args[i + 2].kind, kinds[i]) << i;
  // A bare word that is no keyword names an object, a variable loses its $ sign, and a property is
  // split at the dot into text and member.
  EXPECT_EQ(args[8].text, "Z");
  EXPECT_EQ(args[9].text, "v");
  EXPECT_EQ(args[10].text, "N");
  EXPECT_EQ(args[10].member, "Prop");
}

TEST(ScriptCommands, EveryCommandOfTheContractParses) {
  // Each line is parsed alone, so M, F and v need not have been created by an earlier line. Only
  // acceptance is checked here; the values of the fields are left to the next test.
  const char* lines[] = {
      "screen 800 600",
      "locale es-ES",
      "form F 800 600",
      "create M Marvessa.ImgCementerio on F at 0 0 size 400 300",
      "create M Marvessa.ImgCementerio on F at 0 0 size 400 300 design from \"m.bag\"",
      "save M \"m.bag\"",
      "object T Marvessa.TooltipCla",
      "object Fuente StdFont",
      "object Imagen StdPicture",
      "set M Escala 1.5",
      "setref M FrmMonitorExt F",
      "get M Escala",
      "call M ImagenesAsociadas True 1 8 False 0 \"Arial\" \"Nicho\"",
      "let v = get M Escala",
      "let v = call M GetIndice \"000001\"",
      "on M Consulta set $Titulo \"T\"",
      "mouse move M 10 20 left shift",
      "mouse down M 10 20 right ctrl",
      "mouse up M 10 20 right",
      "click M 20 15",
      "click M 20 15 right alt",
      "dblclick M 20 15",
      "drag M 10 10 to 50 60 left steps 4",
      "hold M 360 210 left for 1000",
      "key down M 65 shift",
      "key up M 65",
      "key down 27",
      "type M \"abc\"",
      "type \"abc\"",
      "wait 250",
      "answer save \"out/plan.bmp\"",
      "answer save cancel",
      "answer printer ok",
      "answer msgbox no",
      "pixel M 5 6",
      "screenshot \"shot.bmp\"",
      "screenshot M \"m.bmp\"",
      "print hello   world",
  };
  for (const char* line : lines) ParseOk(line);
}

TEST(ScriptCommands, FieldsLandWhereTheRunnerReadsThem) {
  // The body is taken by value because the Command that ParseOk returns dies at the end of the
  // statement; a reference into it would dangle.
  auto create = std::get<Create>(ParseOk("create M Marvessa.ImgCementerio on F at 5 6 size 400 300").body);
  EXPECT_EQ(create.name, "M");
  EXPECT_EQ(create.progId, "Marvessa.ImgCementerio");
  EXPECT_EQ(create.form, "F");
  EXPECT_EQ(create.left, 5);
  EXPECT_EQ(create.top, 6);
  EXPECT_EQ(create.width, 400);
  EXPECT_EQ(create.height, 300);

  // With neither optional tail on the line, design is false and the bag is absent rather than an
  // empty path.
  EXPECT_FALSE(create.design);
  EXPECT_EQ(create.bag, std::nullopt);
  // The tails are tried alone and together. When both appear, design comes before from; the
  // reverse order is among the malformed lines below. The quoted path may hold a space.
  const struct {
    const char* tail;
    bool design;
    std::optional<std::string> bag;
  } siting[] = {{" design", true, std::nullopt},
                {" from \"a b.bag\"", false, "a b.bag"},
                {" design from \"m.bag\"", true, "m.bag"}};
  for (const auto& c : siting) {
    auto sited = std::get<Create>(ParseOk(std::string("create M A.B on F at 0 0 size 9 9") + c.tail).body);
    EXPECT_EQ(sited.design, c.design) << c.tail;
    EXPECT_EQ(sited.bag, c.bag) << c.tail;
  }
  auto save = std::get<Save>(ParseOk("save M \"out/m.bag\"").body);
  EXPECT_EQ(save.object, "M");
  EXPECT_EQ(save.path, "out/m.bag");
  EXPECT_EQ(std::get<ObjectCmd>(ParseOk("object F StdFont").body).progId, "StdFont");

  // The target is optional. A number right after up or down is the key code, so 27 leaves the
  // target empty, while M before 65 is taken as the target.
  auto focused = std::get<Key>(ParseOk("key up 27 shift").body);
  EXPECT_EQ(focused.target, std::nullopt);
  EXPECT_EQ(focused.code, 27);
  EXPECT_EQ(focused.keys, kShift);
  EXPECT_EQ(std::get<Key>(ParseOk("key down M 65").body).target, "M");
  EXPECT_EQ(std::get<Type>(ParseOk("type \"x\"").body).target, std::nullopt);
  EXPECT_EQ(std::get<Type>(ParseOk("type M \"x\"").body).target, "M");

  // A let has no body type of its own here: it parses to the Call it wraps, with the variable's
  // name in storeIn.
  auto let = std::get<Call>(ParseOk("let v = call M GetIndice \"1\"").body);
  EXPECT_EQ(let.storeIn, "v");
  EXPECT_EQ(let.member, "GetIndice");

  // The command after the event name is parsed as a full command and held by the On, to be reached
  // through its command pointer.
  auto on = std::get<On>(ParseOk("on M Consulta set $Titulo \"T\"").body);
  EXPECT_EQ(on.event, "Consulta");
  auto param = std::get<SetParam>(on.command->body);
  EXPECT_EQ(param.variable, "Titulo");
  EXPECT_EQ(param.value.text, "T");

  // Without a button or a steps clause, a drag uses the left button and 10 steps.
  auto drag = std::get<Drag>(ParseOk("drag M 1 2 to 3 4").body);
  EXPECT_EQ(drag.steps, 10);
  EXPECT_EQ(drag.button, kLeft);

  // Button words and key words go into separate masks, and several buttons combine.
  auto move = std::get<Mouse>(ParseOk("mouse move M 1 2 left right ctrl").body);
  EXPECT_EQ(move.buttons, kLeft | kRight);
  EXPECT_EQ(move.keys, kCtrl);

  // Blanks before the text are dropped, but the rest is kept as written, with its quotes and
  // double spaces, instead of being split into tokens.
  EXPECT_EQ(std::get<Print>(ParseOk("print  a  \"b\"  c").body).text, "a  \"b\"  c");
  EXPECT_EQ(std::get<Screenshot>(ParseOk("screenshot \"s.bmp\"").body).target, std::nullopt);
}

TEST(ScriptCommands, BlankAndCommentLinesAreSkipped) {
  auto script = Parse("# a comment\n\n   \nwait 5\n  # indented comment\n# a \"b\"c\n\t# say \"hi\nwait 6\n");
  ASSERT_TRUE(std::holds_alternative<Script>(script));
  const Script& commands = std::get<Script>(script);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].line, 4);
  EXPECT_EQ(commands[1].line, 8);
}

TEST(ScriptCommands, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  // In the second text the mark stands before a comment, which is recognised only if the mark is
  // gone when the # is looked for.
  for (const char* text : {"\xEF\xBB\xBFwait 5\n", "\xEF\xBB\xBF# saved with a mark\nwait 5\n"}) {
    auto script = Parse(text);
    // The message is evaluated only when the assertion fails, when the variant does hold a
    // ParseError.
    ASSERT_TRUE(std::holds_alternative<Script>(script)) << std::get<ParseError>(script).reason;
    ASSERT_EQ(std::get<Script>(script).size(), 1u);
    EXPECT_EQ(std::get<Wait>(std::get<Script>(script)[0].body).milliseconds, 5);
  }
  // Only at the very start: elsewhere the bytes are no blank.
  EXPECT_TRUE(std::holds_alternative<ParseError>(Parse("wait 5\n\xEF\xBB\xBFwait 6\n")));
}

TEST(ScriptCommands, MalformedLinesReportTheirLineAndReason) {
  struct Case {
    const char* line;
    const char* reason;
  };
  // Each reason is only a fragment that the full message must contain. Words in quotes do not act
  // as keywords, so a let followed by "get" in quotes is refused like one followed by wait.
  const Case cases[] = {
      {"jump M", "unknown command"},
      {"call M F \"open", "unterminated string"},
      {"create M NoDot on F at 0 0 size 1 1", "programmatic identifier"},
      {"create M A.B in F at 0 0 size 1 1", "expected 'on'"},
      {"wait soon", "whole number"},
      {"wait -5", "negative"},
      {"click M 1", "missing"},
      {"click M 1 2 sideways", "unexpected"},
      {"mouse hover M 1 2", "not a mouse action"},
      {"answer msgbox maybe", "not an answer"},
      {"let v = wait 5", "let takes a get or a call"},
      {"let v = let w = get M Escala", "let takes a get or a call"},
      {"let v = \"get\" M Escala", "let takes a get or a call"},
      {"on M E on M E wait 1", "cannot hold another on"},
      {"set M", "missing"},
      {"call M F 12abc", "not a number"},
      {"get M Escala extra", "unexpected"},
      {"screen 0 10", "out of range"},
      {"create M A.B on F at 0 0 size 1 1 from m.bag", "in double quotes"},
      {"create M A.B on F at 0 0 size 1 1 from \"m.bag\" design", "unexpected"},
      {"save M", "missing"},
      {"object F StdFonts", "programmatic identifier"},
      {"create M StdFont on F at 0 0 size 1 1", "programmatic identifier"},
      {"key down", "missing"},
      {"key down M 256", "key code out of range"},
      {"key sideways 65", "not a key action"},
      {"drag M 1 2 to 3 4 steps 0", "steps out of range"},
      {"hold M 1 2 left for -1", "negative time"},
      {"hold M 1 2 for 5", "not a button"},
      {"dblclick M 1 2 shift", "not a button"},
      {"answer door ok", "not a dialog"},
      {"answer printer yes", "not an answer"},
      {"set $1x 5", "not a variable"},
      {"type M x", "expected text in double quotes"},
      {"screenshot M x", "expected path in double quotes"},
  };
  for (const Case& c : cases) {
    auto parsed = Parse(std::string("wait 1\n") + c.line + "\n");
    ASSERT_TRUE(std::holds_alternative<ParseError>(parsed)) << c.line;
    const ParseError& error = std::get<ParseError>(parsed);
    EXPECT_EQ(error.line, 2) << c.line;
    EXPECT_NE(error.reason.find(c.reason), std::string::npos) << c.line << " -> " << error.reason;
  }
}

TEST(ScriptCommands, LetsNestedWithoutEndAreRefusedWithoutRecursion) {
  // The second let, right after the first equals sign, is already an error. A parser that went one
  // call deeper for each let could exhaust the stack on 200000 of them before it could report
  // anything.
  std::string line = "on M E";
  for (int i = 0; i < 200000; ++i) line += " let a =";
  line += " get M X";
  auto parsed = Parse("wait 1\n" + line + "\n");
  ASSERT_TRUE(std::holds_alternative<ParseError>(parsed));
  EXPECT_EQ(std::get<ParseError>(parsed).line, 2);
  EXPECT_EQ(std::get<ParseError>(parsed).reason, "let takes a get or a call");
}

// What a message quotes of the offending token is cut to 60 characters
// followed by the token's length, and its control characters show.
TEST(ScriptCommands, MessagesQuoteAtMostTheStartOfTheToken) {
  // The strings are owned because the cases are built by concatenation; pointers into those
  // temporaries would dangle.
  struct Case {
    std::string line, reason;
  };
  // In UTF-8 this letter takes two bytes, so a cut made by bytes would give another result than
  // one made by characters.
  std::string e70;
  for (int i = 0; i < 70; ++i) e70 += "\u00e9";
  // A token of exactly 60 characters is quoted whole, and one of 61 is cut. In the last case the
  // quote keeps the digit and 59 accented letters, 60 characters in 119 bytes, and the length
  // reads 71 rather than 141. Control characters show as their decimal codes in braces.
  const Case cases[] = {
      {"jump" + std::string(1000000, 'x'), "unknown command: jump" + std::string(56, 'x') + "... (1000004 characters)"},
      {"wait " + std::string(60, '7') + "x", "expected a whole number for milliseconds, found " + std::string(60, '7') +
                                                 "... (61 characters)"},
      {"jump" + std::string(56, 'x'), "unknown command: jump" + std::string(56, 'x')},
      {"jump\x01\x1b[2J\x7f", "unknown command: jump{1}{27}[2J{127}"},
      {"call M F 1" + e70, "not a number: 1" + e70.substr(0, 2 * 59) + "... (71 characters)"},
  };
  for (const Case& c : cases) {
    auto parsed = ParseLine(c.line, 3);
    ASSERT_TRUE(std::holds_alternative<ParseError>(parsed)) << c.reason;
    EXPECT_EQ(std::get<ParseError>(parsed).reason, c.reason);
  }
}

}  // namespace
}  // namespace host::script
