/*
 * Settles each dialog's outcome from a queued answer or, failing that, a presenter, after telling
 * the hook.
 */
#include "platform/forms/dialog_answers.h"

#include <utility>

#include "platform/user/answers.h"

namespace forms {
namespace {

// Each thread has its own hook and presenter, so they must be installed on the thread that opens
// the dialogs.
thread_local DialogHook dialogHook;
thread_local DialogPresenter dialogPresenter;

// These texts must match the ones the Queue functions push under, or answers are never found.
const char* QueueKind(DialogKind kind) {
  switch (kind) {
    case DialogKind::Save: return "save";
    case DialogKind::Printer: return "printer";
    case DialogKind::MsgBox: return "msgbox";
  }
  return "";
}

}  // namespace

DialogHook SetDialogHook(DialogHook hook) { return std::exchange(dialogHook, std::move(hook)); }

DialogPresenter SetDialogPresenter(DialogPresenter presenter) {
  return std::exchange(dialogPresenter, std::move(presenter));
}

void QueueSaveAnswer(const std::string& pathUtf8) { user::PushAnswer("save", pathUtf8); }
void QueueSaveCancel() { user::PushAnswer("save", ""); }
void QueuePrinterAnswer(bool ok) { user::PushAnswer("printer", ok ? "ok" : "cancel"); }
void QueueMsgBoxAnswer(const std::string& button) { user::PushAnswer("msgbox", button); }

namespace detail {

std::optional<std::string> AskUser(const DialogRequest& request) {
  // Copies: the hook or presenter may replace itself while it runs.
  if (DialogHook hook = dialogHook) hook(request.notice);
  std::optional<std::string> answer = user::TakeAnswer(QueueKind(request.notice.kind));
  if (!answer) {
    if (DialogPresenter presenter = dialogPresenter) answer = presenter(request);
  }
  // An empty save text becomes Cancel only here, after the presenter step, so a queued cancel
  // still counts as an answer and keeps the presenter from being asked.
  if (answer && answer->empty() && request.notice.kind == DialogKind::Save) answer.reset();
  return answer;
}

}  // namespace detail
}  // namespace forms
