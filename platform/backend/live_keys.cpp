/*
 * Maps SDL key codes to virtual keys by offset within contiguous ranges and by a switch for the
 * rest, and tells which of those keys need no separate text event.
 */
#include "platform/backend/live_keys.h"

#include <SDL.h>

#include "platform/user/types.h"

namespace backend::live {

int VirtualKeyOf(std::int32_t sdlKey) {
  // SDL's letter codes are the lowercase ASCII ones, while virtual keys use the uppercase: SDLK_c
  // is 2 past SDLK_a and gives 'C'.
  if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return 'A' + (sdlKey - SDLK_a);
  if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return '0' + (sdlKey - SDLK_0);
  if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return user::VK_F1 + (sdlKey - SDLK_F1);
  switch (sdlKey) {
    case SDLK_BACKSPACE: return user::VK_BACK;
    case SDLK_TAB: return user::VK_TAB;
    // Keys that exist twice, such as Enter or the left and right modifiers, share one virtual key,
    // so the side is lost.
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return user::VK_RETURN;
    case SDLK_ESCAPE: return user::VK_ESCAPE;
    case SDLK_SPACE: return user::VK_SPACE;
    case SDLK_LEFT: return user::VK_LEFT;
    case SDLK_UP: return user::VK_UP;
    case SDLK_RIGHT: return user::VK_RIGHT;
    case SDLK_DOWN: return user::VK_DOWN;
    case SDLK_DELETE: return user::VK_DELETE;
    case SDLK_PAGEUP: return 0x21;
    case SDLK_PAGEDOWN: return 0x22;
    case SDLK_END: return 0x23;
    case SDLK_HOME: return 0x24;
    case SDLK_INSERT: return 0x2D;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return user::VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return user::VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return user::VK_MENU;
    default: return 0;
  }
}

bool KeyTypesItsCharacter(int virtualKey) {
  return (virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9') ||
         virtualKey == user::VK_SPACE;
}

}  // namespace backend::live
