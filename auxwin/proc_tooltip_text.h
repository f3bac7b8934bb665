#pragma once
// The window and timer procedures that hook platform windows for the unit
// map: the Ctrl-key timer and the balloon tooltip's window procedure.
#include <cstdint>

#include "platform/ole/bool.h"
#include "platform/ole/object.h"
#include "platform/user/types.h"

namespace marvessa {

// This thread's data of the procedures, shared by every balloon on it.
struct ProcToolTipText {
  user::LONG lpProcAnterior = 0;  // the balloon's own procedure; never cleared
  bool bTextoPresentado = false;  // the text was asked for since the last relayed mouse event
};
ProcToolTipText& DatosProcToolTip();

// What the procedures use of the unit map's per-thread tables: the control
// they call back by name and the last sampled Ctrl-key state. The unit map
// lends them through EnlazarTablasControl; until it does, the callbacks find
// no control.
struct TablasControl {
  ole::ObjectPtr& oControl;
  ole::Bool& bCtrlPulsada;
};
void EnlazarTablasControl(TablasControl (*tablas)());

// Starts a window timer whose expiry is handled by TimerCtrlProc; the
// result of SetTimer.
std::uintptr_t IniciarTimerCtrl(user::HWND hwnd, std::uintptr_t nIDEvent, std::uint32_t uElapse);

// Samples Ctrl on every expiry and asks the unit map to repaint when it
// changed.
void TimerCtrlProc(user::HWND hwnd, user::UINT uMsg, std::uintptr_t idEvent, user::DWORD dwTime);

// Replaces a balloon's procedure: on the balloon's first timer after mouse
// activity it asks the unit map for the text, then passes every message on.
user::LRESULT ToolTipWndProc(user::HWND hwnd, user::UINT uMsg, user::WPARAM wParam, user::LPARAM lParam);

// Gives the balloon its own procedure back.
void RestaurarProcToolTip(user::HWND hwnd);

}  // namespace marvessa
