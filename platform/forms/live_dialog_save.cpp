/*
 * Builds the save dialog: a file name field, an optional file type box and the Save and Cancel
 * buttons. Layout turns the request into rectangles and a starting type. Presenting keeps that
 * layout and the text field as shared state: the input callback changes them, the draw callback
 * shows them and the answer callback reads the field. Without a filter the type row is left out of
 * layout, drawing and mouse handling alike.
 */
#include <algorithm>

#include "platform/forms/button_face.h"
#include "platform/forms/live_dialog_field.h"
#include "platform/forms/live_dialog_kinds.h"
#include "platform/gdi/gdi.h"
#include "platform/ole/string.h"

namespace forms::detail {
namespace {

constexpr std::int32_t kWidth = 460;
constexpr std::int32_t kRowHeight = 21;
constexpr std::int32_t kRowGap = 8;
constexpr std::int32_t kArrowWidth = 17;  // the type box's drop-down button

// The descriptions of "description|pattern|description|pattern...".
std::vector<std::string> Descriptions(const ole::String& filter) {
  // The pieces alternate between description and pattern, and just the descriptions are kept:
  // "BMP|*.bmp|GIF|*.gif" gives "BMP" and "GIF".
  std::vector<std::string> descriptions;
  std::size_t start = 0;
  bool description = true;
  // The last piece has no bar after it, so its end is the filter's size and start then moves one
  // past that, which ends the loop. The empty test is needed because 0 <= 0 would otherwise let an
  // empty filter yield one blank description.
  while (start <= filter.size() && !filter.empty()) {
    std::size_t bar = filter.find(u'|', start);
    if (bar == ole::String::npos) bar = filter.size();
    if (description) descriptions.push_back(ole::ToAnsi(filter.substr(start, bar - start)));
    description = !description;
    start = bar + 1;
  }
  return descriptions;
}

bool Inside(const gdi::RECT& r, gdi::POINT p) {
  // Left and top belong to the rectangle, right and bottom do not, so neighbouring rectangles
  // never both claim a point.
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void DrawTypeBox(gdi::HDC dc, const gdi::RECT& r, const std::string& text, const user::UiFonts& fonts) {
  FillSolid(dc, r, 0xFFFFFF);
  DrawEdge3D(dc, r, true);
  const gdi::RECT arrow = InsideEdge(gdi::RECT{r.right - 2 - kArrowWidth, r.top, r.right, r.bottom});
  DrawButtonFace(dc, arrow, false);
  const std::int32_t cx = (arrow.left + arrow.right) / 2, cy = (arrow.top + arrow.bottom) / 2;
  // Four one-pixel rows form a triangle pointing down. Each row loses a pixel on both sides, so
  // the widths are 7, 5, 3 and 1.
  for (std::int32_t i = 0; i < 4; ++i) FillSolid(dc, {cx - 3 + i, cy - 2 + i, cx + 4 - i, cy - 1 + i}, 0x000000);
  const gdi::SIZE size = fonts.Measure(text);
  DrawBoxText(dc, r.left + 4, (r.top + r.bottom - size.cy) / 2, text, fonts.Normal(), 0x000000);
}

}  // namespace

SaveDialogLayout LayOutSaveDialog(const DialogRequest& request, const user::UiFonts& fonts) {
  SaveDialogLayout layout;
  layout.box.title = ole::ToAnsi(request.notice.title);
  layout.types = Descriptions(request.filter);
  // The request counts types from 1. Zero and negative values are raised to 1 before the cast,
  // which would otherwise turn them into huge indexes. An index past the end picks the first type:
  // 3 with two types gives 2, which is out of range, so 0.
  const auto index = static_cast<std::size_t>(std::max<std::int16_t>(request.filterIndex, 1)) - 1;
  layout.type = index < layout.types.size() ? index : 0;

  const std::string nameLabel = DialogText(DialogWord::FileName), typeLabel = DialogText(DialogWord::SaveAsType);
  const std::int32_t left = kBoxFrame + kBoxMargin, right = kWidth - kBoxFrame - kBoxMargin;
  // One column width serves both labels, so the field and the type box start at the same x; the 8
  // pixels separate label and box.
  const std::int32_t labels = std::max(fonts.Measure(nameLabel).cx, fonts.Measure(typeLabel).cx) + 8;
  const std::int32_t textHeight = fonts.Measure("").cy;
  std::int32_t y = kBoxFrame + kBoxTitleHeight + kBoxMargin;
  // Centres the label in its row: text 13 pixels high in a row of 21 starts 4 pixels down.
  layout.nameLabel = gdi::POINT{left, y + (kRowHeight - textHeight) / 2};
  layout.field = gdi::RECT{left + labels, y, right, y + kRowHeight};
  y += kRowHeight;
  // With no types, y stays at the end of the name row, so the buttons move up and the box is 29
  // pixels lower in height (row 21 plus gap 8).
  if (!layout.types.empty()) {
    y += kRowGap;
    layout.typeLabel = gdi::POINT{left, y + (kRowHeight - textHeight) / 2};
    layout.typeBox = gdi::RECT{left + labels, y, right, y + kRowHeight};
    y += kRowHeight;
  }
  const std::int32_t buttonsTop = y + kBoxMargin + 2;
  layout.box.buttons =
      ButtonRow({DialogText(DialogWord::Save), DialogText(DialogWord::Cancel)}, fonts, buttonsTop, kWidth, right);
  layout.box.defaultButton = 0;
  layout.box.cancelButton = 1;
  layout.box.size = gdi::SIZE{kWidth, buttonsTop + kBoxButtonHeight + kBoxMargin + kBoxFrame};
  return layout;
}

std::optional<std::string> PresentSaveDialog(const DialogRequest& request) {
  const user::UiFonts fonts;
  SaveDialogLayout layout = LayOutSaveDialog(request, fonts);
  // Declared before the callbacks, which refer to it; it must outlive the RunDialogBox call.
  TextField field = SelectedField(request.fileName);
  BoxBody body;
  body.draw = [&](gdi::HDC dc) {
    DrawBoxText(dc, layout.nameLabel.x, layout.nameLabel.y, DialogText(DialogWord::FileName), fonts.Normal(), 0);
    DrawTextField(dc, layout.field, field, fonts.Normal());
    if (layout.types.empty()) return;
    DrawBoxText(dc, layout.typeLabel.x, layout.typeLabel.y, DialogText(DialogWord::SaveAsType), fonts.Normal(), 0);
    DrawTypeBox(dc, layout.typeBox, layout.types[layout.type], fonts);
  };
  body.input = [&](user::UINT message, user::WPARAM wParam, user::LPARAM lParam) {
    switch (message) {
      case user::WM_KEYDOWN: return EditFieldKey(field, static_cast<int>(wParam));
      case user::WM_CHAR: return EditFieldCharacter(field, static_cast<char16_t>(wParam));
      case user::WM_LBUTTONDOWN:
        if (layout.types.empty() ||
            !Inside(layout.typeBox, gdi::POINT{user::GET_X_LPARAM(lParam), user::GET_Y_LPARAM(lParam)})) {
          return false;
        }
        // A click steps to the next type and wraps after the last: with three types, 2 becomes 0.
        // The modulo needs a nonempty list, which the test above ensures.
        layout.type = (layout.type + 1) % layout.types.size();
        return true;
      default: return false;
    }
  };
  body.answer = [&](std::size_t button) -> std::optional<std::string> {
    if (button == layout.box.cancelButton) return std::string();  // the empty path is Cancel
    // Save with an empty name gives no answer at all, because an empty string would read as
    // Cancel.
    if (field.text.empty()) return std::nullopt;
    return ole::ToUtf8(field.text);
  };
  return RunDialogBox(layout.box, body, fonts);
}

}  // namespace forms::detail
