// The hit test: which unit a plan point falls on, as a double click at the
// press point reports it.
#include "tests/unitmap/pointer_fixture.h"

namespace unitmap_test {
namespace {

TEST_F(UnitMapPointerTest, HitTestFindsTheFirstUnitWhoseBoxHoldsThePoint) {
  struct Caso {
    const char* nombre;
    std::vector<FilaUnidad> filas;
    float x, y;
    std::string esperada;
    bool sinMascara = false;  // type 2 has no mask
  };
  const Caso casos[] = {
      {"9.5 rounds to the left edge", {U(u"A001", 10, 20)}, 9.5f, 25, "A001"},
      {"10.5 rounds to 10, left of 11", {U(u"A001", 11, 20)}, 10.5f, 25, ""},
      {"right edge included", {U(u"A001", 10, 20)}, 20.5f, 30.5f, "A001"},
      {"past the right edge", {U(u"A001", 10, 20)}, 20.6f, 25, ""},
      {"overlap: the earlier unit", {U(u"A001", 20, 20, 0, 20, 20), U(u"A002", 30, 30, 0, 20, 20)}, 35, 35, "A001"},
      {"overlap: only the later one", {U(u"A001", 20, 20, 0, 20, 20), U(u"A002", 30, 30, 0, 20, 20)}, 45, 45, "A002"},
      {"state 0 passed over", {U(u"A001", 20, 20, 0, 10, 10, u'0'), U(u"A002", 20, 20)}, 25, 25, "A002"},
      {"first unit without its mask", {U(u"A001", 20, 20, 0, 10, 10, u'1', u"2"), U(u"A002", 20, 20)}, 25, 25, "",
       true},
      {"turned 90: along its height", {U(u"A001", 100, 100, 90, 60, 10)}, 130, 125, "A001"},
      {"turned 90: beyond its turned width", {U(u"A001", 100, 100, 90, 60, 10)}, 150, 105, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Preparar(c.filas);
    if (c.sinMascara) marvessa::Modulo().aDCMascara(2) = marvessa::DCPropio();
    Abajo(c.x, c.y);
    Patio().OnDblClick();
    EXPECT_EQ(Str(Ultimo("DblClick").args[0]), c.esperada);
    if (c.sinMascara) TiposDeUnidad();
  }
}

TEST_F(UnitMapPointerTest, HitTestReadsThePlanPointAtScaleAndOrigin) {
  Preparar({U(u"A001", 300, 300)}, 1000, 1000);
  Llamar("AjustarEscala", {2.0, -1.0f, -1.0f, ole::VbTrue});
  Llamar("ColocarImagen", {250.0f, 280.0f});
  // (100, 50) / 2 + (250, 280) = (300, 305).
  Abajo(100, 50);
  Patio().OnDblClick();
  EXPECT_EQ(Str(Ultimo("DblClick").args[0]), "A001");
  EXPECT_EQ(Sng(Ultimo("MouseDown").args[2]), 300.0f);
  EXPECT_EQ(Sng(Ultimo("MouseDown").args[3]), 305.0f);
}

TEST_F(UnitMapPointerTest, FailuresInAHandlerStayInsideIt) {
  Preparar({U(u"A001", 20, 20)});
  // At this scale the point lies beyond 16 bits of the plan.
  PonerEscala(1e-4);
  Click(25, 25);
  // The move there and the release each stop at the hit test; the press
  // tests nothing.
  EXPECT_EQ(NombresEventos(), std::vector<std::string>{"MouseDown"});
  EXPECT_EQ(contenidos, (std::vector<std::int32_t>{ole::err::Overflow, ole::err::Overflow}));
  contenidos.clear();
}

TEST_F(UnitMapPointerTest, APointBeyondSixteenBitsOverflowsAfterTheReleaseStarted) {
  Preparar({U(u"A001", 20, 20)});
  Abajo(40000, 25);
  Patio().SetMousePointer(forms::vbCustom);
  eventos.clear();
  EXPECT_EQ(ErrorOf([&] { Arriba(40000, 25); }), ole::err::Overflow);
  // What came before the hit test stays done.
  EXPECT_FALSE(marvessa::ImgCementerioTest::bPulsado(*mapa));
  EXPECT_EQ(Patio().MousePointer(), forms::vbDefault);
  EXPECT_TRUE(eventos.empty());
}

}  // namespace
}  // namespace unitmap_test
