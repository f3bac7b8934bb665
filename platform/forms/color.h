#pragma once
// Colours as the controls hold them: OLE colours, where &H80000000 | index
// names a system colour that is looked up when drawing.
#include <cstdint>

#include "platform/gdi/types.h"

namespace forms {

// The system colour indexes the designs use.
constexpr std::int32_t vbWindowBackground = static_cast<std::int32_t>(0x80000005u);
constexpr std::int32_t vbWindowText = static_cast<std::int32_t>(0x80000008u);
constexpr std::int32_t vbButtonFace = static_cast<std::int32_t>(0x8000000Fu);
constexpr std::int32_t vbGrayText = static_cast<std::int32_t>(0x80000011u);
constexpr std::int32_t vbButtonText = static_cast<std::int32_t>(0x80000012u);

// The colour an OLE colour draws as. A system colour index beyond the table
// is refused with error 380, as the runtime refuses it.
gdi::COLORREF TranslateColor(std::int32_t oleColor);

}  // namespace forms
