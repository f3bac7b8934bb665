// The save dialog in a window of its own, and its file-name field.
#include "live_dialogs_fixture.h"

#include "platform/forms/common_dialog.h"
#include "platform/forms/live_dialog_field.h"
#include "platform/forms/live_dialog_kinds.h"
#include "platform/ole/error.h"
#include "support/error_of.h"

namespace live_dialogs_test {
namespace {

using forms::detail::TextField;

// Checks the save dialog at two levels. The first test edits a TextField directly through the key
// and character functions. The tests on SaveDialogWindow open the dialog with ShowSave and let a
// queue of steps act on it as a user would. ShowSave returns only once a step has closed the
// dialog, so what a step reads from the screen goes into locals that are checked afterwards.
// Places to click or read come from a layout computed apart from the dialog but from the same
// properties.
constexpr gdi::COLORREF kSelection = gdi::RGB(0, 0, 128);

TEST(TextFieldEditing, KeysAndCharactersEditAtTheCaret) {
  // An action: a virtual key, or a character when key is 0.
  struct Action {
    int key;
    char16_t character;
  };
  const auto key = [](int k) { return Action{k, 0}; };
  const auto ch = [](char16_t c) { return Action{0, c}; };
  struct Case {
    const char* what;
    std::vector<Action> actions;
    const char16_t* text;
    std::size_t caret;
  };
  // Each starts from "plano.bmp" all selected, the caret at the end.
  const Case cases[] = {
      {"typing replaces the selection", {ch(u'x'), ch(u'ñ')}, u"xñ", 2},
      {"backspace removes the selection", {key(user::VK_BACK)}, u"", 0},
      {"delete removes the selection", {key(user::VK_DELETE)}, u"", 0},
      {"left goes to the selection's start", {key(user::VK_LEFT), ch(u'a')}, u"aplano.bmp", 1},
      {"right goes to its end", {key(user::VK_RIGHT), ch(u'a')}, u"plano.bmpa", 10},
      {"backspace before the caret", {key(user::VK_END), key(user::VK_BACK), key(user::VK_BACK)}, u"plano.b", 7},
      {"delete after the caret", {key(user::VK_HOME), key(user::VK_DELETE), key(user::VK_RIGHT)}, u"lano.bmp", 1},
      {"left and right step",
       {key(user::VK_END), key(user::VK_LEFT), key(user::VK_LEFT), key(user::VK_RIGHT)},
       u"plano.bmp",
       8},
      {"the ends stop the caret",
       {key(user::VK_HOME), key(user::VK_LEFT), key(user::VK_BACK), key(user::VK_END), key(user::VK_RIGHT),
        key(user::VK_DELETE)},
       u"plano.bmp",
       9},
      {"control characters are not text", {key(user::VK_END), ch(8), ch(13), ch(27), ch(127)}, u"plano.bmp", 9},
  };
  for (const Case& c : cases) {
    // A fresh field for each case, so no edit carries over. In "backspace before the caret", End
    // drops the selection with the caret at 9, then two backspaces take "p" and "m", leaving
    // "plano.b" and caret 7. Without End the first backspace would remove the whole selection.
    TextField field = forms::detail::SelectedField(u"plano.bmp");
    for (const Action& a : c.actions) {
      if (a.key) {
        forms::detail::EditFieldKey(field, a.key);
      } else {
        // Control characters come this way too, because their key is 0. EditFieldCharacter itself
        // has to ignore 8, 13, 27 and 127; a backspace takes effect only as VK_BACK.
        forms::detail::EditFieldCharacter(field, a.character);
      }
    }
    EXPECT_EQ(field.text, c.text) << c.what;
    EXPECT_EQ(field.caret, c.caret) << c.what;
    EXPECT_EQ(field.anchor, c.caret) << c.what;  // nothing stays selected
  }
}

class SaveDialogWindow : public LiveDialogsTest {
 protected:
  void SetUp() override {
    LiveDialogsTest::SetUp();
    // Makes a cancelled dialog end in an error, which is how Show tells a cancel from an accepted
    // name.
    dialog.SetCancelError(true);
    dialog.SetFileName(u"plano.bmp");
    dialog.SetFlags(4);
    dialog.SetDialogTitle(u"Guardar Imagen como");
    dialog.SetFilter(u"Todos los archivos (*.*)|*.*|Archivo de Patio (*.bmp)|*.bmp");
    // Counts from 1 over the pairs of description and pattern in the filter, so 2 is the *.bmp
    // entry.
    dialog.SetFilterIndex(2);
  }
  // Lays the dialog out from its current title, filter and filter index without opening a window.
  // The file name is not passed on, so the rectangles hold for whatever name is typed.
  forms::detail::SaveDialogLayout Layout() {
    forms::DialogRequest request;
    request.notice.title = dialog.DialogTitle();
    request.filter = dialog.Filter();
    request.filterIndex = dialog.FilterIndex();
    const user::UiFonts fonts;
    return forms::detail::LayOutSaveDialog(request, fonts);
  }
  // The error ShowSave ended with, 0 for none.
  std::int32_t Show() {
    return ErrorOf([&] { dialog.ShowSave(); });
  }
  forms::CommonDialog dialog;
};

TEST_F(SaveDialogWindow, TheTypedNameIsTheAnswer) {
  // These helpers return steps that run later, while the dialog is open. The key code is captured
  // by value because the helper's parameter is gone by then.
  const auto key = [](int k) { return [k] { Key(k); }; };
  const auto type = [](const char16_t* text) { return [text] { hl::Type(text); }; };
  const auto click = [this](std::size_t button) {
    // The place is worked out when the step runs, since no dialog is open while the table is
    // built. Button 0 accepts and button 1 cancels.
    return [this, button] { hl::Click(Middle(OnScreen(Layout().box.buttons.at(button).rect))); };
  };
  struct Case {
    const char* what;
    std::vector<std::function<void()>> steps;
    const char16_t* fileName;  // after the dialog
    std::int32_t error;
  };
  // In the empty-name case Delete clears the field and the first Return must leave the dialog
  // open, so that "b" still reaches it and the second Return accepts. In the edited case "x" goes
  // in front, Backspace takes the last "p", and "/ñ" is appended.
  const Case cases[] = {
      {"typing replaces the proposal; no extension is added", {type(u"nuevo"), key(user::VK_RETURN)}, u"nuevo", 0},
      {"the proposal as it stands", {click(0)}, u"plano.bmp", 0},
      {"edited in place",
       {key(user::VK_HOME), type(u"x"), key(user::VK_END), key(user::VK_BACK), [] { hl::Type(u"/ñ"); }, click(0)},
       u"xplano.bm/ñ",
       0},
      {"escape cancels", {type(u"otro"), key(user::VK_ESCAPE)}, u"plano.bmp", ole::err::DialogCancelled},
      {"cancel button", {click(1)}, u"plano.bmp", ole::err::DialogCancelled},
      {"an empty name is refused",
       {key(user::VK_DELETE), key(user::VK_RETURN), type(u"b"), key(user::VK_RETURN)},
       u"b",
       0},
  };
  for (const Case& c : cases) {
    // An accepted name stays in the dialog object that the cases share, so the proposal is set
    // again each time.
    dialog.SetFileName(u"plano.bmp");
    steps.assign(c.steps.begin(), c.steps.end());
    EXPECT_EQ(Show(), c.error) << c.what;
    // After a cancel this is still the proposal, although "otro" was typed.
    EXPECT_EQ(dialog.FileName(), c.fileName) << c.what;
    EXPECT_EQ(Dialog(), 0u) << c.what;
  }
}

TEST_F(SaveDialogWindow, ShowsItsTitleTheSelectedProposalAndTheFileType) {
  const forms::detail::SaveDialogLayout layout = Layout();
  EXPECT_EQ(layout.types, (std::vector<std::string>{"Todos los archivos (*.*)", "Archivo de Patio (*.bmp)"}));
  EXPECT_EQ(layout.type, 1u);  // FilterIndex 2
  gdi::COLORREF titleBar = 0;
  int selectedBefore = 0, selectedAfter = 0;
  std::vector<std::uint32_t> types[3];
  const auto typePixels = [&] { return user::CaptureScreen(OnScreen(layout.typeBox)).pixels; };
  // Each step reads the screen before it sends input, so the effect of a click is measured by the
  // step after it.
  steps = {[&] {
             const gdi::RECT title = OnScreen(gdi::RECT{0, 0, layout.box.size.cx, forms::detail::kBoxTitleHeight});
             titleBar = user::GetScreenPixel(title.right - 10, title.bottom - 4);
             selectedBefore = Count(OnScreen(layout.field), kSelection);
             types[0] = typePixels();
             hl::Type(u"n");
             hl::Click(Middle(OnScreen(layout.typeBox)));
           },
           [&] {
             selectedAfter = Count(OnScreen(layout.field), kSelection);
             types[1] = typePixels();
             // With two entries, the second click goes round from the first entry to the one
             // selected at the start.
             hl::Click(Middle(OnScreen(layout.typeBox)));
           },
           [&] {
             types[2] = typePixels();
             Key(user::VK_ESCAPE);
           }};
  // The error is not checked here: the last step presses Escape, and only the values gathered on
  // the way matter.
  Show();
  EXPECT_EQ(titleBar, forms::detail::kBoxTitleColor);
  EXPECT_GT(selectedBefore, 0);
  EXPECT_EQ(selectedAfter, 0);
  // A click on the type moves to the other entry and back.
  EXPECT_NE(types[1], types[0]);
  EXPECT_EQ(types[2], types[0]);
}

TEST_F(SaveDialogWindow, ALongNameScrollsToKeepTheCaretInView) {
  const forms::detail::SaveDialogLayout layout = Layout();
  const gdi::RECT field = layout.field;
  // The caret is the one black column at full text height; it must stay
  // inside the field's text area however long the name grows.
  int caretColumns = 0;
  steps = {[] { hl::Type(u"un nombre de archivo muy largo que no cabe en el campo del dialogo de guardar"); },
           [&] {
             const gdi::RECT r = OnScreen(field);
             // Looks at the ten columns just inside the right edge. A column counts only if each
             // of its rows is pure black, and exactly one such column is expected.
             for (std::int32_t x = r.right - 12; x < r.right - 2; ++x) {
               bool column = true;
               for (std::int32_t y = r.top + 6; y < r.bottom - 6; ++y)
                 column = column && user::GetScreenPixel(x, y) == 0;
               caretColumns += column ? 1 : 0;
             }
             Key(user::VK_RETURN);
           }};
  EXPECT_EQ(Show(), 0);
  EXPECT_EQ(caretColumns, 1);
}

}  // namespace
}  // namespace live_dialogs_test
