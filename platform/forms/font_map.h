#pragma once
// Font objects as the drawing layer takes them, and text runs drawn with
// them on a device context.
#include <string_view>

#include "platform/gdi/types.h"
#include "platform/ole/std_font.h"

namespace forms {

// Character height from the point size at 96 dots per inch, weight, italic,
// underline, strikeout and face name of the font object.
gdi::LOGFONT LogFontOf(const ole::StdFont& font);

// Width and height in pixels of a line of text in the font.
gdi::SIZE MeasureTextRun(const gdi::LOGFONT& font, std::u16string_view text);

// Draws a line of text with its cell's top-left corner at (x, y) in device
// coordinates, clipped to `clip` (device coordinates) and the device
// context. The background of the cell is filled only when `opaque`.
void DrawTextRun(gdi::HDC dc, std::int32_t x, std::int32_t y, std::u16string_view text, const gdi::LOGFONT& font,
                 gdi::COLORREF color, const gdi::RECT& clip, bool opaque = false, gdi::COLORREF back = 0xFFFFFF);

}  // namespace forms
