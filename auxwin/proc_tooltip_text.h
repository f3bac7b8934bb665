#pragma once
// The window and timer procedures that hook platform windows for the unit
// map: the Ctrl-key timer and the balloon tooltip's window procedure.
#include <cstdint>

#include "platform/user/types.h"

namespace marvessa {

// Starts a window timer whose expiry is handled by TimerCtrlProc; the
// result of SetTimer.
std::uintptr_t IniciarTimerCtrl(user::HWND hwnd, std::uintptr_t nIDEvent, std::uint32_t uElapse);

}  // namespace marvessa
