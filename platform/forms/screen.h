#pragma once
// The runtime's Screen object: the screen's size in twips, twips per pixel,
// and a MousePointer that, when not 0, shows over every window of this
// layer.
#include <cstdint>

#include "platform/ole/variant.h"

namespace forms {

struct Screen {
  static float TwipsPerPixelX();  // 15 at 96 dots per inch
  static float TwipsPerPixelY();
  static float Width();   // twips
  static float Height();  // twips
  static std::int16_t MousePointer();
  static void SetMousePointer(std::int16_t value);  // error 380 as controls refuse it
  static ole::ObjectPtr MouseIcon();
  static void SetMouseIcon(ole::ObjectPtr picture);
};

}  // namespace forms
