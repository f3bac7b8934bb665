// The blink of the selected units on the virtual clock.
#include "tests/unitmap/pointer_fixture.h"

namespace unitmap_test {
namespace {

bool Fondo(const marvessa::DatosUnidad& u) { return static_cast<bool>(u.bSeleccionFondo); }

TEST_F(UnitMapPointerTest, SelectedUnitsBlinkInStepFromTheNextTick) {
  // Without text, so that no number covers the pictures.
  std::vector<FilaUnidad> filas{U(u"A001", 20, 20), U(u"A002", 60, 20), U(u"A003", 100, 20)};
  for (FilaUnidad& f : filas) f.texto.clear();
  Preparar(filas);
  Escribir("bSeleccionMultiple", ole::VbTrue);
  Click(25, 25);
  const gdi::COLORREF seleccion = PixelTrozo(0, 0, 25, 25);
  EXPECT_EQ(seleccion, Ref(0xFFFF00));
  backend::headless::Wait(340);
  EXPECT_FALSE(Fondo(Unidad(0)));
  const gdi::COLORREF estado = PixelTrozo(0, 0, 25, 25);
  EXPECT_EQ(estado, Ref(ColorEstado(1)));
  // Selected between two ticks: showing its background, out of step.
  Click(65, 25);
  EXPECT_TRUE(Fondo(Unidad(1)));
  const std::vector<bool> esperados{true, false, true};
  for (const bool v : esperados) {
    backend::headless::Wait(333);
    EXPECT_EQ(Fondo(Unidad(0)), v);
    EXPECT_EQ(Fondo(Unidad(1)), v);
    EXPECT_EQ(PixelTrozo(0, 0, 25, 25), v ? seleccion : estado);
    EXPECT_EQ(PixelTrozo(0, 0, 65, 25), PixelTrozo(0, 0, 25, 25));
  }
  EXPECT_FALSE(Fondo(Unidad(2)));
}

TEST_F(UnitMapPointerTest, ANewListLeavesTheBlinkRunningOnNothing) {
  Preparar({U(u"A001", 20, 20)});
  Click(25, 25);
  Mapear(ListaDe({U(u"B001", 20, 20)}));
  backend::headless::Wait(1000);
  EXPECT_TRUE(TimePropuesta().Enabled());
  EXPECT_FALSE(Fondo(Unidad(0)));
  EXPECT_FALSE(Seleccionada(0));
}

}  // namespace
}  // namespace unitmap_test
