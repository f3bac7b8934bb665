// Host scripts run through the runner against the probe control: every
// line printed is compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/registration.h"
#include "platform/forms/printer.h"
#include "run_script.h"

namespace {

using host::runner::Status;
using Lines = std::vector<std::string>;

// Coordinates in the pointer commands are relative to the control, not the form: P sits at 10 20,
// yet a click at 5 6 is reported as 5 6. Neither command prints a line.
const std::string kSetUp =
    "form F 200 100\n"
    "create P Test.Probe on F at 10 20 size 60 40\n";

// Test bodies call this as ::Run, because there the plain name would find the member Run of
// testing::Test first.
probe::ScriptRun Run(const std::string& body) { return probe::RunScript(kSetUp + body); }

// Runs the script twice: the same script prints the same lines every time.
void ExpectLines(const std::string& body, const Lines& expected) {
  // The second round catches state left behind by the first. A clock that kept running, for
  // example, would break the tests that expect an exact P.Clock.
  for (int round = 0; round < 2; ++round) {
    const probe::ScriptRun run = Run(body);
    EXPECT_EQ(run.status, Status::Ok) << run.errors;
    EXPECT_EQ(run.lines, expected) << "run " << round + 1 << " of\n" << body;
  }
}

// Echo returns its argument untouched, so each case checks both how the script reads a value and
// how it is printed. &HFF is read as a number and comes back as 255; a doubled quote stands for
// one quote and is doubled again on output.
TEST(RunnerValues, PrintAsTheNeutralAutomationTextDoes) {
  const struct {
    const char* argument;
    const char* printed;
  } cases[] = {
      {"12", "12"},
      {"-70000", "-70000"},
      {"&HFF", "255"},
      {"1.5", "1.5"},
      {"-0.25", "-0.25"},
      {"1E+20", "1E+20"},
      {"109.52380952381", "109.52380952381"},
      {"\"a\"\"b\"", "\"a\"\"b\""},
      {"\"año\"", "\"año\""},
      {"True", "True"},
      {"False", "False"},
      {"Nothing", "Nothing"},
      {"Empty", "Empty"},
      {"Null", "Null"},
      {"P", "<object P>"},
      {"F", "<object F>"},
  };
  for (const auto& c : cases) {
    ExpectLines(std::string("call P Echo ") + c.argument + "\n", {std::string("P.Echo = ") + c.printed});
  }
}

TEST(RunnerValues, OutputStaysNeutralUnderAnotherLocale) {
  // Spanish writes 1.5 with a decimal comma, so a printer that followed the locale would change
  // these lines.
  ExpectLines("locale es-ES\ncall P Echo 1.5\ncall P Echo True\n", {"P.Echo = 1.5", "P.Echo = True"});
}

TEST(RunnerCalls, ResultsPropertiesAndFailures) {
  // A set that succeeds prints nothing, while a failure prints the member, the error number and
  // its text, and the script goes on. When an argument can't be read, as with P.Nope, the line
  // names that argument and Echo is not called. Accumulate fails with 449 because Total, unlike
  // Step, has no default.
  ExpectLines(
      "get P Level\n"
      "set P Level 3\n"
      "get P Level\n"
      "call P Level\n"
      "call P Echo P.Level\n"
      "set P Level -1\n"
      "call P Fail 9\n"
      "call P StopTimer\n"
      "get P Nope\n"
      "call P Echo P.Nope\n"
      "call P Accumulate\n",
      {
          "P.Level = 0",
          "P.Level = 3",
          "P.Level = 3",
          "P.Echo = 3",
          "P.Level error 380 Invalid property value",
          "P.Fail error 9 Subscript out of range",
          "P.StopTimer ok",
          "P.Nope error 438 Object doesn't support this property or method",
          "P.Nope error 438 Object doesn't support this property or method",
          "P.Accumulate error 449 Argument not optional",
      });
}

TEST(RunnerCalls, ByReferenceVariablesEventsAndWriteBack) {
  // The first call makes $t 5 + 2 = 7. The second leaves out Step, so the event carries 7 + 1 = 8;
  // the handlers then run in the order they were added, and the second writes 100 back through
  // $Value into $t. The event and its handlers print before the call's own result. A let stores
  // the result and still prints it.
  ExpectLines(
      "set $t 5\n"
      "call P Accumulate $t 2\n"
      "call P Echo $t\n"
      "on P Changed call P Echo $Reason\n"
      "on P Changed set $Value 100\n"
      "let ok = call P Accumulate $t\n"
      "call P Echo $t\n"
      "call P Echo $ok\n"
      "let level = get P Level\n"
      "call P Echo $level\n",
      {
          "event P Changed 7 \"add\"",
          "P.Accumulate = True",
          "P.Echo = 7",
          "event P Changed 8 \"add\"",
          "P.Echo = \"add\"",
          "P.Accumulate = True",
          "P.Echo = 100",
          "P.Echo = True",
          "P.Level = 0",
          "P.Echo = 0",
      });
}

TEST(RunnerPointer, ClickDoubleClickAndTheirOrder) {
  // Only the first command moves the pointer, since it already stands on 5 6 for the others. In a
  // double click the second press arrives as DblClick instead of MouseDown, and its release gives
  // a MouseUp without another Click.
  ExpectLines(
      "click P 5 6\n"
      "click P 5 6\n"
      "dblclick P 5 6\n",
      {
          "event P MouseMove 0 0 5 6",
          "event P MouseDown 1 0 5 6",
          "event P MouseUp 1 0 5 6",
          "event P Click",
          "event P MouseDown 1 0 5 6",
          "event P MouseUp 1 0 5 6",
          "event P Click",
          "event P MouseDown 1 0 5 6",
          "event P MouseUp 1 0 5 6",
          "event P Click",
          "event P DblClick",
          "event P MouseUp 1 0 5 6",
      });
}

TEST(RunnerPointer, DragMovesInRoundedStepsWithTheButtonHeld) {
  // Each step is rounded from the exact position, not added to the last rounded one. For x that
  // gives 3.33, 6.67 and 10, so 3, 7 and 10; for y it gives 1.67, 3.33 and 5, so 2, 3 and 5.
  ExpectLines("drag P 0 0 to 10 5 steps 3\n",
              {
                  "event P MouseMove 0 0 0 0",
                  "event P MouseDown 1 0 0 0",
                  "event P MouseMove 1 0 3 2",
                  "event P MouseMove 1 0 7 3",
                  "event P MouseMove 1 0 10 5",
                  "event P MouseUp 1 0 10 5",
                  "event P Click",
              });
}

TEST(RunnerPointer, DragAcrossTheWhole32BitRangeStaysOffTheScreen) {
  // The distance is 4294967295, more than a signed 32-bit number holds, so the steps must be
  // worked out in a wider type. The points are -2147483648, -715827883, 715827882 and 2147483647
  // on both axes; none lies on P, so no event is expected.
  ExpectLines("drag P -2147483648 -2147483648 to 2147483647 2147483647 steps 3\n", {});
}

TEST(RunnerPointer, ModifiersAndOtherButtons) {
  // The move to the point is made with the keys of the command held.
  ExpectLines("mouse down P 1 1 right shift ctrl\nmouse up P 1 1 right\nmouse move P 2 2 left alt\n",
              {
                  "event P MouseMove 0 3 1 1",
                  "event P MouseDown 2 3 1 1",
                  "event P MouseUp 2 0 1 1",
                  "event P Click",
                  "event P MouseMove 1 4 2 2",
              });
}

// 1000 quiet yields of 1 ms, then the one that delivers the release.
TEST(RunnerTime, HoldRunsTheYieldingLoopForItsTime) {
  const std::string body =
      "set P RepeatWhileHeld True\n"
      "hold P 5 5 left for 1000\n"
      "get P Clock\n";
  // Repeated comes after MouseUp and Click because the MouseDown handler is still looping while
  // those are delivered.
  const Lines expected = {
      "event P MouseMove 0 0 5 5",
      "event P MouseDown 1 0 5 5",
      "event P MouseUp 1 0 5 5",
      "event P Click",
      "event P Repeated 1001",
      "P.Clock = 1000",
  };
  ExpectLines(body, expected);
}

TEST(RunnerTime, WaitDeliversTimersInOrder) {
  // With an interval of 100, ticks fall at 100 and 200 within the first 250 ms. The wait of 50
  // reaches 300 and the third tick, whose event prints before its error. That error does not end
  // the run. After StopTimer the 500 ms pass without ticks, and the clock reads 250 + 50 + 500 =
  // 800.
  ExpectLines(
      "call P StartTimer 100\n"
      "wait 250\n"
      "get P Clock\n"
      "set P FailOnTick True\n"
      "wait 50\n"
      "call P StopTimer\n"
      "wait 500\n"
      "get P Clock\n",
      {
          "P.StartTimer ok",
          "event P Tick 1",
          "event P Tick 2",
          "P.Clock = 250",
          "event P Tick 3",
          "unhandled P 6 Overflow",
          "P.StopTimer ok",
          "P.Clock = 800",
      });
}

TEST(RunnerNesting, CommandsRunInsideAModalLoop) {
  // ShowModal is still waiting when the next commands run, so its own line comes after those of
  // CloseModal and Closed.
  ExpectLines(
      "call P ShowModal\n"
      "print inside\n"
      "call P CloseModal\n"
      "print after\n",
      {"inside", "P.CloseModal ok", "event P Closed", "P.ShowModal ok", "after"});
}

TEST(RunnerNesting, TheEndOfTheScriptEndsAModalLoop) {
  // No command closes the form here. The runner ends the loop itself, so the waiting call returns
  // and is reported, but no Closed event is printed.
  ExpectLines("call P ShowModal\nprint last\n", {"last", "P.ShowModal ok"});
}

TEST(RunnerCalls, ObjectsThatAreNoControls) {
  // The handler takes $N from the argument name in the event's declaration. It runs inside Next,
  // so its Echo prints before the second result of Next.
  ExpectLines(
      "object C Test.Counter\n"
      "call C Next\n"
      "call P Echo C\n"
      "on C Counted call P Echo $N\n"
      "call C Next\n",
      {
          "event C Counted 1",
          "C.Next = 1",
          "P.Echo = <object C>",
          "event C Counted 2",
          "P.Echo = 2",
          "C.Next = 2",
      });
}

TEST(RunnerNesting, TheEndOfTheScriptLetsGoOfAHeldButton) {
  // The script never releases the button, and the loop in MouseDown ends only on a release. The
  // runner therefore delivers one at the end; no Repeated line is expected after it.
  ExpectLines("set P RepeatWhileHeld True\nmouse down P 5 5 left\n",
              {
                  "event P MouseMove 0 0 5 5",
                  "event P MouseDown 1 0 5 5",
                  "event P MouseUp 1 0 5 5",
                  "event P Click",
              });
}

TEST(RunnerDialogs, AnsweredFromTheQueueInOrder) {
  // Answers are queued before the calls that use them and taken in order for each kind of dialog.
  // Yes is 6 and No is 7. Both dialogs raise an error on cancel: SaveAs lets it through as 32755,
  // while ChoosePrinter turns it into False.
  ExpectLines(
      "answer msgbox yes\n"
      "answer msgbox no\n"
      "call P Ask \"Sure?\"\n"
      "call P Ask \"Really?\"\n"
      "answer save \"/tmp/plan.bmp\"\n"
      "answer save cancel\n"
      "call P SaveAs \"Guardar\"\n"
      "call P SaveAs \"Guardar\"\n"
      "answer printer cancel\n"
      "call P ChoosePrinter\n"
      "answer printer ok\n"
      "call P ChoosePrinter\n",
      {
          "msgbox \"Sure?\" \"Probe\"",
          "P.Ask = 6",
          "msgbox \"Really?\" \"Probe\"",
          "P.Ask = 7",
          "dialog save \"Guardar\"",
          "P.SaveAs = \"/tmp/plan.bmp\"",
          "dialog save \"Guardar\"",
          "P.SaveAs error 32755 Cancel was selected.",
          "dialog printer",
          "P.ChoosePrinter = False",
          "dialog printer",
          "P.ChoosePrinter = True",
      });
}

TEST(RunnerDialogs, APrintedDocumentSaysWhereItsFileWent) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "runner-printed";
  // The folder name is the same for every run, so files from an earlier one are removed first.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  forms::SetPrinterOutputFolder(folder);
  const probe::ScriptRun run = ::Run("call P PrintPage\ncall P PrintPage\n");
  // The file's line comes before the call's ok, because the document is finished while PrintPage
  // is still running.
  EXPECT_EQ(run.lines, (Lines{"printed \"" + (folder / "printed-1.pdf").string() + "\"", "P.PrintPage ok",
                              "printed \"" + (folder / "printed-2.pdf").string() + "\"", "P.PrintPage ok"}));
  EXPECT_TRUE(std::filesystem::exists(folder / "printed-2.pdf"));
  // The output folder outlasts the script run, so it is reset before the folder is deleted; later
  // tests would otherwise still be pointed at it.
  forms::SetPrinterOutputFolder({});
  std::filesystem::remove_all(folder);
}

TEST(RunnerErrors, AnErrorInsideTheControlIsReportedAsUnhandled) {
  // The error arises in an event, where no script command is waiting for it, so it is printed as
  // unhandled with its number instead of as a failed call. The run still ends as Ok.
  ExpectLines("set P FailOnClick True\nclick P 5 5\n",
              {
                  "event P MouseMove 0 0 5 5",
                  "event P MouseDown 1 0 5 5",
                  "event P MouseUp 1 0 5 5",
                  "unhandled P 5 Invalid procedure call or argument",
              });
}

TEST(RunnerScreen, PixelsAndKeys) {
  // A colour is printed with blue in the high byte and red in the low one, so RGB(10, 20, 30)
  // reads 1E 14 0A. Typed text keeps its case: a is 97 and B is 66.
  ExpectLines(
      "pixel P 1 1\n"
      "type P \"aB\"\n",
      {
          "P.pixel(1,1) = &H001E140A",
          "event P KeyPress 97",
          "event P KeyPress 66",
      });
}

TEST(RunnerScreen, KeysWithoutATargetGoWhereTheFocusIs) {
  // The click gives Q the focus, so keys without a target go there. Key 66 is the B key, and
  // without shift it arrives as the small letter, 98. Typing to P moves the focus, so the last
  // letter goes to P.
  ExpectLines(
      "create Q Test.Probe on F at 100 20 size 60 40\n"
      "click Q 5 5\n"
      "type \"a\"\n"
      "key down 66\n"
      "type P \"c\"\n"
      "type \"d\"\n",
      {
          "event Q MouseMove 0 0 5 5",
          "event Q MouseDown 1 0 5 5",
          "event Q MouseUp 1 0 5 5",
          "event Q Click",
          "event Q KeyPress 97",
          "event Q KeyPress 98",
          "event P KeyPress 99",
          "event P KeyPress 100",
      });
}

TEST(RunnerCalls, StandardObjectsAndVariablesPassedToALet) {
  // Needed for the tooltip class; the test can then run alone, without relying on another one to
  // have registered it.
  host::RegisterControlLibraries();
  ExpectLines(
      "object Fuente StdFont\n"
      "set Fuente Name \"Arial\"\n"
      "get Fuente Name\n"
      "get Fuente Size\n"
      "object Imagen StdPicture\n"
      "get Imagen Handle\n"
      "object T Marvessa.TooltipCla\n"
      "setref T Font Fuente\n"
      // The delay times clamp the value they are given, and write it back.
      "set $v 9999999\n"
      "set T VisibleTime $v\n"
      "call P Echo $v\n"
      "set $w -5\n"
      "set T DelayTime $w\n"
      "call P Echo $w\n"
      // A let that takes its value by value leaves the variable alone.
      "set $n 4\n"
      "set P Level $n\n"
      "get P Level\n"
      "call P Echo $n\n",
      {
          "Fuente.Name = \"Arial\"",
          "Fuente.Size = 8.25",
          "Imagen.Handle = 0",
          "P.Echo = 32767",
          "P.Echo = 0",
          "P.Level = 4",
          "P.Echo = 4",
      });
}

TEST(RunnerStops, MalformedScriptsAndUnknownNamesExitWithTwo) {
  // The missing y is found while the script is read, so not even the first print runs. The other
  // mistakes show only when their line is reached, which is why "a" is printed before two of them.
  const struct {
    const char* script;
    const char* error;
    Lines printed;
  } cases[] = {
      {"print a\nclick P 1\n", "test.script:2: missing y\n", {}},
      {"print a\nform F 10 10\ncreate X Nada.Clase on F at 0 0 size 1 1\nprint b\n",
       "test.script:3: no class is registered as Nada.Clase\n",
       {"a"}},
      {"print a\ncall Q Echo 1\nprint b\n", "test.script:2: no object named Q\n", {"a"}},
      {"form F 10 10\nscreen 100 100\n", "test.script:2: screen comes before any form\n", {}},
      {"form F 10 10\ncreate C Test.Counter on F at 0 0 size 5 5\n",
       "test.script:2: Test.Counter is not a control (object creates other classes)\n",
       {}},
      {"locale fr-FR\n", "test.script:1: unknown locale fr-FR (neutral or es-ES)\n", {}},
  };
  for (const auto& c : cases) {
    // Run is not used here: its set-up lines would come first and shift the line numbers in the
    // messages.
    const probe::ScriptRun run = probe::RunScript(c.script);
    EXPECT_EQ(run.status, Status::Malformed) << c.script;
    EXPECT_EQ(run.errors, c.error) << c.script;
    EXPECT_EQ(run.lines, c.printed) << c.script;
  }
}

// A handler that calls back into what raised its event recurses until the
// platform stops it; the failed call is reported and the script goes on.
TEST(RunnerEvents, AHandlerRecursingWithoutEndFailsWithError28AndTheScriptGoesOn) {
  const probe::ScriptRun run = ::Run("on P Changed call P Accumulate 1\ncall P Accumulate 1\nprint after\n");
  EXPECT_EQ(run.status, Status::Ok) << run.errors;
  // How deep the calls go before the stack limit is not fixed here, so the lines are not compared
  // as a whole. One failure must be reported, not one for each level.
  EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "P.Accumulate error 28 Out of stack space"), 1);
  // Calling back() on an empty list is undefined, so the test stops here if nothing was printed.
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.back(), "after");
}

}  // namespace
