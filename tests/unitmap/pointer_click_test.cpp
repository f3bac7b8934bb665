// Clicks on the plan through the pointer: which events the host gets, in
// which order, and what becomes of the selection and its timers.
#include "tests/unitmap/pointer_fixture.h"

namespace unitmap_test {
namespace {

using user::MouseButton;
using Nombres = std::vector<std::string>;

// An empty callback: timer 999 does nothing when it fires. The tests only ask KillTimer whether it
// still exists.
void Nada(user::HWND, user::UINT, std::uintptr_t, user::DWORD) {}

class ClickTest : public UnitMapPointerTest {
 protected:
  void SetUp() override {
    UnitMapPointerTest::SetUp();
    // Units are 10 wide and 30 apart, so x = 25, 65 and 105 fall on the first, second and third,
    // and x = 45 falls in the gap between the first two.
    Preparar({U(u"A001", 20, 20), U(u"A002", 60, 20), U(u"A003", 100, 20)});
  }
};

TEST_F(ClickTest, EventOrdersByButtonLockAndPlace) {
  struct Caso {
    const char* nombre;
    MouseButton boton;
    bool botonDrcho, bloqueado;
    std::int32_t x;
    Nombres esperados;
    bool seleccionada;
  };
  const Nombres conSeleccion{"MouseDown", "SeleccionUnidad", "ClickEnUnidad", "MouseUp"};
  const Nombres sinSeleccion{"MouseDown", "ClickEnUnidad", "MouseUp"};
  const Nombres soloRaton{"MouseDown", "MouseUp"};
  const Caso casos[] = {
      {"left", MouseButton::Left, false, false, 25, conSeleccion, true},
      {"right", MouseButton::Right, false, false, 25, sinSeleccion, false},
      {"right selecting", MouseButton::Right, true, false, 25, conSeleccion, true},
      {"middle", MouseButton::Middle, true, false, 25, sinSeleccion, false},
      {"locked", MouseButton::Left, false, true, 25, soloRaton, false},
      {"away from units", MouseButton::Left, false, false, 45, soloRaton, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Escribir("bSeleccionBotonDrcho", ole::Bool(c.botonDrcho));
    Escribir("bBloqueado", ole::Bool(c.bloqueado));
    // The True in the second argument makes the clearing stop TimePropuesta as well. Without it
    // the row "right", which follows a selecting row, would find the timer still enabled and fail,
    // though its own click selects nothing. The -1 spares no unit.
    ole::Variant no(ole::VbTrue);
    Llamar("LimpiaSolicitudes", {std::int32_t{-1}, ole::Arg::Ref(no)});
    eventos.clear();
    Click(c.x, 25, c.boton);
    // The whole list is compared, so an extra event or a changed order fails the row as well as a
    // lost one.
    EXPECT_EQ(NombresEventos(), c.esperados);
    EXPECT_EQ(Seleccionada(0), c.seleccionada);
    // The blink timer runs exactly when the click has selected: the rows share one control, and
    // the clearing above has stopped whatever the row before started.
    EXPECT_EQ(TimePropuesta().Enabled(), c.seleccionada);
    // Every MouseUp carries the plan point.
    EXPECT_EQ(Sng(Ultimo("MouseUp").args[2]), static_cast<float>(c.x));
  }
}

TEST_F(ClickTest, LeftClickSelectsReportsAndStartsTheBlink) {
  Click(25, 25);
  const Evento& sel = Ultimo("SeleccionUnidad");
  EXPECT_EQ(Str(sel.args[0]), "A001");
  EXPECT_EQ(ole::CInt(sel.args[1]), 1);
  const Evento& click = Ultimo("ClickEnUnidad");
  EXPECT_EQ(ole::CInt(click.args[0]), 1);        // Button
  EXPECT_EQ(Str(click.args[2]), "A001");
  EXPECT_EQ(ole::CInt(click.args[3]), 20);       // nLeft
  EXPECT_EQ(Str(click.args[5]), "TA001");
  EXPECT_EQ(ole::CInt(click.args[6]), 0);        // nTipoUnidad
  EXPECT_TRUE(ole::CBool(click.args[8]));        // bSeleccionada
  EXPECT_EQ(Str(click.args[9]), "");
  // Selecting sets two flags on the unit, bSeleccionada and bSeleccionFondo; both have to follow
  // the click.
  EXPECT_TRUE(static_cast<bool>(Unidad(0).bSeleccionFondo));
  EXPECT_TRUE(TimePropuesta().Enabled());
}

TEST_F(ClickTest, ClickEnUnidadHandsItsButtonOnToMouseUp) {
  // The host's handler writes Button and Shift; the release passes the same
  // variables on.
  alRecibir = [](const ole::EventDecl& e, std::span<ole::Variant> args) {
    // Other events pass unchanged. The 4 written here differs from the 1 a left click reports, so
    // finding it in MouseUp shows that the host's value was taken over, not the original one.
    if (e.name != "ClickEnUnidad") return;
    args[0] = ole::Variant(std::int16_t{4});
    args[1] = ole::Variant(std::int16_t{2});
  };
  Click(25, 25);
  const Evento& up = Ultimo("MouseUp");
  EXPECT_EQ(ole::CInt(up.args[0]), 4);
  EXPECT_EQ(ole::CInt(up.args[1]), 2);
}

TEST_F(ClickTest, SecondClickDeselectsAndStopsBothTimers) {
  Click(25, 25);
  // Timer 999 stands on the plan surface while units are selected.
  user::SetTimer(Patio().hWnd(), 999, 100, &Nada);
  // Drops what the selecting click raised, so that the lookups below can only find events of the
  // second click.
  eventos.clear();
  Click(25, 25);
  const Evento& sel = Ultimo("SeleccionUnidad");
  // Deselecting raises the same event as selecting, with an empty code in place of "A001". The
  // second argument stays 1 in both cases, so a host has to tell them apart by the code.
  EXPECT_EQ(Str(sel.args[0]), "");
  EXPECT_EQ(ole::CInt(sel.args[1]), 1);
  // The event carries the state after the toggle, not the one before the click.
  EXPECT_FALSE(ole::CBool(Ultimo("ClickEnUnidad").args[8]));
  EXPECT_FALSE(Seleccionada(0));
  EXPECT_FALSE(TimePropuesta().Enabled());
  // KillTimer returns false for a timer that does not exist, so false here means that deselecting
  // the last unit had already removed it.
  EXPECT_FALSE(user::KillTimer(Patio().hWnd(), 999)) << "timer 999 still running";
}

TEST_F(ClickTest, SingleSelectionClearsTheOthers) {
  Click(25, 25);
  // With bSeleccionMultiple left unset, selecting the second unit has to clear the first one, its
  // bSeleccionFondo included.
  Click(65, 25);
  EXPECT_FALSE(Seleccionada(0));
  EXPECT_TRUE(Seleccionada(1));
  EXPECT_FALSE(static_cast<bool>(Unidad(0).bSeleccionFondo));
}

TEST_F(ClickTest, MultipleSelectionTogglesOnlyTheClickedUnit) {
  Escribir("bSeleccionMultiple", ole::VbTrue);
  Click(25, 25);
  Click(65, 25);
  Click(105, 25);
  EXPECT_TRUE(Seleccionada(0) && Seleccionada(1) && Seleccionada(2));
  // Set only after the three selections, so that its survival depends on nothing but the
  // deselection that follows.
  user::SetTimer(Patio().hWnd(), 999, 100, &Nada);
  Click(65, 25);
  EXPECT_TRUE(Seleccionada(0));
  EXPECT_FALSE(Seleccionada(1));
  EXPECT_TRUE(Seleccionada(2));
  // Two units remain selected, so both timers must go on; they stop with the last unit, as the
  // single deselection shows.
  EXPECT_TRUE(TimePropuesta().Enabled());
  // A true result proves the timer was still there, and the same call removes it.
  EXPECT_TRUE(user::KillTimer(Patio().hWnd(), 999)) << "timer 999 was stopped";
}

TEST_F(ClickTest, DoubleClickTogglesOnceAndReportsTheUnit) {
  // The pointer is brought onto the unit beforehand, so that the MouseMove of its arrival is
  // dropped and stays out of the exact list below.
  Mover(25, 25);
  eventos.clear();
  backend::headless::DoubleClick(Pantalla(25, 25));
  backend::headless::Flush();
  // One MouseDown and one MouseUp for two presses: the second press arrives as DblClick and its
  // release raises nothing. A second toggle would leave the unit deselected again.
  EXPECT_EQ(NombresEventos(), (Nombres{"MouseDown", "SeleccionUnidad", "ClickEnUnidad", "MouseUp", "DblClick"}));
  const Evento& d = Ultimo("DblClick");
  EXPECT_EQ(Str(d.args[0]), "A001");
  EXPECT_EQ(ole::CInt(d.args[1]), 20);
  EXPECT_EQ(ole::CInt(d.args[2]), 20);
  EXPECT_EQ(Str(d.args[3]), "TA001");
  EXPECT_EQ(ole::CInt(d.args[4]), 0);
  EXPECT_EQ(ole::CInt(d.args[5]), 1);
  EXPECT_TRUE(ole::CBool(d.args[6]));
  EXPECT_TRUE(Seleccionada(0));
}

TEST_F(ClickTest, DoubleClickLooksAtThePressPointEvenWhenLocked) {
  Escribir("bBloqueado", ole::VbTrue);
  // Press and release lie on different places, the unit at 25 and the gap at 45, so the code
  // reported tells which of the two points the double click looks at.
  Abajo(25, 25);
  Arriba(45, 25);
  Patio().OnDblClick();
  EXPECT_EQ(Str(Ultimo("DblClick").args[0]), "A001");
  // The lock keeps the unit from being selected, but the double click still reports it.
  EXPECT_FALSE(Seleccionada(0));
  Abajo(45, 25);
  Patio().OnDblClick();
  const Evento& d = Ultimo("DblClick");
  // Off any unit the event is still raised, with an empty code and a false selection flag, so a
  // host must check the code first.
  EXPECT_EQ(Str(d.args[0]), "");
  EXPECT_FALSE(ole::CBool(d.args[6]));
}

TEST_F(ClickTest, ReleaseWithoutPressOrWithoutListRaisesNothing) {
  Arriba(25, 25);
  EXPECT_TRUE(eventos.empty());
  // Marks the list as not loaded. The press still reaches the host, while its release ends without
  // MouseUp.
  marvessa::ImgCementerioTest::PonerMapeado(*mapa, ole::VbFalse);
  Click(25, 25);
  EXPECT_EQ(NombresEventos(), Nombres{"MouseDown"});
}

TEST_F(ClickTest, ClearingAndQueryingTheSelection) {
  EXPECT_FALSE(ole::CBool(Llamar("HayPropuesta")));
  Escribir("bSeleccionMultiple", ole::VbTrue);
  Click(25, 25);
  Click(65, 25);
  EXPECT_TRUE(ole::CBool(Llamar("HayPropuesta")));
  // Excluding one: the others go, the timers run, nothing is repainted.
  Llamar("LimpiaSolicitudes", {std::int32_t{1}});
  // The argument is the zero-based index of the unit to spare: 1 keeps A002 and clears A001.
  EXPECT_FALSE(Seleccionada(0));
  EXPECT_TRUE(Seleccionada(1));
  EXPECT_TRUE(TimePropuesta().Enabled());
  Llamar("LimpiaSolicitudes");
  EXPECT_FALSE(ole::CBool(Llamar("HayPropuesta")));
  // Clearing everything does not stop the timer by itself; that takes the True passed further
  // down.
  EXPECT_TRUE(TimePropuesta().Enabled());
  user::SetTimer(Patio().hWnd(), 999, 100, &Nada);
  ole::Variant parar(ole::VbTrue);
  // Nothing is selected any more at this point, so it is the second argument alone that ends both
  // timers.
  Llamar("LimpiaSolicitudes", {std::int32_t{-1}, ole::Arg::Ref(parar)});
  EXPECT_FALSE(TimePropuesta().Enabled());
  EXPECT_FALSE(user::KillTimer(Patio().hWnd(), 999));
}

// Built on the base fixture, which lists no units: both methods must cope with a missing list,
// without an error and without an event.
TEST_F(UnitMapPointerTest, HayPropuestaWithoutListIsFalse) {
  EXPECT_EQ(Llamar("HayPropuesta"), ole::Variant(ole::VbFalse));
  Llamar("LimpiaSolicitudes");
  EXPECT_TRUE(eventos.empty());
}

}  // namespace
}  // namespace unitmap_test
