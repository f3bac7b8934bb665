#pragma once
// The three live dialogs: how each lies out in its box and how it answers.
// Each Present... shows its dialog as a modal box (live_dialog_box.h) and
// returns the answer as a text of the answer queue (dialog_answers.h), none
// when the box closed without one. Internal to the live dialogs.
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/dialog_answers.h"
#include "platform/forms/live_dialog_box.h"

namespace forms::detail {

// The message box: the icon at the left, the prompt wrapped beside it, the
// buttons its style asks for centred below; answers "ok", "yes" ...
enum class MsgBoxIcon { None, Critical, Question, Exclamation, Information };
struct MessageBoxLayout {
  DialogBox box;
  MsgBoxIcon icon = MsgBoxIcon::None;
  gdi::RECT iconRect{};
  std::vector<std::string> lines;  // ANSI
  gdi::POINT text{};               // the first line's top-left corner
  std::int32_t lineHeight = 0;
  std::vector<std::string> answers;  // one per button
};
MessageBoxLayout LayOutMessageBox(const DialogRequest& request, const user::UiFonts& fonts);
std::optional<std::string> PresentMessageBox(const DialogRequest& request);

// The save dialog: the file-name field (the proposed name, selected) and
// the file type (the filter's descriptions; a click moves to the next),
// then Save and Cancel. Save answers the name exactly as typed; an empty
// name keeps the dialog open. Cancel answers "".
struct SaveDialogLayout {
  DialogBox box;
  gdi::POINT nameLabel{};
  gdi::RECT field{};
  gdi::POINT typeLabel{};
  gdi::RECT typeBox{};              // empty when the filter has no entry
  std::vector<std::string> types;  // the descriptions, ANSI
  std::size_t type = 0;            // the one shown first (FilterIndex)
};
SaveDialogLayout LayOutSaveDialog(const DialogRequest& request, const user::UiFonts& fonts);
std::optional<std::string> PresentSaveDialog(const DialogRequest& request);

// The printer dialog: the printer's name (the print queue, or "PDF") and
// where its output goes (the output folder); OK answers "ok", Cancel
// "cancel".
struct PrinterDialogLayout {
  DialogBox box;
  std::vector<std::string> lines;  // ANSI
  gdi::POINT text{};
  std::int32_t lineHeight = 0;
};
PrinterDialogLayout LayOutPrinterDialog(const user::UiFonts& fonts);
std::optional<std::string> PresentPrinterDialog(const DialogRequest& request);

}  // namespace forms::detail
