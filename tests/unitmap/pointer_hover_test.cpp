// Moves over the plan: which of them reach the host as MouseMove, and the
// zoom-marking hold of the left button.
#include "tests/unitmap/pointer_fixture.h"

namespace unitmap_test {
namespace {

TEST_F(UnitMapPointerTest, HoverRaisesMouseMoveOnEnteringAndLeavingUnits) {
  struct Caso {
    const char* nombre;
    bool mostrarDatos, mapear;
    std::vector<std::int32_t> esperados;  // MouseMove count after each move
  };
  // With details shown and the units drawn, a move is raised only when the unit under the pointer
  // changes. Onto A gives 1, inside A still 1, off it 2, back onto A 3, and straight from A to B
  // 4. In the other two rows every move is raised.
  const Caso casos[] = {
      {"before Mapea", true, false, {1, 2, 3, 4, 5}},
      {"details shown", true, true, {1, 1, 2, 3, 4}},
      {"details off", false, true, {1, 2, 3, 4, 5}},
  };
  // Onto A, inside A, off units, onto A, onto B.
  const float puntos[][2] = {{25, 25}, {27, 27}, {45, 25}, {25, 25}, {65, 25}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Preparar({U(u"A001", 20, 20), U(u"A002", 60, 20)}, 371, 224, c.mapear);
    Escribir("bMostrarDatos", ole::Bool(c.mostrarDatos));
    std::vector<std::int32_t> vistos;
    for (const auto& p : puntos) {
      // Button 0 means that none is held, so these are plain moves and cannot start a pan.
      Movido(p[0], p[1], 0);
      vistos.push_back(Cuantos("MouseMove"));
    }
    EXPECT_EQ(vistos, c.esperados);
    // The path ends on B, whose zero-based index is 1. Where no unit is being tracked, the value
    // stays at -1.
    EXPECT_EQ(marvessa::ImgCementerioTest::nUnidadBajoRaton(*mapa), c.mostrarDatos && c.mapear ? 1 : -1);
  }
}

TEST_F(UnitMapPointerTest, MoveCarriesThePlanPoint) {
  Preparar({U(u"A001", 500, 500)}, 1000, 1000);
  Llamar("ColocarImagen", {100.0f, 40.0f});
  Mover(30, 20);
  const Evento& e = Ultimo("MouseMove");
  // At scale 1 the plan point is the control point plus the origin: 30 + 100 = 130, and 20 + 40 =
  // 60 below.
  EXPECT_EQ(Sng(e.args[2]), 130.0f);
  EXPECT_EQ(Sng(e.args[3]), 60.0f);
}

TEST_F(UnitMapPointerTest, MovesUnderAScaleThatIsNoScaleFindNoUnitAndFailNothing) {
  // Zero cannot be divided by, a negative scale has no meaning for a view, and 1e-318 is so small
  // that 25 / 1e-318 is beyond the range of a double.
  const double escalas[] = {0, -1, 1e-318};
  for (const double escala : escalas) {
    SCOPED_TRACE(escala);
    Preparar({U(u"A001", 20, 20)});
    Escribir("bMostrarDatos", ole::VbTrue);
    Escribir("Escala", escala);
    // The errors that handlers contained are collected here; emptied first, the list then holds
    // only what the two moves cause.
    contenidos.clear();
    Mover(25, 25);
    Mover(26, 26);
    EXPECT_EQ(contenidos, std::vector<std::int32_t>{});
    EXPECT_EQ(marvessa::ImgCementerioTest::nUnidadBajoRaton(*mapa), -1);
    // Both moves are raised although details are on, since no unit is found that could hold the
    // second one back.
    EXPECT_EQ(Cuantos("MouseMove"), 2);
  }
}

class ZoomTest : public UnitMapPointerTest {
 protected:
  void SetUp() override {
    UnitMapPointerTest::SetUp();
    Preparar({U(u"A001", 20, 20)}, 1000, 1000);
    // Choosing this option is what puts the control into zoom marking, for all tests of this
    // class.
    Opcion("OptZoomMas").SetValue(true);
    eventos.clear();
  }
  void TearDown() override {
    // The idle source set in Mantener refers to a local variable there. If that method is left
    // early, the source must not outlive it.
    user::SetIdleSource(nullptr);
    UnitMapPointerTest::TearDown();
  }
  // The user holds the left button at a point for `ms`, then lets go.
  void Mantener(std::int32_t x, std::int32_t y, std::int64_t ms) {
    int paso = 0;
    const gdi::POINT p = Pantalla(x, y);
    // The loop asks this source whenever it is idle: first it presses and schedules the wait, then
    // it releases, then it reports that nothing is left. The counter is held by reference and
    // lives until the loop has returned.
    user::SetIdleSource([&paso, p, ms] {
      switch (paso++) {
        case 0:
          backend::headless::Press(p);
          user::ScheduleWait(ms);
          return true;
        case 1:
          backend::headless::Release(p);
          return true;
        default:
          return false;
      }
    });
    user::RunMessageLoop();
    user::SetIdleSource(nullptr);
  }
};

TEST_F(ZoomTest, HeldLeftButtonStepsOnceThenRepeatsAfterTheFirstDelay) {
  struct Caso {
    std::int64_t ms;
    bool repite;
  };
  // One step at 300 ms and several at 700 place the first repeat between the two. The exact number
  // depends on timing, so the longer hold only asks for more than one.
  for (const Caso& c : {Caso{300, false}, Caso{700, true}}) {
    SCOPED_TRACE(c.ms);
    Llamar("AjustarEscala", {1.0});
    eventos.clear();
    Mantener(50, 50, c.ms);
    const std::int32_t pasos = Cuantos("CambiaEscala");
    if (c.repite) {
      EXPECT_GT(pasos, 1);
    } else {
      EXPECT_EQ(pasos, 1);
    }
    // Each step adds 0.05 to the scale, so two steps from 1 have to end at 1.10. The count is
    // taken from the events, which ties the two together.
    EXPECT_NEAR(ole::CDbl(Ultimo("CambiaEscala").args[0]), 1 + 0.05 * pasos, 1e-9);
    // After the release: the scroll values, then the press; no release.
    ASSERT_GE(eventos.size(), 2u);
    EXPECT_EQ(eventos[eventos.size() - 2].nombre, "ScrollRealizado");
    EXPECT_EQ(eventos.back().nombre, "MouseDown");
    EXPECT_EQ(Cuantos("MouseUp"), 0);
    EXPECT_EQ(Cuantos("MouseMove"), 0);
    // The steps and the two closing events account for the whole list, so no other event can have
    // slipped in between.
    EXPECT_EQ(Cuantos("CambiaEscala") + 2, static_cast<std::int32_t>(eventos.size()));
  }
}

TEST_F(ZoomTest, InZoomMarkingMovesAndReleasesRaiseNothing) {
  Movido(25, 25, 0);
  Arriba(25, 25, 2);
  Arriba(25, 25, 1);
  Patio().OnDblClick();
  // Only the double click, which tests no mode.
  EXPECT_EQ(NombresEventos(), std::vector<std::string>{"DblClick"});
  EXPECT_FALSE(Seleccionada(0));
}

}  // namespace
}  // namespace unitmap_test
