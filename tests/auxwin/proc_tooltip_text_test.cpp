// The balloon's window procedure and the Ctrl-key timer: how often they
// call back into the unit map, that every message still reaches the
// balloon's own procedure, and that failed callbacks stay inside.
#include "auxwin/proc_tooltip_text.h"

#include <string>
#include <vector>

#include "platform/ole/interface_builder.h"
#include "platform/user/tooltip.h"
#include "platform/user/window_proc.h"
#include "tests/auxwin/auxwin_fixture.h"

namespace auxwin_test {
namespace {

// Stands for the remembered unit map: records the calls by name.
struct ControlFalso : ole::Object {
  std::vector<std::string> llamadas;
  bool fallar = false;
  // Records the name before it may throw, so a failing call still counts in the list.
  void Apuntar(const char* m) {
    llamadas.push_back(m);
    if (fallar) throw ole::RuntimeError(ole::err::SubscriptOutOfRange);
  }
  // The code under test reaches these two methods by name, so the names here must match the ones
  // it calls.
  const ole::Interface& dispatchInterface() const override {
    static const ole::Interface face =
        ole::InterfaceBuilder<ControlFalso>("_Falso", ole::Guid{})
            .method("Refresh", 1, [](ControlFalso& c) { c.Apuntar("Refresh"); })
            .method("PresentarToolTipText", 2, [](ControlFalso& c) { c.Apuntar("PresentarToolTipText"); })
            .build();
    return face;
  }
};

class ProcToolTipTest : public AuxWinTest {
 protected:
  // The base SetUp replaces the module state, so the control is set after it; the other way round
  // it would be lost.
  void SetUp() override {
    AuxWinTest::SetUp();
    marvessa::Modulo().oControl = control;
    // The balloon's own procedure, as the subclassing left it.
    marvessa::DatosProcToolTip().lpProcAnterior =
        user::RegisterWindowProcedure([this](user::HWND, user::UINT m, user::WPARAM, user::LPARAM) -> user::LRESULT {
          // Notes each message that gets through. The result 7 is an arbitrary mark that shows the
          // value came from this procedure.
          propios.push_back(m);
          return 7;
        });
  }
  user::LRESULT Mensaje(user::UINT m) {
    return marvessa::ToolTipWndProc(form->hWnd(), m, user::kTooltipInitialTimer, 0);
  }

  std::shared_ptr<ControlFalso> control = std::make_shared<ControlFalso>();
  std::vector<user::UINT> propios;
};

// The first timer message asks for the text and later ones do not, until a relayed mouse event
// allows it again. So two timers give one request, a relay between them gives two, and a relay or
// a paint gives none by itself.
TEST_F(ProcToolTipTest, TheTextIsAskedForOnceBetweenRelayedMouseEvents) {
  struct Case {
    std::vector<user::UINT> mensajes;
    std::size_t peticiones;
  } cases[] = {{{user::WM_TIMER, user::WM_TIMER}, 1},
               {{user::WM_TIMER, user::TTM_RELAYEVENT, user::WM_TIMER}, 2},
               {{user::TTM_RELAYEVENT, user::WM_PAINT, user::WM_TIMER, user::WM_TIMER}, 1}};
  for (const Case& c : cases) {
    // The flag outlives a case, so it is cleared here; otherwise the first timer of the next case
    // might ask for nothing.
    marvessa::DatosProcToolTip().bTextoPresentado = false;
    control->llamadas.clear();
    propios.clear();
    for (user::UINT m : c.mensajes) EXPECT_EQ(Mensaje(m), 7) << "the balloon's own result";
    EXPECT_EQ(control->llamadas.size(), c.peticiones);
    EXPECT_EQ(propios, c.mensajes) << "every message, the relayed ones too, reaches the balloon";
  }
}

// Covers two failures: a callback that raises an error and a control that is missing. Both times
// the balloon's procedure must still run and give its result.
TEST_F(ProcToolTipTest, AFailedCallbackStaysInsideAndTheMessageGoesOn) {
  control->fallar = true;
  EXPECT_EQ(Mensaje(user::WM_TIMER), 7);
  marvessa::Modulo().oControl = nullptr;
  // Allows a new request; without it the second timer message might not try the missing control at
  // all.
  Mensaje(user::TTM_RELAYEVENT);
  EXPECT_EQ(Mensaje(user::WM_TIMER), 7);
  // Timer, relay and timer: three messages sent, three received.
  EXPECT_EQ(propios.size(), 3u);
}

// The timer polls the key every 100 ms and calls Refresh only when the key's state has changed
// since the last look.
TEST_F(ProcToolTipTest, CtrlRepaintsOnceWhenPressedAndOnceWhenReleased) {
  EXPECT_EQ(marvessa::IniciarTimerCtrl(form->hWnd(), 999, 100), 999u);
  // Long enough for two ticks with the key up, which must call nothing.
  backend::headless::Wait(250);
  EXPECT_TRUE(control->llamadas.empty());
  backend::headless::KeyDown(user::VK_CONTROL);
  backend::headless::Wait(100);
  EXPECT_EQ(control->llamadas, std::vector<std::string>{"Refresh"});
  // About five more ticks with the key held; the count stays at 1 because the state does not
  // change.
  backend::headless::Wait(500);
  EXPECT_EQ(control->llamadas.size(), 1u) << "nothing while held";
  backend::headless::KeyUp(user::VK_CONTROL);
  backend::headless::Wait(100);
  EXPECT_EQ(control->llamadas, (std::vector<std::string>{"Refresh", "Refresh"}));

  control->fallar = true;
  backend::headless::KeyDown(user::VK_CONTROL);
  backend::headless::Wait(100);
  // The third entry is the failed call, and the fixture's teardown also checks that its error did
  // not reach the guard.
  EXPECT_EQ(control->llamadas.size(), 3u) << "a failing Refresh is contained";
  user::KillTimer(form->hWnd(), 999);
}

// A saved procedure of 0 means that nothing was replaced, so restoring must leave the form's own
// token in place. SetUp stored a procedure, hence the reset to 0 first.
TEST_F(ProcToolTipTest, RestoringBeforeAnyBalloonDoesNothing) {
  marvessa::DatosProcToolTip().lpProcAnterior = 0;
  const user::LONG propio = user::GetWindowLongA(form->hWnd(), user::GWL_WNDPROC);
  marvessa::RestaurarProcToolTip(form->hWnd());
  EXPECT_EQ(user::GetWindowLongA(form->hWnd(), user::GWL_WNDPROC), propio);
}

}  // namespace
}  // namespace auxwin_test
