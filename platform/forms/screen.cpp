/*
 * Gives screen sizes in twips, the pixel size times 15 (1920 pixels wide gives 28800), and keeps
 * one pointer shape and icon per thread. Both setters store first and call ShowPointerChange
 * after, so the new state is in place when it runs.
 */
#include "platform/forms/screen.h"

#include "platform/forms/scale.h"
#include "platform/forms/windowed.h"
#include "platform/user/screen.h"

namespace forms {
namespace {

struct ScreenState {
  std::int16_t mousePointer = 0;
  ole::ObjectPtr mouseIcon;
};
thread_local ScreenState screen;

}  // namespace

float Screen::TwipsPerPixelX() { return static_cast<float>(kTwipsPerPixel); }
float Screen::TwipsPerPixelY() { return static_cast<float>(kTwipsPerPixel); }
float Screen::Width() { return static_cast<float>(user::GetScreenSize().cx * kTwipsPerPixel); }
float Screen::Height() { return static_cast<float>(user::GetScreenSize().cy * kTwipsPerPixel); }
std::int16_t Screen::MousePointer() { return screen.mousePointer; }
void Screen::SetMousePointer(std::int16_t value) {
  // When CheckedMousePointer throws, the old value stays.
  screen.mousePointer = detail::CheckedMousePointer(value);
  detail::ShowPointerChange(0);
}
ole::ObjectPtr Screen::MouseIcon() { return screen.mouseIcon; }
void Screen::SetMouseIcon(ole::ObjectPtr picture) {
  screen.mouseIcon = std::move(picture);
  detail::ShowPointerChange(0);
}

}  // namespace forms
