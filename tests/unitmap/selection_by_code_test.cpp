// Selecting a unit by its code: the view placed on it and the simulated
// left click at its centre.
#include "tests/unitmap/pointer_fixture.h"

namespace unitmap_test {
namespace {

using Nombres = std::vector<std::string>;

// A unit is asked for by code through SeleccionarUnidad, which moves the view so that the unit is
// in the middle and then simulates a click on it. The click obeys the map's state like a real one:
// a lock, a zoom being marked or another unit on top changes its outcome. The tests therefore look
// at the returned value, the order of the events, the selection flags and the origin together. The
// event log is cleared after the setup, so only the call under test is judged.
class SelectionByCodeTest : public UnitMapPointerTest {
 protected:
  ole::Variant Seleccionar(const char16_t* codigo, bool seleccionar = true, bool forzar = false) {
    return Llamar("SeleccionarUnidad", {codigo, ole::Bool(seleccionar), ole::Bool(forzar)});
  }
};

TEST_F(SelectionByCodeTest, CodesThatAreNotFound) {
  Preparar({U(u"A001", 20, 20), U(u"A002", 60, 20, 0, 10, 10, u'1', u"2")});
  // No bar, nothing to select and nothing forced: true without looking.
  EXPECT_EQ(Seleccionar(u"ZZZZ", false), ole::Variant(ole::VbTrue));
  // Codes must match exactly: another case, a trailing blank or a mere prefix is not a match.
  for (const char16_t* codigo : {u"ZZZZ", u"a001", u"A001 ", u"A00"}) {
    SCOPED_TRACE(ole::ToUtf8(codigo));
    EXPECT_EQ(Seleccionar(codigo), ole::Variant(ole::VbFalse));
    // The third argument turns the quiet False into a run-time error.
    EXPECT_EQ(ErrorDe("SeleccionarUnidad", {codigo, ole::VbTrue, ole::VbTrue}), ole::err::SubscriptOutOfRange);
  }
  // Found on a unit whose type has no mask: as if not found.
  marvessa::Modulo().aDCMascara(2) = marvessa::DCPropio();
  EXPECT_EQ(Seleccionar(u"A002"), ole::Variant(ole::VbFalse));
  EXPECT_EQ(ErrorDe("SeleccionarUnidad", {u"A002", ole::VbTrue, ole::VbTrue}), ole::err::SubscriptOutOfRange);
  // Puts the mask tables back after the removal above.
  TiposDeUnidad();
  EXPECT_TRUE(eventos.empty());
  EXPECT_FALSE(Seleccionada(0));
}

TEST_F(SelectionByCodeTest, WithoutListIsFalse) {
  // Forced as well, yet with no list the answer is False and not the error of the previous test.
  EXPECT_EQ(Seleccionar(u"A001", false, true), ole::Variant(ole::VbFalse));
  EXPECT_EQ(Llamar("SeleccionarUnidad", {u"A001"}), ole::Variant(ole::VbFalse));
}

TEST_F(SelectionByCodeTest, PlacesTheViewAndClicksTheUnit) {
  Preparar({U(u"A001", 20, 20), U(u"A002", 500, 400)}, 1000, 1000);
  // Selects A001 first, so that the call under test also has to deselect it.
  Llamar("SeleccionarUnidad", {u"A001"});
  eventos.clear();
  EXPECT_EQ(Llamar("SeleccionarUnidad", {u"A002"}), ole::Variant(ole::VbTrue));
  EXPECT_EQ(NombresEventos(), (Nombres{"SeleccionUnidad", "ClickEnUnidad", "MouseUp", "ScrollRealizado"}));
  EXPECT_EQ(Str(Ultimo("SeleccionUnidad").args[0]), "A002");
  // The unit's corner in the middle of the view.
  auto& m = marvessa::Modulo();
  EXPECT_EQ(m.nOrigenX, 500 - mapa->nAnchoVisible / 2);
  EXPECT_EQ(m.nOrigenY, 400 - mapa->nAltoVisible / 2);
  // The event carries the bar's whole number, not the origin, which may have a fraction.
  EXPECT_EQ(Sng(Ultimo("ScrollRealizado").args[0]), static_cast<float>(ScrollHor().Value()));
  // The click lands on the centre: 5 past the unit's corner at 500.
  EXPECT_EQ(Sng(Ultimo("MouseUp").args[2]), 505.0f);
  EXPECT_FALSE(Seleccionada(0));
  EXPECT_TRUE(Seleccionada(1));
  EXPECT_TRUE(TimePropuesta().Enabled());
  EXPECT_FALSE(marvessa::ImgCementerioTest::bPulsado(*mapa));
}

TEST_F(SelectionByCodeTest, WhatTheSimulatedClickDoesInEachState) {
  struct Caso {
    const char* nombre;
    bool yaSeleccionada, bloqueado, zoom;
    Nombres esperados;
    // While a zoom is being marked the simulated press is left down; in the other cases it has
    // ended.
    bool pulsado;
  };
  const Caso casos[] = {
      {"already selected", true, false, false, {"ScrollRealizado"}, false},
      {"locked map", false, true, false, {"MouseUp", "ScrollRealizado"}, false},
      {"zoom marking", false, false, true, {"ScrollRealizado"}, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Preparar({U(u"A001", 20, 20), U(u"A002", 500, 400)}, 1000, 1000);
    // Has to come before the lock, because a locked map does not select.
    if (c.yaSeleccionada) Llamar("SeleccionarUnidad", {u"A002"});
    Escribir("bBloqueado", ole::Bool(c.bloqueado));
    Opcion("OptZoomMas").SetValue(c.zoom);
    // Back to the corner, so that an origin above 0 afterwards proves that the view moved even
    // when no unit was selected.
    Llamar("ColocarImagen", {0.0f, 0.0f});
    eventos.clear();
    EXPECT_EQ(Llamar("SeleccionarUnidad", {u"A002"}), ole::Variant(ole::VbTrue));
    EXPECT_EQ(NombresEventos(), c.esperados);
    EXPECT_EQ(Seleccionada(1), c.yaSeleccionada);
    EXPECT_GT(marvessa::Modulo().nOrigenX, 0.0f);
    EXPECT_EQ(marvessa::ImgCementerioTest::bPulsado(*mapa), c.pulsado);
    // Undone here so that the next case starts without the zoom option or the lock.
    Opcion("OptZoomMas").SetValue(false);
    Escribir("bBloqueado", ole::VbFalse);
  }
}

TEST_F(SelectionByCodeTest, TheClickLandsOnTheUnitAtAnyScaleAndAngle) {
  struct Caso {
    const char* nombre;
    double escala;
    FilaUnidad fila;
  };
  const Caso casos[] = {
      {"scale 0.25", 0.25, U(u"A002", 1200, 900)},
      {"scale 4", 4, U(u"A002", 1200, 900)},
      {"turned 90", 1, U(u"A002", 1200, 900, 90, 60, 10)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Preparar({U(u"A001", 20, 20), c.fila}, 2000, 2000);
    // Scaled after Preparar, so the click has to convert plan coordinates at the new scale.
    Llamar("AjustarEscala", {c.escala});
    eventos.clear();
    Llamar("SeleccionarUnidad", {u"A002"});
    EXPECT_EQ(Str(Ultimo("SeleccionUnidad").args[0]), "A002");
    EXPECT_TRUE(Seleccionada(1));
  }
}

// A001 spans 480 to 520 across and 380 to 420 down, which includes A002's centre at (500, 400).
// The click takes the first unit in the list under the point, so the unit selected is not the one
// asked for.
TEST_F(SelectionByCodeTest, AnEarlierUnitCoveringTheCentreIsTheOneClicked) {
  Preparar({U(u"A001", 480, 380, 0, 40, 40), U(u"A002", 495, 395)}, 1000, 1000);
  Llamar("SeleccionarUnidad", {u"A002"});
  EXPECT_EQ(Str(Ultimo("SeleccionUnidad").args[0]), "A001");
  EXPECT_TRUE(Seleccionada(0));
  EXPECT_FALSE(Seleccionada(1));
}

}  // namespace
}  // namespace unitmap_test
