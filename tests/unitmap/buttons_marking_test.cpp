// The zoom-by-marking options: each click toggles its mode with its cursor
// over the plan, the other option takes the mode over, and nothing is kept
// selected while no unit list is loaded.
#include "platform/backend/headless.h"
#include "platform/forms/option_button.h"
#include "platform/user/input.h"
#include "tests/unitmap/buttons_fixture.h"

namespace unitmap_test {
namespace {

namespace hl = backend::headless;
using marvessa::ImgCementerioTest;

class ZoomMarkingTest : public UnitMapButtonsTest {
 protected:
  forms::OptionButton& Opcion(std::string_view nombre) const {
    return dynamic_cast<forms::OptionButton&>(Hijo(nombre));
  }
  void Pulsar(std::string_view nombre, user::MouseButton boton = user::MouseButton::Left) {
    hl::Click(Centro(nombre), boton);
    hl::Flush();
  }
  // Which option is on, and what the plan shows: 0 no option, 4 or 5 the
  // cursor image of ListCursores, -1 anything else.
  int Modo() const {
    const bool mas = Opcion("OptZoomMas").Value();
    const bool menos = Opcion("OptZoomMenos").Value();
    if (mas && menos) return -1;
    if (!mas && !menos) return Patio().MousePointer() == forms::vbDefault ? 0 : -1;
    if (Patio().MousePointer() != forms::vbCustom) return -1;
    const std::int16_t imagen = mas ? 4 : 5;
    return Patio().MouseIcon() == ImgCementerioTest::ListCursores(*mapa).ListImages(imagen).Picture() ? imagen : -1;
  }
};

TEST_F(ZoomMarkingTest, ClicksToggleTheModeAndItsCursor) {
  struct Paso {
    const char* opcion;
    user::MouseButton boton;
    int modo;
    bool selecciona;  // a press that selects gives the keys back to the plan
  };
  const Paso pasos[] = {
      {"OptZoomMas", user::MouseButton::Left, 4, true},     // selected, zoom-in cursor
      {"OptZoomMas", user::MouseButton::Left, 0, false},    // deselected, default pointer
      {"OptZoomMas", user::MouseButton::Left, 4, true},
      {"OptZoomMenos", user::MouseButton::Left, 5, true},   // the selection moves, and the cursor
      {"OptZoomMenos", user::MouseButton::Right, 0, false}, // a right release on the selected one ends it
  };
  int k = 0;
  for (const Paso& p : pasos) {
    SCOPED_TRACE("step " + std::to_string(++k));
    Pulsar(p.opcion, p.boton);
    EXPECT_EQ(Modo(), p.modo);
    EXPECT_EQ(Opcion(p.opcion).Tag(), u"");
    if (p.selecciona) {
      EXPECT_EQ(user::GetFocus(), Patio().hWnd());
    } else {
      EXPECT_EQ(user::GetFocus(), Hijo(p.opcion).hWnd());
    }
  }
  EXPECT_TRUE(eventos.empty());
}

TEST_F(ZoomMarkingTest, WithoutAListAClickLeavesNothingSelected) {
  SinLista();
  for (const char* opcion : {"OptZoomMas", "OptZoomMenos"}) {
    SCOPED_TRACE(opcion);
    Pulsar(opcion);
    EXPECT_FALSE(Opcion(opcion).Value());
    EXPECT_EQ(Patio().MousePointer(), forms::vbDefault);
    EXPECT_EQ(Patio().MouseIcon(), nullptr);
  }
  EXPECT_TRUE(eventos.empty());
}

}  // namespace
}  // namespace unitmap_test
