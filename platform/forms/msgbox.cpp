/*
 * Shows a message box by turning its arguments into a dialog request and the textual answer back
 * into a numeric result. The low digit of the button value selects a fixed list of names and
 * results, and the answer is looked up in that list.
 */
#include "platform/forms/msgbox.h"

#include <array>
#include <span>
#include <string_view>

#include "platform/forms/dialog_answers.h"
#include "platform/ole/error.h"

namespace forms {
namespace {

struct ButtonName {
  std::string_view name;
  std::int16_t result;
};

constexpr ButtonName kOk{"ok", vbOK}, kCancel{"cancel", vbCancel}, kAbort{"abort", vbAbort},
    kRetry{"retry", vbRetry}, kIgnore{"ignore", vbIgnore}, kYes{"yes", vbYes}, kNo{"no", vbNo};

constexpr std::array<ButtonName, 1> kOkOnly{kOk};
constexpr std::array<ButtonName, 2> kOkCancel{kOk, kCancel};
constexpr std::array<ButtonName, 3> kAbortRetryIgnore{kAbort, kRetry, kIgnore};
constexpr std::array<ButtonName, 3> kYesNoCancel{kYes, kNo, kCancel};
constexpr std::array<ButtonName, 2> kYesNo{kYes, kNo};
constexpr std::array<ButtonName, 2> kRetryCancel{kRetry, kCancel};

std::span<const ButtonName> ButtonsOf(std::int32_t buttons) {
  // The mask drops the icon bits: 36 is vbYesNo (4) plus vbQuestion (32), and 36 & 0xF is 4.
  switch (buttons & 0xF) {
    case vbOKOnly: return kOkOnly;
    case vbOKCancel: return kOkCancel;
    case vbAbortRetryIgnore: return kAbortRetryIgnore;
    case vbYesNoCancel: return kYesNoCancel;
    case vbYesNo: return kYesNo;
    case vbRetryCancel: return kRetryCancel;
    default: throw ole::RuntimeError(ole::err::InvalidProcedureCall);
  }
}

}  // namespace

std::int16_t MsgBox(const ole::String& prompt, std::int32_t buttons, const ole::String& title) {
  // Resolved before asking, so an invalid button set fails without a dialog having appeared.
  const std::span<const ButtonName> choices = ButtonsOf(buttons);
  DialogRequest request;
  request.notice.kind = DialogKind::MsgBox;
  request.notice.title = title;
  request.notice.text = prompt;
  request.buttons = buttons;
  if (const auto answer = detail::AskUser(request)) {
    // The match is exact, including case. "yes" for a Yes/No box returns 6; for OK/Cancel it
    // matches nothing and the result is vbCancel.
    for (const ButtonName& choice : choices)
      if (choice.name == *answer) return choice.result;
  }
  return choices.back().result;
}

}  // namespace forms
