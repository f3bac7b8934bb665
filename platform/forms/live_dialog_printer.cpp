/*
 * Builds the printer dialog, a box with two text lines and two buttons. Layout comes first: it
 * gathers the texts, measures them with the dialog fonts and fixes the box size. Presenting then
 * hands that layout, a draw callback and an answer callback to RunDialogBox. Nothing can be edited
 * here, so no input callback is set.
 */
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/forms/live_dialog_kinds.h"
#include "platform/forms/printer.h"
#include "platform/ole/string.h"

namespace forms::detail {
namespace {

constexpr std::int32_t kMinWidth = 320;

// Where the printed files go, as an absolute folder.
std::string OutputFolder() {
  // Passing the error code keeps a failed lookup from throwing; the folder is then shown as it was
  // configured. An empty folder stands for the current one: "." in "/home/x" becomes "/home/x/."
  // and, normalized and trimmed, "/home/x".
  std::error_code error;
  const std::filesystem::path folder = PrinterOutputFolder();
  std::filesystem::path shown =
      std::filesystem::absolute(folder.empty() ? std::filesystem::path(".") : folder, error).lexically_normal();
  if (!shown.has_filename()) shown = shown.parent_path();  // "/a/b/" as "/a/b"
  return ole::ToAnsi(ole::FromUtf8(error ? folder.string() : shown.string()));
}

}  // namespace

PrinterDialogLayout LayOutPrinterDialog(const user::UiFonts& fonts) {
  PrinterDialogLayout layout;
  layout.box.title = DialogText(DialogWord::Print);
  const std::string& queue = PrintQueue();
  const std::string name = queue.empty() ? std::string("PDF") : ole::ToAnsi(ole::FromUtf8(queue));
  layout.lines = {DialogText(DialogWord::PrinterName) + " " + name,
                  DialogText(DialogWord::PrinterWhere) + " " + OutputFolder()};
  layout.lineHeight = fonts.Measure("").cy;
  const std::int32_t left = kBoxFrame + kBoxMargin, top = kBoxFrame + kBoxTitleHeight + kBoxMargin;
  layout.text = gdi::POINT{left, top};
  std::int32_t width = kMinWidth;
  // The box grows with its longest line but never falls below kMinWidth. Were left 10, a line of
  // 350 pixels would give 370, and one of 200 would stay at 320.
  for (const std::string& line : layout.lines) width = std::max(width, fonts.Measure(line).cx + 2 * left);
  const std::int32_t buttonsTop =
      top + static_cast<std::int32_t>(layout.lines.size()) * layout.lineHeight + kBoxMargin + 2;
  layout.box.buttons =
      ButtonRow({DialogText(DialogWord::Ok), DialogText(DialogWord::Cancel)}, fonts, buttonsTop, width, width - left);
  layout.box.defaultButton = 0;
  layout.box.cancelButton = 1;
  layout.box.size = gdi::SIZE{width, buttonsTop + kBoxButtonHeight + kBoxMargin + kBoxFrame};
  return layout;
}

std::optional<std::string> PresentPrinterDialog(const DialogRequest&) {
  const user::UiFonts fonts;
  const PrinterDialogLayout layout = LayOutPrinterDialog(fonts);
  BoxBody body;
  // The callbacks hold references to layout and fonts, so both must stay alive until RunDialogBox
  // returns.
  body.draw = [&](gdi::HDC dc) {
    std::int32_t y = layout.text.y;
    for (const std::string& line : layout.lines) {
      DrawBoxText(dc, layout.text.x, y, line, fonts.Normal(), 0x000000);
      y += layout.lineHeight;
    }
  };
  // The index follows the order given to ButtonRow: 0 is OK, and other indexes answer "cancel".
  body.answer = [](std::size_t button) { return std::optional<std::string>(button == 0 ? "ok" : "cancel"); };
  return RunDialogBox(layout.box, body, fonts);
}

}  // namespace forms::detail
