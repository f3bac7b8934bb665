/*
 * Edits and paints one line of text held in a TextField. The selection is the span between caret
 * and anchor in either order, and equal values mean there is none. The editing functions change
 * only the text and those two positions; DrawTextField later works out the scroll from the caret,
 * because that needs the font's widths. Callers pass keys and characters separately and repaint
 * when told that one was taken.
 */
#include "platform/forms/live_dialog_field.h"

#include <algorithm>

#include "platform/forms/button_face.h"
#include "platform/gdi/gdi.h"
#include "platform/user/types.h"

namespace forms::detail {
namespace {

constexpr gdi::COLORREF kSelection = gdi::RGB(0, 0, 128);
constexpr std::int32_t kInset = 4;  // from the box's outer edge to the text

std::size_t SelectionStart(const TextField& f) { return std::min(f.caret, f.anchor); }
std::size_t SelectionEnd(const TextField& f) { return std::max(f.caret, f.anchor); }

// Returns whether anything was removed, so Backspace and Delete can fall back to a single
// character when nothing was selected.
bool RemoveSelection(TextField& f) {
  if (f.caret == f.anchor) return false;
  const std::size_t start = SelectionStart(f);
  f.text.erase(start, SelectionEnd(f) - start);
  f.caret = f.anchor = start;
  return true;
}

void MoveTo(TextField& f, std::size_t at) { f.caret = f.anchor = at; }

// Pixels taken by the first `length` bytes in the font now selected in dc, so the field's font
// must be selected beforehand.
std::int32_t Width(gdi::HDC dc, const std::string& ansi, std::size_t length) {
  gdi::SIZE size;
  gdi::GetTextExtentPoint32A(dc, ansi.data(), static_cast<std::int32_t>(length), &size);
  return size.cx;
}

}  // namespace

TextField SelectedField(ole::String text) {
  TextField field;
  // The length is read before the text is moved away. The anchor keeps its default 0, which makes
  // the whole text the selection.
  field.caret = text.size();
  field.text = std::move(text);
  return field;
}

bool EditFieldKey(TextField& f, int virtualKey) {
  const bool selected = f.caret != f.anchor;
  switch (virtualKey) {
    case user::VK_LEFT:
      // With caret 5 and anchor 2, Left goes to 2 and Right to 5. Without a selection the caret
      // moves by one and stops at either end; the key still counts as taken there.
      MoveTo(f, selected ? SelectionStart(f) : f.caret - (f.caret > 0 ? 1 : 0));
      return true;
    case user::VK_RIGHT:
      MoveTo(f, selected ? SelectionEnd(f) : std::min(f.caret + 1, f.text.size()));
      return true;
    case user::VK_HOME:
      MoveTo(f, 0);
      return true;
    case user::VK_END:
      MoveTo(f, f.text.size());
      return true;
    case user::VK_BACK:
      if (!RemoveSelection(f) && f.caret > 0) {
        f.text.erase(f.caret - 1, 1);
        MoveTo(f, f.caret - 1);
      }
      return true;
    case user::VK_DELETE:
      if (!RemoveSelection(f) && f.caret < f.text.size()) f.text.erase(f.caret, 1);
      return true;
    default:
      return false;
  }
}

bool EditFieldCharacter(TextField& f, char16_t character) {
  // Control characters are refused, so the character 8 that accompanies a Backspace key is not
  // inserted after EditFieldKey has done the deleting.
  if (character < 32 || character == 127) return false;
  RemoveSelection(f);
  f.text.insert(f.caret, 1, character);
  MoveTo(f, f.caret + 1);
  return true;
}

void DrawTextField(gdi::HDC dc, const gdi::RECT& rect, TextField& f, gdi::HFONT font) {
  FillSolid(dc, rect, 0xFFFFFF);
  DrawEdge3D(dc, rect, true);
  const gdi::RECT inner{rect.left + kInset, rect.top + 2, rect.right - kInset, rect.bottom - 2};
  const std::int32_t width = inner.right - inner.left, height = inner.bottom - inner.top;
  if (width <= 0 || height <= 0) return;
  // The text is drawn on a bitmap of the inner box, which clips it.
  const gdi::HDC mem = gdi::CreateCompatibleDC(dc);
  const gdi::HBITMAP bitmap = gdi::CreateCompatibleBitmap(dc, width, height);
  const gdi::HGDIOBJ oldBitmap = gdi::SelectObject(mem, bitmap);
  const gdi::HGDIOBJ oldFont = gdi::SelectObject(mem, font);
  FillSolid(mem, {0, 0, width, height}, 0xFFFFFF);
  const std::string ansi = ole::ToAnsi(f.text);  // one byte per code unit: positions carry over
  const std::int32_t caretX = Width(mem, ansi, f.caret);
  // Scrolls no further than needed. In a width of 100 with the caret at 150, the range is 51 to
  // 150, so a scroll of 0 becomes 51 and the caret lands on the last column, 99. The early return
  // on an empty box keeps the range in order.
  f.scroll = std::clamp(f.scroll, std::max(caretX - (width - 1), 0), caretX);
  gdi::SIZE cell;
  // Measured on a blank so that an empty field still has a line height for its caret.
  gdi::GetTextExtentPoint32A(mem, " ", 1, &cell);
  const std::int32_t x = -f.scroll, y = (height - cell.cy) / 2;
  gdi::SetBkMode(mem, gdi::TRANSPARENT);
  gdi::SetTextColor(mem, 0x000000);
  gdi::TextOutA(mem, x, y, ansi.data(), static_cast<std::int32_t>(ansi.size()));
  if (f.caret != f.anchor) {
    const std::size_t start = SelectionStart(f), end = SelectionEnd(f);
    // The selected part is drawn a second time over the plain text, placed by the width of what
    // precedes it.
    const std::int32_t left = x + Width(mem, ansi, start);
    FillSolid(mem, {left, y, x + Width(mem, ansi, end), y + cell.cy}, kSelection);
    gdi::SetTextColor(mem, 0xFFFFFF);
    gdi::TextOutA(mem, left, y, ansi.data() + start, static_cast<std::int32_t>(end - start));
  }
  FillSolid(mem, {x + caretX, y, x + caretX + 1, y + cell.cy}, 0x000000);
  gdi::BitBlt(dc, inner.left, inner.top, width, height, mem, 0, 0, gdi::SRCCOPY);
  // The old objects go back first, since a bitmap must not be deleted while it is selected in a
  // device context.
  gdi::SelectObject(mem, oldFont);
  gdi::SelectObject(mem, oldBitmap);
  gdi::DeleteObject(bitmap);
  gdi::DeleteDC(mem);
}

}  // namespace forms::detail
