#pragma once
// The headless backend: a screen in memory, the virtual clock and scripted
// input. It plays the user for tests and for the host-script runner.
//
// Pointer, key and typing calls only queue input (input.h): the event loop
// delivers it. A test then calls Flush (deliver what is queued, no time
// passes) or Wait (let time pass, delivering everything in time order); a
// host-script runner calls them from its idle source and lets the loop that
// is waiting deliver. Points are screen pixels. A press, release or double
// click at a point other than the pointer's moves the pointer there first,
// delivering that move.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/user/input.h"
#include "platform/user/types.h"

namespace backend::headless {

using user::MouseButton;
using user::POINT;

// A fresh run (user::ResetThreadState) on a screen of this size; the clock
// is virtual, at 10:00:00, and the pointer at the top-left corner.
void Start(std::int32_t width = 1024, std::int32_t height = 768);

// heldButtons: MK_ flags reported as held during the move, on top of the
// buttons pressed.
void MoveTo(POINT point, unsigned modifiers = 0, user::WPARAM heldButtons = 0);
void Press(POINT point, MouseButton button = MouseButton::Left, unsigned modifiers = 0);
void Release(POINT point, MouseButton button = MouseButton::Left, unsigned modifiers = 0);
void Click(POINT point, MouseButton button = MouseButton::Left, unsigned modifiers = 0);
// Press, release, double click, release: the only way to make a double click.
void DoubleClick(POINT point, MouseButton button = MouseButton::Left, unsigned modifiers = 0);

void KeyDown(int virtualKey, unsigned modifiers = 0);
void KeyUp(int virtualKey, unsigned modifiers = 0);
// Each character as its key pressed and released (letters, digits, space,
// Enter, Tab, Backspace, Escape), or as a character alone.
void Type(std::u16string_view text);

// Delivers what is queued; no time passes (user::ProcessPending).
void Flush();
// Lets ms of virtual time pass (user::Advance).
void Wait(std::int64_t ms);

// The composed screen.
user::COLORREF Pixel(POINT point);
// The screen, or the part `area` covers, as a 24-bit BMP file.
bool SaveScreenshot(const std::filesystem::path& path, const user::RECT* area = nullptr,
                    std::string* error = nullptr);

// Answers for dialogs and menus (user/answers.h).
void PushAnswer(std::string kind, std::string value);
std::optional<std::string> TakeAnswer(std::string_view kind);

}  // namespace backend::headless
