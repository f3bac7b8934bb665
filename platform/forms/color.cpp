#include "platform/forms/color.h"

#include <array>

#include "platform/ole/error.h"

namespace forms {
namespace {

// The classic desktop scheme, 0x00BBGGRR.
constexpr std::array<gdi::COLORREF, 25> kSystemColors = {
    0xC0C0C0,  // 0 scroll bars
    0x808000,  // 1 desktop
    0x800000,  // 2 active title bar
    0x808080,  // 3 inactive title bar
    0xC0C0C0,  // 4 menu bar
    0xFFFFFF,  // 5 window background
    0x000000,  // 6 window frame
    0x000000,  // 7 menu text
    0x000000,  // 8 window text
    0xFFFFFF,  // 9 title bar text
    0xC0C0C0,  // 10 active border
    0xC0C0C0,  // 11 inactive border
    0x808080,  // 12 application workspace
    0x800000,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xC0C0C0,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 disabled text
    0x000000,  // 18 button text
    0xC0C0C0,  // 19 inactive title bar text
    0xFFFFFF,  // 20 button highlight
    0x000000,  // 21 3D dark shadow
    0xC0C0C0,  // 22 3D light
    0x000000,  // 23 tooltip text
    0xE1FFFF,  // 24 tooltip background
};

}  // namespace

gdi::COLORREF TranslateColor(std::int32_t oleColor) {
  const auto bits = static_cast<std::uint32_t>(oleColor);
  if ((bits & 0xFF000000u) == 0x80000000u) {
    const std::uint32_t index = bits & 0x00FFFFFFu;
    if (index >= kSystemColors.size()) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
    return kSystemColors[index];
  }
  return bits & 0x00FFFFFFu;
}

}  // namespace forms
