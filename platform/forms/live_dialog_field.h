#pragma once
// A single-line text field of a live dialog: its text, the caret and the
// selection, the keys that edit it, and its drawing. Internal to the live
// dialogs.
#include <cstddef>
#include <cstdint>

#include "platform/gdi/types.h"
#include "platform/ole/string.h"

namespace forms::detail {

struct TextField {
  ole::String text;
  std::size_t caret = 0;   // between code units, 0 to the text's length
  std::size_t anchor = 0;  // the selection's other end; the caret's place when nothing is selected
  std::int32_t scroll = 0;  // pixels of text hidden to the left, so that the caret shows
};

// A field holding `text` with all of it selected, the caret at the end.
TextField SelectedField(ole::String text);

// Left, Right, Home and End move the caret and drop the selection (Left
// and Right with a selection go to its start or end); Backspace and Delete
// remove the selection or the character before or after the caret. False
// for any other key.
bool EditFieldKey(TextField& field, int virtualKey);
// A character (32 or above) replaces the selection or goes in at the caret.
bool EditFieldCharacter(TextField& field, char16_t character);

// The sunken white box, the text (the selection highlighted) and the caret.
void DrawTextField(gdi::HDC dc, const gdi::RECT& rect, TextField& field, gdi::HFONT font);

}  // namespace forms::detail
