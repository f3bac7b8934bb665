/*
 * Turns font objects into LOGFONT records, and measures and draws single lines of text with them.
 * Measuring and drawing each resolve the record to a font on every call that reaches the text
 * engine; drawing goes to the surface behind the device context.
 */
#include "platform/forms/font_map.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/target_dc.h"
#include "platform/gdi/text/text_engine.h"

namespace forms {

gdi::LOGFONT LogFontOf(const ole::StdFont& font) {
  gdi::LOGFONT lf;
  const double points = font.Size().toDouble();
  // A negative height asks for the character height rather than the cell height: 12 points give 12
  // * 96 / 72 = 16, stored as -16.
  lf.lfHeight = -static_cast<std::int32_t>(std::lround(points * 96.0 / 72.0));
  lf.lfWeight = font.Weight();
  lf.lfItalic = font.Italic() ? 1 : 0;
  lf.lfUnderline = font.Underline() ? 1 : 0;
  lf.lfStrikeOut = font.Strikethrough() ? 1 : 0;
  lf.lfCharSet = static_cast<std::uint8_t>(font.Charset() & 0xFF);
  const std::string name = ole::ToUtf8(font.Name());
  // Copies at most one byte less than the field holds, counted in UTF-8 bytes, which leaves room
  // for the terminator.
  std::memcpy(lf.lfFaceName, name.data(), std::min(name.size(), sizeof lf.lfFaceName - 1));
  return lf;
}

gdi::SIZE MeasureTextRun(const gdi::LOGFONT& font, std::u16string_view text) {
  const gdi::text::FontRef resolved = gdi::text::ResolveFont(font);
  gdi::SIZE size = gdi::text::MeasureText(*resolved, text);
  // Empty text has no width but keeps the measured height.
  if (text.empty()) size.cx = 0;
  return size;
}

void DrawTextRun(gdi::HDC dc, std::int32_t x, std::int32_t y, std::u16string_view text, const gdi::LOGFONT& font,
                 gdi::COLORREF color, const gdi::RECT& clip, bool opaque, gdi::COLORREF back) {
  gdi::SurfaceView surface;
  gdi::POINT origin;
  gdi::RECT writable;
  if (text.empty() || !gdi::GetDCSurface(dc, surface, origin, writable)) return;
  gdi::text::DrawOptions options;
  options.textColor = color;
  options.opaque = opaque;
  options.backColor = back;
  // Moves the clip by the origin and cuts it to the writable area: 10 to 50 with origin 100 and
  // writable 120 to 300 leaves 120 to 150.
  options.clip = gdi::RECT{std::max(writable.left, clip.left + origin.x), std::max(writable.top, clip.top + origin.y),
                           std::min(writable.right, clip.right + origin.x),
                           std::min(writable.bottom, clip.bottom + origin.y)};
  if (options.clip.left >= options.clip.right || options.clip.top >= options.clip.bottom) return;
  const gdi::text::FontRef resolved = gdi::text::ResolveFont(font);
  gdi::text::DrawText(*resolved, text, surface, x + origin.x, y + origin.y, options);
}

}  // namespace forms
