/*
 * Hooks balloon tooltips and a window timer to a control that is called back by member name.
 * EnlazarTablasControl stores the function that yields that control and the last Ctrl state, and
 * both procedures reach the control through Tablas and LlamarControl. The balloon's previous
 * procedure has to be in DatosProcToolTip before ToolTipWndProc gets messages, since every message
 * ends in a call to it.
 */
#include "auxwin/proc_tooltip_text.h"

#include "platform/ole/invoke.h"
#include "platform/user/event_loop.h"
#include "platform/user/input.h"
#include "platform/user/tooltip.h"
#include "platform/user/window_proc.h"

namespace marvessa {

namespace {

TablasControl (*tablasControl)() = nullptr;

TablasControl Tablas() {
  if (tablasControl != nullptr) return tablasControl();
  // Thread-local because the returned struct holds references, which must outlive this call.
  thread_local ole::ObjectPtr ninguno;
  thread_local ole::Bool ctrl;
  return {ninguno, ctrl};
}

// A failing call back into the unit map (none remembered on the thread, or
// the member itself failing) ends that call only: the platform's dispatch
// never sees it, and the message still goes on.
void LlamarControl(const char* member) {
  try {
    ole::Invoke(Tablas().oControl, member, ole::Kind::Method);
  } catch (const ole::RuntimeError&) {
  }
}

}  // namespace

void EnlazarTablasControl(TablasControl (*tablas)()) { tablasControl = tablas; }

ProcToolTipText& DatosProcToolTip() {
  thread_local ProcToolTipText datos;
  return datos;
}

std::uintptr_t IniciarTimerCtrl(user::HWND hwnd, std::uintptr_t nIDEvent, std::uint32_t uElapse) {
  return user::SetTimer(hwnd, nIDEvent, uElapse, &TimerCtrlProc);
}

void TimerCtrlProc(user::HWND, user::UINT uMsg, std::uintptr_t, user::DWORD) {
  if (uMsg != user::WM_TIMER) return;
  TablasControl m = Tablas();
  // The top bit means the key is down, so a pressed key reads as negative.
  const bool pulsada = user::GetAsyncKeyState(user::VK_CONTROL) < 0;
  if (pulsada != static_cast<bool>(m.bCtrlPulsada)) {
    // Writes through the reference into the lent table before the call, so Refresh already sees
    // the new state.
    m.bCtrlPulsada = ole::Bool(pulsada);
    LlamarControl("Refresh");
  }
}

user::LRESULT ToolTipWndProc(user::HWND hwnd, user::UINT uMsg, user::WPARAM wParam, user::LPARAM lParam) {
  ProcToolTipText& d = DatosProcToolTip();
  if (uMsg == user::WM_TIMER) {
    if (!d.bTextoPresentado) LlamarControl("PresentarToolTipText");
    d.bTextoPresentado = true;
  } else if (uMsg == user::TTM_RELAYEVENT) {
    // Mouse activity re-arms the request; later timers stay quiet until the next relayed event.
    d.bTextoPresentado = false;
  }
  return user::CallWindowProcA(d.lpProcAnterior, hwnd, uMsg, wParam, lParam);
}

void RestaurarProcToolTip(user::HWND hwnd) {
  const ProcToolTipText& d = DatosProcToolTip();
  if (d.lpProcAnterior != 0) user::SetWindowLongA(hwnd, user::GWL_WNDPROC, d.lpProcAnterior);
}

}  // namespace marvessa
