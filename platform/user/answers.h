#pragma once
// Answers the user gives to dialogs and menus, queued ahead by whoever plays
// the user (a headless test, a host script) and taken, in order, by the
// code that would show the dialog or menu. Kinds name the asker ("menu",
// "save", "printer", "msgbox"); values are texts the asker interprets.
#include <optional>
#include <string>
#include <string_view>

namespace user {

void PushAnswer(std::string kind, std::string value);
// The oldest answer of that kind; none when nothing is queued for it.
std::optional<std::string> TakeAnswer(std::string_view kind);
void ClearAnswers();

}  // namespace user
