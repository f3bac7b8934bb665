#pragma once
// SDL key codes as virtual-key codes, for the live input path.
#include <cstdint>

namespace backend::live {

// The virtual key of an SDL key code; 0 for a key the controls never see
// (its character, if any, still comes as text).
int VirtualKeyOf(std::int32_t sdlKey);
// Whether the input path makes the character of this key itself (letters,
// digits, space), so that the text the window system sends for the same
// press is not typed twice.
bool KeyTypesItsCharacter(int virtualKey);

}  // namespace backend::live
