#pragma once
// The modal box every live dialog is made of: a window centred on the
// screen with a raised frame, a title bar, a body the dialog draws, and a
// row of push buttons. It takes the keys and the pointer while it runs its
// loop: Enter presses the default button, Escape the cancel button, a click
// (press and release on the same button) presses that one. Internal to the
// live dialogs.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/types.h"
#include "platform/user/types.h"
#include "platform/user/ui_fonts.h"

namespace forms::detail {

// Texts of the system's own dialogs, in the current locale (neutral or
// Spanish), in the ANSI code page.
enum class DialogWord { Ok, Cancel, Abort, Retry, Ignore, Yes, No, Save, FileName, SaveAsType, Print, PrinterName,
                        PrinterWhere };
std::string DialogText(DialogWord word);

// Metrics, in pixels.
constexpr std::int32_t kBoxFrame = 3;  // raised edge and a pixel of face
constexpr std::int32_t kBoxTitleHeight = 18;
constexpr std::int32_t kBoxButtonWidth = 75;
constexpr std::int32_t kBoxButtonHeight = 23;
constexpr std::int32_t kBoxButtonGap = 6;
constexpr std::int32_t kBoxMargin = 12;
constexpr gdi::COLORREF kBoxTitleColor = gdi::RGB(0, 0, 128);  // the active caption

struct BoxButton {
  std::string text;  // ANSI
  gdi::RECT rect{};  // window coordinates
};

struct DialogBox {
  std::string title;  // ANSI
  gdi::SIZE size{};   // the whole window
  std::vector<BoxButton> buttons;
  std::size_t defaultButton = 0;  // Enter
  std::size_t cancelButton = 0;   // Escape
};

// Buttons of these texts in a row ending at `right` (or centred in a
// window of `width` when right is 0), with their tops at `top`; each is
// wide enough for its text.
std::vector<BoxButton> ButtonRow(const std::vector<std::string>& texts, const user::UiFonts& fonts, std::int32_t top,
                                 std::int32_t width, std::int32_t right = 0);

// What a kind of dialog adds to the box.
struct BoxBody {
  std::function<void(gdi::HDC)> draw;
  // A message the body takes (the pointer outside the buttons, keys other
  // than Enter and Escape, characters); true when the box must be redrawn.
  std::function<bool(user::UINT, user::WPARAM, user::LPARAM)> input;
  // The answer for the button pressed; none keeps the box open.
  std::function<std::optional<std::string>(std::size_t button)> answer;
};

// Shows the box and runs its loop until a button gives an answer; none
// when the loop ends without one (the input ran out).
std::optional<std::string> RunDialogBox(const DialogBox& box, const BoxBody& body, const user::UiFonts& fonts);

// Text in the dialog's font, transparent background.
void DrawBoxText(gdi::HDC dc, std::int32_t x, std::int32_t y, const std::string& ansi, gdi::HFONT font,
                 gdi::COLORREF color);

}  // namespace forms::detail
