/*
 * A top byte of exactly &H80 selects the table lookup; with any other, that byte is dropped.
 */
#include "platform/forms/color.h"

#include "platform/ole/error.h"
#include "platform/user/sys_color.h"

namespace forms {
gdi::COLORREF TranslateColor(std::int32_t oleColor) {
  const auto bits = static_cast<std::uint32_t>(oleColor);
  if ((bits & 0xFF000000u) == 0x80000000u) {
    // &H8000000F gives index 15; an index equal to the count is already refused.
    const std::uint32_t index = bits & 0x00FFFFFFu;
    if (index >= static_cast<std::uint32_t>(user::kSystemColorCount)) {
      throw ole::RuntimeError(ole::err::InvalidPropertyValue);
    }
    return user::GetSysColor(static_cast<int>(index));
  }
  return bits & 0x00FFFFFFu;
}

}  // namespace forms
