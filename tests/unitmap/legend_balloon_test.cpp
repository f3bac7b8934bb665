// The legend balloon: shown above the legend button once the pointer has
// rested on it for a second, polled every 10 ms, hidden as soon as the
// cursor is elsewhere, and drawn again by every repaint while it shows.
#include "platform/backend/headless.h"
#include "platform/forms/timer.h"
#include "tests/unitmap/buttons_fixture.h"
#include "unitmap/design/legend_balloon.h"

namespace unitmap_test {
namespace {

namespace hl = backend::headless;
using marvessa::ImgCementerioTest;

constexpr std::uint32_t kGlobo = 0xFFFFE1;  // the balloon's fill
constexpr std::uint32_t kMarca = 0xFF00FF;

class LegendTest : public UnitMapButtonsTest {
 protected:
  void SobreBoton(std::int32_t dx = 0) {
    const gdi::POINT c = Centro("CmmLeyenda");
    hl::MoveTo(gdi::POINT{c.x + dx, c.y});
    hl::Flush();
  }
  void Fuera() {
    hl::MoveTo(Centro("ImgPatio"));
    hl::Flush();
  }
  bool Visible() const { return ImgCementerioTest::bLeyendaVisible(*mapa); }
  forms::Timer& Timer() const { return ImgCementerioTest::TimeLeyenda(*mapa); }
  // A pixel of the plan surface at (x, y) from the balloon's top-left
  // corner, which lies 25 pixels left of the button and a balloon's height
  // above it.
  gdi::COLORREF Globo(std::int32_t x, std::int32_t y) const {
    const forms::Control& boton = Hijo("CmmLeyenda");
    const auto left = static_cast<std::int32_t>(boton.Left());
    const auto top = static_cast<std::int32_t>(boton.Top());
    return PixelPatio(left - 25 + x, top - 300 + y);
  }
  // Pixels of the balloon's rectangle that do not show the plan through the
  // mask with the balloon over it, one to one.
  int FueraDeSitio() const {
    namespace d = marvessa::design;
    const d::Image globo = d::LegendBalloon();
    const d::Image mascara = d::LegendBalloonMask();
    int malos = 0;
    for (int y = 0; y < d::kLegendHeight; ++y) {
      for (int x = 0; x < d::kLegendWidth; ++x) {
        const std::uint32_t esperado = (kColorPlano | d::PixelAt(mascara, x, y)) & d::PixelAt(globo, x, y);
        if (Globo(x, y) != Ref(esperado)) ++malos;
      }
    }
    return malos;
  }
  void Mostrar() {
    SobreBoton();
    hl::Wait(1000);
    ASSERT_TRUE(Visible());
  }
};

TEST_F(LegendTest, WithoutAListTheBalloonNeverShows) {
  SinLista();
  SobreBoton();
  hl::Wait(3000);
  EXPECT_FALSE(Visible());
  EXPECT_FALSE(Timer().Enabled());
  EXPECT_EQ(Globo(100, 100), Ref(kColorPlano));
}

TEST_F(LegendTest, RestingShowsItAfterASecondAndMovingOffHidesItAtTheNextPoll) {
  SobreBoton();
  hl::Wait(999);
  EXPECT_FALSE(Visible());
  EXPECT_EQ(Globo(100, 100), Ref(kColorPlano));
  hl::Wait(1);
  EXPECT_TRUE(Visible());
  EXPECT_EQ(Timer().Interval(), 10);
  EXPECT_EQ(FueraDeSitio(), 0);

  // Polling while the pointer rests repaints nothing.
  PintarPatio(kMarca);
  hl::Wait(100);
  EXPECT_TRUE(Visible());
  EXPECT_EQ(Globo(100, 100), Ref(kMarca));

  Fuera();
  hl::Wait(9);
  EXPECT_TRUE(Visible());
  hl::Wait(1);
  EXPECT_FALSE(Visible());
  EXPECT_FALSE(Timer().Enabled());
  EXPECT_EQ(Timer().Interval(), 1000);
  EXPECT_EQ(Globo(100, 100), Ref(kColorPlano));  // repainted without it

  // The next move over the button arms it again.
  SobreBoton();
  hl::Wait(999);
  EXPECT_FALSE(Visible());
  hl::Wait(1);
  EXPECT_TRUE(Visible());
}

TEST_F(LegendTest, MovesOverTheButtonDoNotPutTheFirstTickOff) {
  SobreBoton();
  hl::Wait(500);
  SobreBoton(1);
  hl::Wait(500);
  EXPECT_TRUE(Visible());
  const gdi::POINT c = Centro("CmmLeyenda");
  EXPECT_EQ(ImgCementerioTest::ptLeyenda(*mapa).x, c.x + 1);
}

TEST_F(LegendTest, OnePixelPastTheButtonHidesIt) {
  const gdi::RECT boton = Rect("CmmLeyenda");
  const std::int32_t y = (boton.top + boton.bottom) / 2;
  hl::MoveTo(gdi::POINT{boton.right - 1, y});
  hl::Flush();
  hl::Wait(1000);
  ASSERT_TRUE(Visible());
  hl::MoveTo(gdi::POINT{boton.right, y});
  hl::Flush();
  hl::Wait(10);
  EXPECT_FALSE(Visible());
}

TEST_F(LegendTest, RepaintsForOtherReasonsDrawItAtTheSamePlace) {
  struct Caso {
    const char* nombre;
    std::function<void()> hacer;
  };
  const Caso casos[] = {
      {"a scroll", [&] { Colocar(200, 150); }},
      {"a zoom", [&] { Ajustar(1.5); }},
  };
  Mostrar();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    PintarPatio(kMarca);
    c.hacer();
    EXPECT_EQ(FueraDeSitio(), 0);
  }
}

TEST_F(LegendTest, AfterAResizeItShowsAboveTheButtonsNewPlace) {
  Mostrar();
  const float topAntes = Hijo("CmmLeyenda").Top();
  Redimensionar(600, 450);
  ASSERT_EQ(Hijo("CmmLeyenda").Top(), topAntes + 50);
  EXPECT_EQ(FueraDeSitio(), 0);
  EXPECT_EQ(Globo(100, 260), Ref(kGlobo));  // below where the balloon was
  EXPECT_EQ(PixelPatio(235, 85), Ref(kColorPlano));  // inside where it was
}

}  // namespace
}  // namespace unitmap_test
