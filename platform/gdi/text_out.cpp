// Text output in a device context's font and colours, through the text
// engine. The text arrives in the ANSI code page.
#include "platform/ole/string.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/target_dc.h"
#include "platform/gdi/text/text_engine.h"

namespace gdi {
using namespace detail;

// (x, y) is the top-left corner of the text's cell box; with background
// mode OPAQUE the box is filled with the background colour first.
bool TextOutA(HDC handle, std::int32_t x, std::int32_t y, const char* text, std::int32_t length) {
  const DeviceContext* dc = FindDC(handle);
  Canvas canvas;
  if (!dc || !MakeCanvas(*dc, canvas) || length < 0 || (length > 0 && !text)) return false;
  if (length == 0) return true;
  const text::Font* font = GetDCFont(handle, text::ResolveFont);
  if (!font) return false;
  text::DrawOptions options;
  options.textColor = ColorFromPixel(CanvasPixel(canvas, dc->textColor));
  options.backColor = ColorFromPixel(CanvasPixel(canvas, dc->backColor));
  options.opaque = dc->backMode == OPAQUE;
  options.clip = canvas.clip;
  text::DrawText(*font, ole::FromAnsi(std::string_view(text, static_cast<std::size_t>(length))), canvas.surface,
                 x + canvas.origin.x, y + canvas.origin.y, options);
  return true;
}

bool GetTextExtentPoint32A(HDC handle, const char* text, std::int32_t length, SIZE* size) {
  if (!size || length < 0 || (length > 0 && !text) || !FindDC(handle)) return false;
  const text::Font* font = GetDCFont(handle, text::ResolveFont);
  if (!font) return false;
  *size = text::MeasureText(*font, ole::FromAnsi(std::string_view(text, static_cast<std::size_t>(length))));
  return true;
}

}  // namespace gdi
