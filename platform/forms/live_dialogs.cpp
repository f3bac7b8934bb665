/*
 * Routes a dialog request to the window for its kind, and swaps that routing and the menu chooser
 * in and out through an object's lifetime.
 */
#include "platform/forms/live_dialogs.h"

#include <utility>

#include "platform/forms/live_dialog_kinds.h"
#include "platform/user/menu_window.h"

namespace forms {

std::optional<std::string> PresentInWindow(const DialogRequest& request) {
  switch (request.notice.kind) {
    case DialogKind::Save: return detail::PresentSaveDialog(request);
    case DialogKind::Printer: return detail::PresentPrinterDialog(request);
    case DialogKind::MsgBox: return detail::PresentMessageBox(request);
  }
  return std::nullopt;
}

LivePresenters::LivePresenters()
    : previousDialogs_(SetDialogPresenter(&PresentInWindow)),
      previousMenus_(user::SetMenuChooser(&user::ChooseInMenuWindow)) {}

LivePresenters::~LivePresenters() {
  // Each destructor restores what its own constructor found, so overlapping instances must end in
  // reverse order of creation.
  SetDialogPresenter(std::move(previousDialogs_));
  user::SetMenuChooser(std::move(previousMenus_));
}

}  // namespace forms
