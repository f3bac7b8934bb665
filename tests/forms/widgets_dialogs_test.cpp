// The save and printer dialogs and the message box, answered as a user
// would: from the answer queue, with the host told of every one that opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/common_dialog.h"
#include "platform/forms/dialog_answers.h"
#include "platform/forms/msgbox.h"
#include "platform/ole/error.h"
#include "platform/user/reset.h"
#include "support/error_of.h"

namespace {

using forms::DialogKind;

// Runs the dialogs without a user: a test queues answers, shows a dialog and checks its result,
// its error and the notice that the hook received. A queued answer is taken first and a presenter
// is asked when there is none; with neither, a save or printer dialog counts as cancelled. The
// hook and the presenter are set outside the dialog objects and outlast them, so both are removed
// after each test.
class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    user::ResetThreadState();
    forms::SetDialogHook([this](const forms::DialogNotice& n) { notices.push_back(n); });
  }
  void TearDown() override {
    // The hook captures this fixture; left in place, it would write into an object that no longer
    // exists.
    forms::SetDialogHook({});
    // A presenter may hold references to locals of the test that set it, and those are gone by
    // now.
    forms::SetDialogPresenter({});
  }
  std::vector<forms::DialogNotice> notices;
};

TEST_F(DialogsTest, SaveTakesTheQueuedPathAndShowsItsTitle) {
  forms::CommonDialog cd;
  cd.SetFileName(u"suggested.bmp");
  cd.SetDialogTitle(u"Guardar Imagen como");
  // The narrow text comes back as UTF-16 with its ñ intact and replaces the suggested name as a
  // whole, folder included.
  forms::QueueSaveAnswer("out/plan ñ.bmp");
  cd.ShowSave();
  EXPECT_EQ(cd.FileName(), u"out/plan ñ.bmp");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].kind, DialogKind::Save);
  EXPECT_EQ(notices[0].title, u"Guardar Imagen como");

  // An empty title counts as none, so the notice carries the default one.
  cd.SetDialogTitle(u"");
  forms::QueueSaveAnswer("b.bmp");
  cd.ShowSave();
  EXPECT_EQ(notices.back().title, u"Save As");
}

TEST_F(DialogsTest, CancelRaises32755OnlyWithCancelErrorAndKeepsTheFileName) {
  struct Case {
    const char* name;
    bool cancelError;
    std::function<void()> queue;  // nothing queued counts as Cancel
    std::function<void(forms::CommonDialog&)> show;
  };
  const auto save = [](forms::CommonDialog& d) { d.ShowSave(); };
  const auto printer = [](forms::CommonDialog& d) { d.ShowPrinter(); };
  const std::vector<Case> cases = {
      {"save cancelled", true, [] { forms::QueueSaveCancel(); }, save},
      {"save unanswered", true, [] {}, save},
      {"save cancelled quietly", false, [] { forms::QueueSaveCancel(); }, save},
      {"printer cancelled", true, [] { forms::QueuePrinterAnswer(false); }, printer},
      {"printer unanswered", true, [] {}, printer},
      {"printer cancelled quietly", false, [] { forms::QueuePrinterAnswer(false); }, printer},
  };
  for (const Case& c : cases) {
    forms::CommonDialog cd;
    cd.SetFileName(u"keep.bmp");
    cd.SetCancelError(c.cancelError);
    // A case queues at most one answer and its single show uses it up. A leftover answer would
    // spoil the unanswered cases that follow.
    c.queue();
    // Without CancelError nothing is raised, and the caller can tell a cancel only from the
    // unchanged file name.
    EXPECT_EQ(ErrorOf([&] { c.show(cd); }), c.cancelError ? ole::err::DialogCancelled : 0) << c.name;
    EXPECT_EQ(cd.FileName(), u"keep.bmp") << c.name;
  }
}

TEST_F(DialogsTest, AnswersAreTakenByKindInOrder) {
  forms::CommonDialog cd;
  cd.SetCancelError(true);
  // Queued ahead of both save answers, yet the first ShowSave passes over it and leaves it for
  // ShowPrinter.
  forms::QueuePrinterAnswer(true);
  forms::QueueSaveAnswer("first.bmp");
  forms::QueueSaveAnswer("second.bmp");
  cd.ShowSave();
  EXPECT_EQ(cd.FileName(), u"first.bmp");
  EXPECT_EQ(ErrorOf([&] { cd.ShowPrinter(); }), 0);
  cd.ShowSave();
  EXPECT_EQ(cd.FileName(), u"second.bmp");
  // Stops the test before notices[1] is read, since indexing past the end of a vector is
  // undefined.
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[1].kind, DialogKind::Printer);
}

TEST_F(DialogsTest, APresenterAnswersWhenNothingIsQueued) {
  forms::DialogRequest seen;
  forms::SetDialogPresenter([&](const forms::DialogRequest& r) -> std::optional<std::string> {
    // Copied, because the request is only a reference given for the call, and the checks run after
    // it.
    seen = r;
    return "typed.bmp";
  });
  forms::CommonDialog cd;
  cd.SetFileName(u"proposed.bmp");
  cd.SetFilter(u"All (*.*)|*.*|Plan (*.bmp)|*.bmp");
  cd.SetFilterIndex(2);
  forms::QueueSaveAnswer("queued.bmp");
  cd.ShowSave();
  EXPECT_EQ(cd.FileName(), u"queued.bmp");  // the queue comes first
  cd.ShowSave();
  EXPECT_EQ(cd.FileName(), u"typed.bmp");
  // The first answer became the dialog's file name, so the second dialog proposes "queued.bmp" and
  // not "proposed.bmp".
  EXPECT_EQ(seen.fileName, u"queued.bmp");
  EXPECT_EQ(seen.filterIndex, 2);
}

TEST_F(DialogsTest, MsgBoxReturnsTheAnsweredButtonOrItsLast) {
  struct Case {
    std::int32_t buttons;
    const char* answer;  // null: none queued
    std::int16_t result;
  };
  const Case cases[] = {
      {forms::vbYesNo + forms::vbQuestion, "yes", forms::vbYes},
      {forms::vbYesNo + forms::vbQuestion, "no", forms::vbNo},
      {forms::vbYesNo + forms::vbQuestion, nullptr, forms::vbNo},
      {forms::vbYesNo, "ok", forms::vbNo},  // not a button of the box
      {forms::vbOKOnly, nullptr, forms::vbOK},
      {forms::vbYesNoCancel, "no", forms::vbNo},
      {forms::vbYesNoCancel, nullptr, forms::vbCancel},
      {forms::vbAbortRetryIgnore, "retry", forms::vbRetry},
  };
  for (const Case& c : cases) {
    // A null answer queues nothing, so the box has to fall back on its last button: No for yes and
    // no, Cancel where there is one, OK when it stands alone. A queued answer that names no button
    // of the box ends the same way.
    if (c.answer) forms::QueueMsgBoxAnswer(c.answer);
    EXPECT_EQ(forms::MsgBox(u"¿Seguro?", c.buttons, u"Atención"), c.result)
        << c.buttons << " " << (c.answer ? c.answer : "none");
  }
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices[0].kind, DialogKind::MsgBox);
  EXPECT_EQ(notices[0].text, u"¿Seguro?");
  EXPECT_EQ(notices[0].title, u"Atención");
  // The button sets are numbered 0 to 5, so 6 names none of them and raises an error instead of a
  // result.
  EXPECT_EQ(ErrorOf([] { forms::MsgBox(u"x", 6); }), ole::err::InvalidProcedureCall);
}

}  // namespace
