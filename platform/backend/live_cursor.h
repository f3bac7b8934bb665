#pragma once
// The window's cursor kept in step with the user layer's: shown while
// ShowCursor's count is 0 or more, shaped as the current cursor.
namespace backend::live {

void SyncCursor();
void ForgetCursors();  // frees the SDL cursors made so far

}  // namespace backend::live
