// Held corner and zoom buttons: one step at the press, none until 0.4 s,
// then one on every pass of the loop until the release, and the host told
// once, after the release; the clamps of the steps; presses that do
// nothing.
#include "platform/user/input.h"
#include "platform/user/window.h"
#include "tests/unitmap/buttons_fixture.h"

namespace unitmap_test {
namespace {

using marvessa::ImgCementerioTest;

constexpr std::uint32_t kMarca = 0xFF00FF;

// On the virtual clock a pass of the loop yields twice, 1 ms each. Pressed
// at 10:00:00 and held 1000 ms, a button steps at 0 and then at 402, 404 ...
// 1000: the time of day is a float, and the first one it shows more than
// 0.4 s past the press is at 401 ms. (Pressed at another time, that
// rounding moves the first repeat by a few ms.)
constexpr int kPasosEnUnSegundo = 301;

void EsperaScrollRealizado(const std::vector<Evento>& eventos, float h, float v) {
  ASSERT_EQ(eventos.size(), 1u);
  EXPECT_EQ(eventos[0].nombre, "ScrollRealizado");
  EXPECT_EQ(ole::CSng(eventos[0].args[0]), h);
  EXPECT_EQ(ole::CSng(eventos[0].args[1]), v);
}

TEST_F(UnitMapButtonsTest, AShortPressOnACornerStepsOnceWithinTheBars) {
  struct Caso {
    const char* esquina;
    float h0, v0;
    std::int16_t pasoH, pasoV;
    float h, v;
  };
  const Caso casos[] = {
      {"EsquinaSI", 100, 100, 10, 7, 90, 93},
      {"EsquinaSD", 100, 100, 10, 7, 110, 93},
      {"EsquinaII", 100, 100, 10, 7, 90, 107},
      {"EsquinaID", 100, 100, 10, 7, 110, 107},
      {"EsquinaSI", 3, 5, 10, 10, 0, 0},        // to 0, not -7
      {"EsquinaID", 515, 418, 10, 10, 520, 420},  // to Max
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.esquina) + " from " + std::to_string(c.h0));
    Colocar(c.h0, c.v0);
    ScrollHor().SetSmallChange(c.pasoH);
    ScrollVer().SetSmallChange(c.pasoV);
    eventos.clear();
    Mantener(Centro(c.esquina), 300);
    EXPECT_EQ(ScrollHor().Value(), c.h);
    EXPECT_EQ(ScrollVer().Value(), c.v);
    EXPECT_EQ(marvessa::Modulo().nOrigenX, c.h);
    EXPECT_EQ(marvessa::Modulo().nOrigenY, c.v);
    EsperaScrollRealizado(eventos, c.h, c.v);
    EXPECT_FALSE(ImgCementerioTest::bEsquinaPulsada(*mapa));
    EXPECT_EQ(user::GetFocus(), Patio().hWnd());  // the click gives the keys back to the plan
  }
}

TEST_F(UnitMapButtonsTest, AHeldCornerWaitsThenStepsOnEveryPassAndReportsOnceAfterTheRelease) {
  std::vector<std::int16_t> valores;
  const auto anotar = [&] { valores.push_back(ScrollHor().Value()); };
  Mantener(Centro("EsquinaID"), 1000,
           {{1, anotar}, {400, anotar}, {410, anotar}, {999, [&] {
              anotar();
              EXPECT_TRUE(eventos.empty());  // the steps themselves raise nothing
            }}});
  EXPECT_EQ(valores, (std::vector<std::int16_t>{1, 1, 6, 300}));
  EXPECT_EQ(ScrollVer().Value(), kPasosEnUnSegundo);
  EsperaScrollRealizado(eventos, kPasosEnUnSegundo, kPasosEnUnSegundo);
}

TEST_F(UnitMapButtonsTest, ACornerAtTheEndOfBothBarsRepaintsOnEveryStep) {
  Colocar(520, 420);
  eventos.clear();
  const auto marcar = [&] { PintarPatio(kMarca); };
  const auto marcado = [&] { return PixelPatio(250, 200) == Ref(kMarca); };
  std::vector<bool> vistos;
  Mantener(Centro("EsquinaID"), 700,
           {{100, marcar}, {390, [&] { vistos.push_back(marcado()); }},  // no step since the press
            {500, [&] { vistos.push_back(marcado()); }},                // repainted, though unmoved
            {501, marcar}, {600, [&] { vistos.push_back(marcado()); }}});
  EXPECT_EQ(vistos, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(PixelPatio(250, 200), Ref(kColorPlano));
  EsperaScrollRealizado(eventos, 520, 420);
}

TEST_F(UnitMapButtonsTest, OtherButtonsAndPressesWithoutAListDoNothing) {
  struct Caso {
    const char* nombre;
    const char* boton;
    std::int16_t index;
    user::MouseButton tecla;
    bool conLista;
  };
  const Caso casos[] = {
      {"right press on a corner", "EsquinaSD", -1, user::MouseButton::Right, true},
      {"left press on a corner without a list", "EsquinaSD", -1, user::MouseButton::Left, false},
      {"right press on zoom in", "OptZoom", 0, user::MouseButton::Right, true},
      {"right press on normal size", "OptZoom", 1, user::MouseButton::Right, true},
      {"normal size without a list", "OptZoom", 1, user::MouseButton::Left, false},
      {"zoom out without a list", "OptZoom", 2, user::MouseButton::Left, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Ajustar(2);
    Colocar(100, 100);
    if (!c.conLista) SinLista();
    eventos.clear();
    Mantener(Centro(c.boton, c.index), 600, {}, c.tecla);
    EXPECT_TRUE(eventos.empty());
    EXPECT_EQ(Escala(), 2);
    EXPECT_EQ(ScrollHor().Value(), 100);
    EXPECT_EQ(ScrollVer().Value(), 100);
    EXPECT_FALSE(ImgCementerioTest::bZoomPulsado(*mapa));
    ImgCementerioTest::PonerMapeado(*mapa, ole::VbTrue);
  }
}

TEST_F(UnitMapButtonsTest, NormalSizeActsAtThePressOnly) {
  Ajustar(2);
  eventos.clear();
  std::vector<std::string> alPulsar;
  Mantener(Centro("OptZoom", 1), 1000, {{1, [&] { alPulsar = NombresEventos(); }}});
  const std::vector<std::string> esperados{"CambiaEscala", "ScrollRealizado"};
  EXPECT_EQ(alPulsar, esperados);
  EXPECT_EQ(NombresEventos(), esperados);
  EXPECT_EQ(Escala(), 1);
  EXPECT_EQ(ole::CSng(eventos[1].args[0]), ScrollHor().Value());
  EXPECT_EQ(ole::CSng(eventos[1].args[1]), ScrollVer().Value());
  EXPECT_FALSE(ImgCementerioTest::bZoomPulsado(*mapa));
}

TEST_F(UnitMapButtonsTest, ShortPressesOnTheZoomButtonsStepOnce) {
  struct Caso {
    std::int16_t index;
    double escala;
  };
  for (const Caso& c : {Caso{0, 1.05}, Caso{2, 0.95}}) {
    SCOPED_TRACE("OptZoom(" + std::to_string(c.index) + ")");
    Ajustar(1);
    eventos.clear();
    Mantener(Centro("OptZoom", c.index), 300);
    ASSERT_EQ(NombresEventos(), (std::vector<std::string>{"CambiaEscala", "ScrollRealizado"}));
    EXPECT_DOUBLE_EQ(ole::CDbl(eventos[0].args[0]), c.escala);
    EXPECT_DOUBLE_EQ(Escala(), c.escala);
    EXPECT_EQ(ole::CSng(eventos[1].args[0]), ScrollHor().Value());
    EXPECT_EQ(ole::CSng(eventos[1].args[1]), ScrollVer().Value());
    EXPECT_EQ(user::GetFocus(), Patio().hWnd());
  }
}

TEST_F(UnitMapButtonsTest, AHeldZoomInStepsTheScaleLikeACornerAndReportsOnceAfterTheRelease) {
  std::size_t alMedio = 0;
  Mantener(Centro("OptZoom", 0), 1000, {{400, [&] { alMedio = eventos.size(); }}});
  EXPECT_EQ(alMedio, 1u);
  ASSERT_EQ(eventos.size(), static_cast<std::size_t>(kPasosEnUnSegundo) + 1);
  double e = 1;
  for (std::size_t k = 0; k < static_cast<std::size_t>(kPasosEnUnSegundo); ++k) {
    e += 0.05;  // the step added to the scale read afresh
    EXPECT_EQ(eventos[k].nombre, "CambiaEscala");
    EXPECT_DOUBLE_EQ(ole::CDbl(eventos[k].args[0]), e);
  }
  EXPECT_DOUBLE_EQ(Escala(), e);
  EXPECT_EQ(eventos.back().nombre, "ScrollRealizado");
  EXPECT_EQ(ole::CSng(eventos.back().args[0]), ScrollHor().Value());
  EXPECT_EQ(ole::CSng(eventos.back().args[1]), ScrollVer().Value());
  EXPECT_FALSE(marvessa::ImgCementerioTest::bZoomPulsado(*mapa));
}

}  // namespace
}  // namespace unitmap_test
