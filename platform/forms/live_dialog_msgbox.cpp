/*
 * Lays out a message box, draws it and maps its buttons to answer texts. The request's button
 * number packs several choices into bit groups: ChoicesOf reads the button set, IconOf the icon,
 * and LayOutMessageBox the default button. The layout is computed in full before the window
 * exists, because the box's size depends on the wrapped prompt and the button row.
 * PresentMessageBox then only draws from that layout and looks up the answer by button index.
 */
#include <algorithm>

#include "platform/forms/live_dialog_kinds.h"
#include "platform/forms/msgbox.h"
#include "platform/gdi/gdi.h"
#include "platform/ole/string.h"
#include "platform/user/screen.h"

namespace forms::detail {
namespace {

constexpr std::int32_t kIconSize = 32;
constexpr std::int32_t kMaxTextWidth = 400;

// Ties a button's caption to its answer, so that the caption may vary with the locale while the
// answer stays fixed.
struct Choice {
  DialogWord word;
  const char* answer;
};

// Only the low four bits count. For vbYesNo + vbQuestion, 4 + 32 = 36, the mask leaves 4 and the
// box gets Yes and No. An unknown set falls back to OK, so the list is never empty, which the
// layout relies on.
std::vector<Choice> ChoicesOf(std::int32_t buttons) {
  switch (buttons & 0xF) {
    case vbOKCancel: return {{DialogWord::Ok, "ok"}, {DialogWord::Cancel, "cancel"}};
    case vbAbortRetryIgnore:
      return {{DialogWord::Abort, "abort"}, {DialogWord::Retry, "retry"}, {DialogWord::Ignore, "ignore"}};
    case vbYesNoCancel: return {{DialogWord::Yes, "yes"}, {DialogWord::No, "no"}, {DialogWord::Cancel, "cancel"}};
    case vbYesNo: return {{DialogWord::Yes, "yes"}, {DialogWord::No, "no"}};
    case vbRetryCancel: return {{DialogWord::Retry, "retry"}, {DialogWord::Cancel, "cancel"}};
    default: return {{DialogWord::Ok, "ok"}};
  }
}

MsgBoxIcon IconOf(std::int32_t buttons) {
  // Bits 4 to 6 hold the icon: 36 masked with 0x70 leaves 32, the question mark.
  switch (buttons & 0x70) {
    case vbCritical: return MsgBoxIcon::Critical;
    case vbQuestion: return MsgBoxIcon::Question;
    case vbExclamation: return MsgBoxIcon::Exclamation;
    case vbInformation: return MsgBoxIcon::Information;
    default: return MsgBoxIcon::None;
  }
}

// Lines break at line ends (CR LF, LF or CR) and between words; a word
// wider than the width stands on a line of its own.
std::vector<std::string> Wrap(const std::string& text, const user::UiFonts& fonts, std::int32_t width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    // A failed find gives npos, the largest value, so the minimum is the nearer line end, or npos
    // on the last paragraph.
    const std::size_t end = std::min(text.find('\r', start), text.find('\n', start));
    const std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string line;
    std::size_t at = 0;
    // Runs at least once, so an empty paragraph still yields an empty line and blank lines in the
    // prompt are kept.
    do {
      const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
      const std::string word = paragraph.substr(at, space - at);
      std::string joined = line.empty() ? word : line + " " + word;
      // The test on an empty line is what lets an overlong word stand: it is taken as it is and
      // the next word starts a new line.
      if (!line.empty() && fonts.Measure(joined).cx > width) {
        lines.push_back(line);
        joined = word;
      }
      line = std::move(joined);
      // After the last word this is one past the paragraph's length, which ends the loop. A
      // trailing space gives exactly the length, and one more round with an empty word.
      at = space + 1;
    } while (at <= paragraph.size());
    lines.push_back(line);
    if (end == std::string::npos) break;
    // CR LF counts as one line end: in "a\r\nb" the end is 1 and the next start 3. A prompt that
    // finishes with a line end gets a last empty line.
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

// A triangle standing on its base, drawn one row at a time.
void Triangle(gdi::HDC dc, const gdi::RECT& r, gdi::COLORREF fill, gdi::COLORREF outline) {
  const gdi::HBRUSH edge = gdi::CreateSolidBrush(outline), inside = gdi::CreateSolidBrush(fill);
  const std::int32_t size = r.bottom - r.top, cx = (r.left + r.right) / 2;
  for (std::int32_t y = 0; y < size; ++y) {
    // Half the width grows by one every second row: 0, 1, 1, 2 and so on. The top row is two
    // pixels, both outline, and the last row is filled with the outline colour to close the base.
    const std::int32_t half = (y + 1) / 2, row = r.top + y;
    gdi::FillRect(dc, {cx - half - 1, row, cx + half + 1, row + 1}, y + 1 == size ? edge : inside);
    gdi::FillRect(dc, {cx - half - 1, row, cx - half, row + 1}, edge);
    gdi::FillRect(dc, {cx + half, row, cx + half + 1, row + 1}, edge);
  }
  gdi::DeleteObject(edge);
  gdi::DeleteObject(inside);
}

void Glyph(gdi::HDC dc, const gdi::RECT& r, const char* glyph, gdi::COLORREF color) {
  gdi::LOGFONT description;
  // A negative height asks for characters of 24 pixels rather than a line cell of 24.
  description.lfHeight = -24;
  description.lfWeight = gdi::FW_BOLD;
  const gdi::HFONT font = gdi::CreateFontIndirect(description);
  const gdi::HGDIOBJ old = gdi::SelectObject(dc, font);
  gdi::SIZE size;
  gdi::GetTextExtentPoint32A(dc, glyph, 1, &size);
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::SetTextColor(dc, color);
  gdi::TextOutA(dc, (r.left + r.right - size.cx) / 2, (r.top + r.bottom - size.cy) / 2 + 1, glyph, 1);
  gdi::SelectObject(dc, old);
  gdi::DeleteObject(font);
}

void Disc(gdi::HDC dc, const gdi::RECT& r, gdi::COLORREF fill, gdi::COLORREF outline) {
  const gdi::HBRUSH brush = gdi::CreateSolidBrush(fill);
  const gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 1, outline);
  const gdi::HGDIOBJ oldBrush = gdi::SelectObject(dc, brush), oldPen = gdi::SelectObject(dc, pen);
  gdi::Ellipse(dc, r.left, r.top, r.right, r.bottom);
  // The old brush and pen are selected again before the new ones are deleted, as a selected object
  // must not be deleted.
  gdi::SelectObject(dc, oldBrush);
  gdi::SelectObject(dc, oldPen);
  gdi::DeleteObject(brush);
  gdi::DeleteObject(pen);
}

void DrawIcon(gdi::HDC dc, MsgBoxIcon icon, const gdi::RECT& r) {
  constexpr gdi::COLORREF kBlue = gdi::RGB(0, 0, 255), kRed = gdi::RGB(255, 0, 0), kYellow = gdi::RGB(255, 255, 0);
  switch (icon) {
    case MsgBoxIcon::Question:
      Disc(dc, r, 0xFFFFFF, 0x808080);
      Glyph(dc, r, "?", kBlue);
      break;
    case MsgBoxIcon::Information:
      Disc(dc, r, 0xFFFFFF, 0x808080);
      Glyph(dc, r, "i", kBlue);
      break;
    case MsgBoxIcon::Exclamation:
      Triangle(dc, r, kYellow, 0x000000);
      // Moving the top down by 6 moves the centred mark down by 3, towards the wider part of the
      // triangle.
      Glyph(dc, gdi::RECT{r.left, r.top + 6, r.right, r.bottom}, "!", 0x000000);
      break;
    case MsgBoxIcon::Critical: {
      Disc(dc, r, kRed, gdi::RGB(128, 0, 0));
      const gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 3, 0xFFFFFF);
      const gdi::HGDIOBJ old = gdi::SelectObject(dc, pen);
      // LineTo leaves out its end point, hence the uneven offsets. In a square from 0 to 32 one
      // stroke runs from (10,10) to (21,21) and the other from (21,10) to (10,21), so the cross is
      // symmetrical.
      gdi::MoveToEx(dc, r.left + 10, r.top + 10, nullptr);
      gdi::LineTo(dc, r.right - 10, r.bottom - 10);
      gdi::MoveToEx(dc, r.right - 11, r.top + 10, nullptr);
      gdi::LineTo(dc, r.left + 9, r.bottom - 10);
      gdi::SelectObject(dc, old);
      gdi::DeleteObject(pen);
      break;
    }
    case MsgBoxIcon::None: break;
  }
}

}  // namespace

MessageBoxLayout LayOutMessageBox(const DialogRequest& request, const user::UiFonts& fonts) {
  MessageBoxLayout layout;
  layout.box.title = ole::ToAnsi(request.notice.title);
  layout.icon = IconOf(request.buttons);
  const std::int32_t screenWidth = user::GetScreenSize().cx;
  // Leaves 120 pixels of the screen for icon and margins, within 100 to 400: a screen 640 wide
  // gives 400, one 480 wide gives 360.
  const std::int32_t maxText = std::max(std::min(kMaxTextWidth, screenWidth - 120), 100);
  layout.lines = Wrap(ole::ToAnsi(request.notice.text), fonts, maxText);
  layout.lineHeight = fonts.Measure("").cy;

  const std::int32_t left = kBoxFrame + kBoxMargin, top = kBoxFrame + kBoxTitleHeight + kBoxMargin;
  const bool hasIcon = layout.icon != MsgBoxIcon::None;
  if (hasIcon) layout.iconRect = gdi::RECT{left, top, left + kIconSize, top + kIconSize};
  std::int32_t textWidth = 0;
  for (const std::string& line : layout.lines) textWidth = std::max(textWidth, fonts.Measure(line).cx);
  const auto textHeight = static_cast<std::int32_t>(layout.lines.size()) * layout.lineHeight;
  // The taller of icon and text sets the height, and the text is centred in it: one line of 13
  // pixels beside the icon starts (32 - 13) / 2 = 9 below the top.
  const std::int32_t contentHeight = std::max(textHeight, hasIcon ? kIconSize : 0);
  layout.text = gdi::POINT{hasIcon ? left + kIconSize + kBoxMargin : left, top + (contentHeight - textHeight) / 2};

  const std::vector<Choice> choices = ChoicesOf(request.buttons);
  std::vector<std::string> texts;
  for (const Choice& c : choices) {
    texts.push_back(DialogText(c.word));
    layout.answers.push_back(c.answer);
  }
  const std::int32_t buttonsTop = top + contentHeight + kBoxMargin + 2;
  // This first row serves only to learn its width, which doesn't depend on where it stands. The
  // row is laid out again once the box's width is known.
  const std::vector<BoxButton> row = ButtonRow(texts, fonts, buttonsTop, 0);
  const std::int32_t rowWidth = row.back().rect.right - row.front().rect.left;
  // The widest of four needs wins: icon with text, the button row with equal margins, the bold
  // title, and a minimum of 160.
  layout.box.size.cx = std::max({layout.text.x + textWidth + kBoxMargin + kBoxFrame, rowWidth + 2 * left,
                                 fonts.Measure(layout.box.title, true).cx + 40, 160});
  layout.box.size.cy = buttonsTop + kBoxButtonHeight + kBoxMargin + kBoxFrame;
  layout.box.buttons = ButtonRow(texts, fonts, buttonsTop, layout.box.size.cx);
  // vbDefaultButton2 and 3 (256, 512) move Enter to the second or third button.
  layout.box.defaultButton =
      std::min<std::size_t>(static_cast<std::size_t>((request.buttons >> 8) & 3), choices.size() - 1);
  // Escape: the last button, which is Cancel when the box has one (else OK
  // alone, No, Ignore).
  layout.box.cancelButton = choices.size() - 1;
  return layout;
}

std::optional<std::string> PresentMessageBox(const DialogRequest& request) {
  const user::UiFonts fonts;
  const MessageBoxLayout layout = LayOutMessageBox(request, fonts);
  BoxBody body;
  // Both callbacks hold references to locals here, which is sound because RunDialogBox returns
  // before they go out of scope. No input callback is set, so clicks outside the buttons do
  // nothing.
  body.draw = [&](gdi::HDC dc) {
    DrawIcon(dc, layout.icon, layout.iconRect);
    std::int32_t y = layout.text.y;
    for (const std::string& line : layout.lines) {
      DrawBoxText(dc, layout.text.x, y, line, fonts.Normal(), 0x000000);
      y += layout.lineHeight;
    }
  };
  // Press has already checked the index against the box's buttons, and answers has one entry for
  // each. Each button has an answer, so the first press closes the box.
  body.answer = [&](std::size_t button) { return std::optional<std::string>(layout.answers[button]); };
  return RunDialogBox(layout.box, body, fonts);
}

}  // namespace forms::detail
