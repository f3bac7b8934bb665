#pragma once
// Where the save dialog, the printer dialog and the message box get what
// the user chose, and how the host hears that one opened.
//
// Every dialog first tells the notice hook (the host prints a line), then
// takes the oldest queued answer of its kind (user/answers.h). With none
// queued it asks the live presenter when one is installed (a live screen
// shows a window of its own and returns what the user did), and otherwise
// takes Cancel (a message box: its last button).
//
// Queued answers, as texts of the answer queue:
//   "save"    the chosen path; the empty text is Cancel
//   "printer" "ok" or "cancel"
//   "msgbox"  "ok", "cancel", "abort", "retry", "ignore", "yes" or "no"
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/ole/string.h"

namespace forms {

enum class DialogKind { Save, Printer, MsgBox };

struct DialogNotice {
  DialogKind kind = DialogKind::Save;
  ole::String title;  // the title shown (save dialog, message box caption)
  ole::String text;   // the message box's prompt
};

// What a presenter is asked to show.
struct DialogRequest {
  DialogNotice notice;
  ole::String fileName;  // save: the name proposed
  ole::String filter;    // save: "description|pattern|..."
  std::int16_t filterIndex = 0;
  std::int32_t buttons = 0;  // message box: its buttons and icon
};

using DialogHook = std::function<void(const DialogNotice&)>;
// The answer as a queue text (above); none for Cancel.
using DialogPresenter = std::function<std::optional<std::string>(const DialogRequest&)>;

// Both return the previous one; an empty function removes it.
DialogHook SetDialogHook(DialogHook hook);
DialogPresenter SetDialogPresenter(DialogPresenter presenter);

// Queueing answers, for tests and the host.
void QueueSaveAnswer(const std::string& pathUtf8);
void QueueSaveCancel();
void QueuePrinterAnswer(bool ok);
void QueueMsgBoxAnswer(const std::string& button);  // "yes", "no", "ok" ...

namespace detail {
// Tells the hook, then takes the answer: the queued text, the presenter's,
// or none (Cancel).
std::optional<std::string> AskUser(const DialogRequest& request);
}  // namespace detail

}  // namespace forms
