// Dragging the view with the left button: the 5-unit threshold, the clamps,
// what the release then raises, and when there is no pan at all.
#include "tests/unitmap/pointer_fixture.h"

namespace unitmap_test {
namespace {

class DragTest : public UnitMapPointerTest {
 protected:
  void SetUp() override {
    UnitMapPointerTest::SetUp();
    // A plan of 1000 x 1000 is larger than the view, which gives it both scroll bars. With the
    // origin at 200 the unit, at 245 to 255 on the plan, shows at 45 to 55 on the control.
    Preparar({U(u"A001", 245, 245)}, 1000, 1000);
    Llamar("ColocarImagen", {200.0f, 200.0f});
    // Without a bar nothing pans, and the tests below would fail for a reason that has nothing to
    // do with dragging.
    ASSERT_TRUE(ScrollHor().Visible() && ScrollVer().Visible());
    eventos.clear();
  }
};

TEST_F(DragTest, ExactlyFiveUnitsIsStillAClick) {
  Abajo(50, 50);
  // A move of 5 on both axes is not yet a drag, so it reaches the host as MouseMove. The release
  // at 55 is plan point 255, the unit's far edge, which still counts as a hit.
  Movido(55, 55);
  Arriba(55, 55);
  EXPECT_EQ(NombresEventos(), (std::vector<std::string>{"MouseDown", "MouseMove", "SeleccionUnidad",
                                                        "ClickEnUnidad", "MouseUp"}));
  EXPECT_EQ(ScrollHor().Value(), 200);
}

TEST_F(DragTest, MoreThanFiveUnitsPansAndItsReleaseRaisesNothing) {
  Abajo(50, 50);
  Movido(55.01f, 50);
  // The plan point pressed, 50 + 200 = 250, has to stay under the pointer. The pointer is now at
  // 255.01 by the old origin, 5.01 too far, so the origin goes back to 194.99.
  const float nX = 200.0f - ((55.01f + 200.0f) - 250.0f);
  const Evento& s = Ultimo("ScrollRealizado");
  EXPECT_FLOAT_EQ(Sng(s.args[0]), nX);
  EXPECT_EQ(Sng(s.args[1]), 200.0f);
  EXPECT_FLOAT_EQ(marvessa::Modulo().nOrigenX, nX);
  EXPECT_EQ(Patio().MousePointer(), forms::vbCustom);
  EXPECT_TRUE(Patio().MouseIcon() != nullptr);
  eventos.clear();
  // The plan has followed the pointer, so this release still lies on the unit: 55.01 + 194.99 =
  // 250. Only the pan that went before keeps it from selecting.
  Arriba(55.01f, 50);
  EXPECT_TRUE(eventos.empty());
  EXPECT_EQ(Patio().MousePointer(), forms::vbDefault);
  EXPECT_FALSE(Seleccionada(0));
}

TEST_F(DragTest, PanStopsAtThePlansEdges) {
  struct Caso {
    float x, y;
    float esperadoX, esperadoY;
  };
  const float maxH = ScrollHor().Max();
  const float maxV = ScrollVer().Max();
  // Each row passes one edge and leaves the other axis free. In the first, x gives 200 - (300 -
  // 50) = -50, held at 0, while y gives 200 - (100 - 50) = 150.
  const Caso casos[] = {
      {300, 100, 0, 150},              // past the left edge
      {-2000, 60, maxH, 190},          // past the right edge
      {40, -3000, 210, maxV},          // past the bottom
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.x);
    // Each pan starts from the current origin, so the rows need it back at 200 for their expected
    // values to hold.
    Llamar("ColocarImagen", {200.0f, 200.0f});
    Abajo(50, 50);
    Movido(c.x, c.y);
    Arriba(c.x, c.y);
    const Evento& s = Ultimo("ScrollRealizado");
    EXPECT_EQ(Sng(s.args[0]), c.esperadoX);
    EXPECT_EQ(Sng(s.args[1]), c.esperadoY);
    EXPECT_EQ(ScrollHor().Value(), static_cast<std::int16_t>(c.esperadoX));
  }
}

TEST_F(DragTest, PointerDragThroughTheDriver) {
  backend::headless::Press(Pantalla(50, 50));
  backend::headless::MoveTo(Pantalla(80, 70));
  backend::headless::Release(Pantalla(80, 70));
  backend::headless::Flush();
  // The pointer went 30 right and 20 down, so the origin moves back by the same: 170 and 180.
  EXPECT_EQ(Sng(Ultimo("ScrollRealizado").args[0]), 170.0f);
  EXPECT_EQ(Sng(Ultimo("ScrollRealizado").args[1]), 180.0f);
  EXPECT_EQ(Cuantos("MouseUp"), 0);
}

TEST_F(UnitMapPointerTest, NoPanWithoutBarsOrWithoutMoveZoom) {
  struct Caso {
    const char* nombre;
    std::int16_t ancho, alto;
    bool activo;
  };
  const Caso casos[] = {{"no scroll bar", 371, 224, true}, {"bActivoMoveZoom false", 1000, 1000, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The unit lies at 65 to 75, so the press at 50 misses it and the release at 70 hits it. The
    // first plan just fills the view and shows no bar; the second has bars, but the pan is
    // switched off.
    Preparar({U(u"A001", 65, 45)}, c.ancho, c.alto);
    Escribir("bActivoMoveZoom", ole::Bool(c.activo));
    Abajo(50, 50);
    Movido(70, 50);
    Arriba(70, 50);
    EXPECT_EQ(Cuantos("ScrollRealizado"), 0);
    // The release is a click at the release point.
    EXPECT_EQ(Str(Ultimo("ClickEnUnidad").args[2]), "A001");
    EXPECT_EQ(Sng(Ultimo("MouseUp").args[2]), 70.0f);
  }
}

}  // namespace
}  // namespace unitmap_test
