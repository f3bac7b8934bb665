#pragma once
// The answers the script queues for dialogs (user/answers.h): the kind each
// dialog takes and the texts it understands.
namespace host::runner {

inline constexpr const char* kSaveAnswer = "save";  // the path chosen, or kSaveCancel
inline constexpr const char* kSaveCancel = "";
inline constexpr const char* kPrinterAnswer = "printer";
inline constexpr const char* kPrinterOk = "ok";
inline constexpr const char* kPrinterCancel = "cancel";
inline constexpr const char* kMsgBoxAnswer = "msgbox";
inline constexpr const char* kMsgBoxYes = "yes";
inline constexpr const char* kMsgBoxNo = "no";

}  // namespace host::runner
