// Placeholder until the control-hosting layer lands: forms are plain
// top-level windows and controls cannot be sited yet.
#include "host/runner/siting.h"

#include "platform/ole/error.h"
#include "platform/user/window.h"
#include "platform/user/window_proc.h"

namespace host::runner {
namespace {

constexpr const char* kFormClass = "ControlHostForm";

user::LRESULT FormProc(user::HWND hwnd, user::UINT message, user::WPARAM wParam, user::LPARAM lParam) {
  return user::DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

Sited ShowHostForm(const std::string& name, std::int32_t width, std::int32_t height) {
  user::WNDCLASS wc;
  wc.lpfnWndProc = FormProc;
  wc.lpszClassName = kFormClass;
  user::RegisterClass(&wc);
  const user::HWND hwnd = user::CreateWindowEx(0, kFormClass, name.c_str(), user::WS_VISIBLE, 0, 0, width, height,
                                               0, 0, 0, nullptr);
  return Sited{nullptr, nullptr, hwnd, nullptr};
}

Sited SiteControl(const Sited&, const std::string&, ole::ObjectPtr, std::int32_t, std::int32_t, std::int32_t,
                  std::int32_t) {
  throw ole::RuntimeError(ole::err::CannotCreateObject, "controls cannot be sited yet");
}

void UnloadHostForm(Sited& form) { user::DestroyWindow(form.hwnd); }

}  // namespace host::runner
