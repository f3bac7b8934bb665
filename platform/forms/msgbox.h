#pragma once
// The message box: a prompt, a set of buttons with an icon, and a caption.
// It asks the user through dialog_answers.h (host line `msgbox "TEXT"
// "CAPTION"`) and returns the button chosen; an answer naming no button of
// the box, or none at all, chooses its last button (No of Yes/No).
#include <cstdint>

#include "platform/ole/string.h"

namespace forms {

// Buttons (the low digit of `buttons`).
constexpr std::int16_t vbOKOnly = 0;
constexpr std::int16_t vbOKCancel = 1;
constexpr std::int16_t vbAbortRetryIgnore = 2;
constexpr std::int16_t vbYesNoCancel = 3;
constexpr std::int16_t vbYesNo = 4;
constexpr std::int16_t vbRetryCancel = 5;
// Icons.
constexpr std::int16_t vbCritical = 16;
constexpr std::int16_t vbQuestion = 32;
constexpr std::int16_t vbExclamation = 48;
constexpr std::int16_t vbInformation = 64;

// Results.
constexpr std::int16_t vbOK = 1;
constexpr std::int16_t vbCancel = 2;
constexpr std::int16_t vbAbort = 3;
constexpr std::int16_t vbRetry = 4;
constexpr std::int16_t vbIgnore = 5;
constexpr std::int16_t vbYes = 6;
constexpr std::int16_t vbNo = 7;

// A button set beyond vbRetryCancel fails with error 5.
std::int16_t MsgBox(const ole::String& prompt, std::int32_t buttons = vbOKOnly, const ole::String& title = {});

}  // namespace forms
