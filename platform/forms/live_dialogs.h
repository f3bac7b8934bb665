#pragma once
// Dialogs and popup menus that the user answers in windows of our own, for
// a screen a user works. A headless run keeps the answer queue; a live run
// installs these for as long as it runs:
//
//   forms::LivePresenters presenters;  // dialogs and menus in windows
//
// Queued answers still come first (dialog_answers.h); only a dialog with
// none queued opens its window.
#include <optional>
#include <string>

#include "platform/forms/dialog_answers.h"
#include "platform/user/menu.h"

namespace forms {

// The save dialog, the printer dialog or the message box as a modal window
// centred on the screen; the answer as a queue text, none for Cancel.
std::optional<std::string> PresentInWindow(const DialogRequest& request);

// Installs PresentInWindow as the dialog presenter and the menu window
// (user/menu_window.h) as the popup menus' chooser; puts back what was
// there before when it ends.
class LivePresenters {
 public:
  LivePresenters();
  ~LivePresenters();
  LivePresenters(const LivePresenters&) = delete;
  LivePresenters& operator=(const LivePresenters&) = delete;

 private:
  DialogPresenter previousDialogs_;
  user::MenuChooser previousMenus_;
};

}  // namespace forms
