/*
 * Measures and draws the balloon's ANSI text. Both paths resolve the font through BalloonFont and
 * convert the string the same way, so layout and drawing work from the same face and characters.
 */
#include "platform/gdi/text/text_engine.h"
#include "platform/ole/string.h"
#include "platform/user/tooltip_balloon.h"

namespace user::detail {

namespace {
gdi::text::FontRef BalloonFont(const gdi::LOGFONT& font, bool bold) {
  gdi::LOGFONT description = font;
  // Changes a copy, so the caller's font keeps its own weight for the body text.
  if (bold) description.lfWeight = gdi::FW_BOLD;
  return gdi::text::ResolveFont(description);
}
}  // namespace

gdi::LOGFONT DefaultBalloonFont() {
  gdi::LOGFONT font;
  // Negative means character height: 9 * 96 / 72 = 12.
  font.lfHeight = -12;  // 9 points at 96 dots per inch
  return font;
}

SIZE MeasureBalloonText(const gdi::LOGFONT& font, const std::string& ansi, bool bold) {
  return gdi::text::MeasureText(*BalloonFont(font, bold), ole::FromAnsi(ansi));
}

void DrawBalloonText(const gdi::SurfaceView& surface, const gdi::LOGFONT& font, std::int32_t x, std::int32_t y,
                     const std::string& ansi, bool bold, COLORREF color) {
  gdi::text::DrawOptions options;
  options.textColor = color;
  gdi::text::DrawText(*BalloonFont(font, bold), ole::FromAnsi(ansi), surface, x, y, options);
}

}  // namespace user::detail
