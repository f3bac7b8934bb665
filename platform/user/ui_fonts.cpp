/*
 * Creates the normal and bold interface fonts with a memory device context, and measures text by
 * selecting one of them into it.
 */
#include "platform/user/ui_fonts.h"

#include "platform/gdi/gdi.h"

namespace user {
namespace {

gdi::HFONT UiFont(std::int32_t weight) {
  gdi::LOGFONT font;
  font.lfHeight = -12;  // 9 points at 96 dots per inch
  font.lfWeight = weight;
  return gdi::CreateFontIndirect(font);
}

}  // namespace

UiFonts::UiFonts()
    : normal_(UiFont(gdi::FW_NORMAL)), bold_(UiFont(gdi::FW_BOLD)), measure_(gdi::CreateCompatibleDC(0)) {}

UiFonts::~UiFonts() {
  // Goes first, because Measure leaves a font selected in it and GDI does not delete a selected
  // font.
  gdi::DeleteDC(measure_);
  gdi::DeleteObject(normal_);
  gdi::DeleteObject(bold_);
}

gdi::SIZE UiFonts::Measure(const std::string& ansi, bool bold) const {
  gdi::SelectObject(measure_, bold ? bold_ : normal_);
  // A space stands in to obtain the line height; its width is dropped below.
  const std::string text = ansi.empty() ? std::string(" ") : ansi;
  gdi::SIZE size;
  gdi::GetTextExtentPoint32A(measure_, text.data(), static_cast<std::int32_t>(text.size()), &size);
  if (ansi.empty()) size.cx = 0;
  return size;
}

}  // namespace user
