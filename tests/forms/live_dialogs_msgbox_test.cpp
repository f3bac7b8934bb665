// The message box and the printer dialog in windows of their own.
#include <filesystem>

#include "live_dialogs_fixture.h"

#include "platform/forms/common_dialog.h"
#include "platform/forms/live_dialog_kinds.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/printer.h"
#include "platform/ole/error.h"
#include "platform/ole/locale.h"
#include "support/error_of.h"

namespace live_dialogs_test {
namespace {

using namespace forms;

// Opens the message box and the printer dialog on the headless screen and answers them as a user
// would, or checks their computed layout without opening them. A dialog call blocks in its own
// loop, so a test queues its steps first and the loop runs them one by one while it waits for
// input. To find where to click, a step computes the same layout the dialog uses and shifts it to
// the window's place on the screen. The layout must therefore come from the same buttons, text and
// locale as the box shown.
const ole::String kPrompt = u"La Imagen ya existe. ¿Quieres continuar?";

// Builds by hand the request that the layout function takes, so that its result can be compared
// with the box MsgBox opens for the same text and buttons.
forms::DialogRequest MsgBoxRequest(std::int32_t buttons, ole::String text = kPrompt) {
  forms::DialogRequest request;
  request.notice.kind = DialogKind::MsgBox;
  request.notice.title = u"Atención";
  request.notice.text = std::move(text);
  request.buttons = buttons;
  return request;
}

class MessageBoxWindow : public LiveDialogsTest {
 protected:
  // Holds for the whole test and fixes the language of the button texts. A test that needs another
  // locale sets its own on top for a while.
  ole::ScopedLocale spanish{*ole::LocaleNamed("es-ES")};
  // Button i of the box on the screen, while it is shown.
  gdi::RECT Button(std::int32_t buttons, std::size_t i) {
    // The layout counts from the window's corner, and OnScreen adds the place of the topmost
    // window, so this is right only while the box is open.
    const user::UiFonts fonts;
    return OnScreen(detail::LayOutMessageBox(MsgBoxRequest(buttons), fonts).box.buttons.at(i).rect);
  }
};

TEST_F(MessageBoxWindow, YesOrNoByClickAndByKeys) {
  constexpr std::int32_t kYesNo = vbYesNo + vbQuestion;
  // Returns a step instead of clicking. The button's place is worked out when the step runs, since
  // no box is open yet while the table is being built.
  const auto click = [this](std::int32_t buttons, std::size_t i) {
    return [this, buttons, i] { hl::Click(Middle(Button(buttons, i))); };
  };
  const auto key = [](int k) { return [k] { Key(k); }; };
  struct Case {
    const char* what;
    std::int32_t buttons;
    std::vector<std::function<void()>> steps;
    std::int16_t result;
  };
  // Escape picks Cancel where there is one, No for yes or no, and OK when it stands alone. Adding
  // 256 makes the second button the default, so Enter answers No. In the case released off the
  // button, the press is on Yes, but the answer is the No of the following Escape, which shows
  // that the release elsewhere did not count.
  const Case cases[] = {
      {"click Yes", kYesNo, {click(kYesNo, 0)}, vbYes},
      {"click No", kYesNo, {click(kYesNo, 1)}, vbNo},
      {"Enter: the first button", kYesNo, {key(user::VK_RETURN)}, vbYes},
      {"Escape: No", kYesNo, {key(user::VK_ESCAPE)}, vbNo},
      {"Enter with the second as default", kYesNo + 256, {key(user::VK_RETURN)}, vbNo},
      {"Escape: Cancel", vbYesNoCancel, {key(user::VK_ESCAPE)}, vbCancel},
      {"Escape: OK alone", vbOKOnly, {key(user::VK_ESCAPE)}, vbOK},
      {"released off the button",
       kYesNo,
       {[&] { hl::Press(Middle(Button(kYesNo, 0))); }, [] { hl::Release(gdi::POINT{5, 5}); },
        key(user::VK_ESCAPE)},
       vbNo},
      {"a click outside the box does nothing", kYesNo, {[] { hl::Click(gdi::POINT{5, 5}); }, key(user::VK_RETURN)},
       vbYes},
  };
  for (const Case& c : cases) {
    // MsgBox returns once a step closes the box, so the last step of a case has to be one that
    // answers it.
    steps.assign(c.steps.begin(), c.steps.end());
    EXPECT_EQ(MsgBox(kPrompt, c.buttons, u"Atención"), c.result) << c.what;
    EXPECT_EQ(Dialog(), 0u) << c.what;  // the window is gone
  }
}

TEST_F(MessageBoxWindow, TheBoxIsCentredWithItsTitleBarAndIcon) {
  gdi::RECT window{};
  gdi::COLORREF titleBar = 0;
  int blueInIcon = 0, blueWithoutIcon = 0;
  const user::UiFonts fonts;
  const detail::MessageBoxLayout layout = detail::LayOutMessageBox(MsgBoxRequest(vbYesNo + vbQuestion), fonts);
  steps = {[&] {
    // Position and colours are read inside the step, because the window no longer exists once
    // MsgBox returns.
    user::GetWindowRect(Dialog(), &window);
    titleBar = user::GetScreenPixel((window.left + window.right) / 2, window.top + 5);
    blueInIcon = Count(OnScreen(layout.iconRect), gdi::RGB(0, 0, 255));
    Key(user::VK_ESCAPE);
  }};
  MsgBox(kPrompt, vbYesNo + vbQuestion, u"Atención");
  steps = {[&] {
    // Counts in the same rectangle of a box without an icon, to show that the blue comes from the
    // question mark and not from the text or frame.
    blueWithoutIcon = Count(OnScreen(layout.iconRect), gdi::RGB(0, 0, 255));
    Key(user::VK_ESCAPE);
  }};
  MsgBox(kPrompt, vbYesNo, u"Atención");
  // The headless screen is 800 by 600, so its centre is (400, 300); halving an odd sum can be off
  // by one.
  EXPECT_NEAR((window.left + window.right) / 2, 400, 1);
  EXPECT_NEAR((window.top + window.bottom) / 2, 300, 1);
  EXPECT_EQ(titleBar, detail::kBoxTitleColor);
  EXPECT_GT(blueInIcon, 0);  // the question mark
  EXPECT_EQ(blueWithoutIcon, 0);
}

TEST_F(MessageBoxWindow, ButtonTextsFollowTheLocale) {
  struct Case {
    const char* locale;
    std::int32_t buttons;
    std::vector<std::string> texts;
  };
  // The texts are bytes in the ANSI code page, where \xED is the accented i of the Spanish yes.
  const Case cases[] = {
      {"es-ES", vbYesNo, {"S\xED", "No"}},
      {"es-ES", vbOKCancel, {"Aceptar", "Cancelar"}},
      {"es-ES", vbAbortRetryIgnore, {"Anular", "Reintentar", "Omitir"}},
      {"neutral", vbYesNoCancel, {"Yes", "No", "Cancel"}},
      {"neutral", vbOKOnly, {"OK"}},
  };
  const user::UiFonts fonts;
  for (const Case& c : cases) {
    // Lives for one turn of the loop, so the fixture's locale is back before the next case sets
    // its own.
    const ole::ScopedLocale locale(*ole::LocaleNamed(c.locale));
    std::vector<std::string> texts;
    for (const auto& b : detail::LayOutMessageBox(MsgBoxRequest(c.buttons), fonts).box.buttons) texts.push_back(b.text);
    EXPECT_EQ(texts, c.texts) << c.locale << " " << c.buttons;
  }
}

TEST_F(MessageBoxWindow, ThePromptWrapsAtLineEndsAndBetweenWords) {
  const user::UiFonts fonts;
  const ole::String words = u"palabra palabra palabra palabra palabra palabra palabra palabra palabra palabra";
  struct Case {
    ole::String text;
    std::size_t lines;
  };
  // A carriage return and line feed together count as one break, and either alone counts too. Two
  // breaks in a row keep the blank line between them, so "uno", blank and "dos" make 3. The last
  // text has no breaks, and its twenty words fill 3 lines of at most 400 pixels.
  const Case cases[] = {{u"uno", 1}, {u"uno\r\ndos", 2}, {u"uno\ndos\rtres", 3}, {u"uno\r\n\r\ndos", 3},
                        {words + u" " + words, 3}};
  for (const Case& c : cases) {
    const detail::MessageBoxLayout layout = detail::LayOutMessageBox(MsgBoxRequest(vbOKOnly, c.text), fonts);
    EXPECT_EQ(layout.lines.size(), c.lines) << ole::ToUtf8(c.text);
    for (const std::string& line : layout.lines) EXPECT_LE(fonts.Measure(line).cx, 400) << line;
    // Every line lies inside the box.
    EXPECT_LE(layout.text.y + static_cast<std::int32_t>(layout.lines.size()) * layout.lineHeight,
              layout.box.buttons[0].rect.top);
  }
}

TEST_F(LiveDialogsTest, PrinterDialogNamesTheOutputAndAnswers) {
  const user::UiFonts fonts;
  SetPrintQueue("");
  EXPECT_EQ(detail::LayOutPrinterDialog(fonts).lines.at(0), "Name: PDF");
  SetPrintQueue("oficina");
  EXPECT_EQ(detail::LayOutPrinterDialog(fonts).lines.at(0), "Name: oficina");
  SetPrintQueue("");
  // Where the files go: the current folder unless told, as an absolute path.
  EXPECT_EQ(detail::LayOutPrinterDialog(fonts).lines.at(1),
            "Where: " + std::filesystem::current_path().lexically_normal().string());
  SetPrinterOutputFolder("/tmp/impresos/");
  EXPECT_EQ(detail::LayOutPrinterDialog(fonts).lines.at(1), "Where: /tmp/impresos");
  SetPrinterOutputFolder({});
  const auto ok = [&] { return OnScreen(detail::LayOutPrinterDialog(fonts).box.buttons.at(0).rect); };
  struct Case {
    std::function<void()> step;
    std::int32_t error;
  };
  const Case cases[] = {{[&] { hl::Click(Middle(ok())); }, 0},
                        {[] { Key(user::VK_RETURN); }, 0},
                        {[] { Key(user::VK_ESCAPE); }, ole::err::DialogCancelled}};
  for (const Case& c : cases) {
    steps = {c.step};
    CommonDialog cd;
    cd.SetCancelError(true);
    EXPECT_EQ(ErrorOf([&] { cd.ShowPrinter(); }), c.error);
  }
}

}  // namespace
}  // namespace live_dialogs_test
