// View painting: the visible part of each tile, where the paint puts it,
// huge and invalid scales, the tint and the navigator step.
#include <array>
#include <limits>

#include "tests/unitmap/units_fixture.h"

namespace unitmap_test {
namespace {

constexpr std::uint32_t kMarca = 0xFF00FF;

class PaintingTest : public UnidadesTest {
 protected:
  void Estado(double escala, float anchoVisible, float altoVisible, float x0, float y0) {
    PonerEscala(escala);
    mapa->nAnchoVisible = anchoVisible;
    mapa->nAltoVisible = altoVisible;
    marvessa::Modulo().nOrigenX = x0;
    marvessa::Modulo().nOrigenY = y0;
  }
  void Pintar() { marvessa::ImgCementerioTest::Pintar(*mapa); }
};

TEST_F(PaintingTest, VisiblePartOfATile) {
  using R = std::array<double, 8>;  // destination l, t, w, h; source l, t, w, h
  struct Caso {
    const char* nombre;
    std::vector<std::int16_t> anchos, altos;
    double escala;
    float anchoVisible, altoVisible, x0, y0;
    std::int16_t i, j;
    bool visible;
    R r;
  };
  const Caso casos[] = {
      {"fractions of the origin clamped", {1000}, {800}, 2, 200, 150, 100.25f, 40.5f, 0, 0, true,
       R{0, 0, 400, 300, 100, 40, 200, 150}},
      {"first of two tiles", {500, 500}, {800}, 1.5, 267, 200, 400, 0, 0, 0, true, R{0, 0, 150, 300, 400, 0, 100, 200}},
      {"second of two tiles", {500, 500}, {800}, 1.5, 267, 200, 400, 0, 0, 1, true,
       R{150, 0, 250.5, 300, 0, 0, 167, 200}},
      {"a negative origin", {100}, {80}, 1.9, 158, 80, -58, 0, 0, 0, true, R{110.2, 0, 190, 152, 0, 0, 100, 80}},
      {"a tile touching the view's edge", {300, 100}, {200}, 1, 300, 200, 0, 0, 0, 1, false, R{}},
      {"a tile of 0 x 0", {0}, {0}, 1, 300, 200, 0, 0, 0, 0, false, R{}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Trozos(c.anchos, c.altos);
    Estado(c.escala, c.anchoVisible, c.altoVisible, c.x0, c.y0);
    R r{};
    ASSERT_EQ(marvessa::ImgCementerioTest::TrozoVisible(*mapa, c.i, c.j, r), c.visible);
    for (std::size_t k = 0; k < r.size(); ++k) EXPECT_NEAR(r[k], c.r[k], 1e-9) << "value " << k;
  }
}

TEST_F(PaintingTest, ThePlanLiesAgainstTheRightEdgeForANegativeOrigin) {
  Trozos({100}, {80}, 0x00FF00);
  Estado(1.9, 158, 80, -58, 0);
  PintarPatio(kMarca);
  Pintar();
  // Copied at left 110 (110.2), 190 wide.
  EXPECT_EQ(PixelPatio(109, 10), Ref(kMarca));
  EXPECT_EQ(PixelPatio(110, 10), Ref(0x00FF00));
  EXPECT_EQ(PixelPatio(299, 10), Ref(0x00FF00));
  EXPECT_EQ(PixelPatio(300, 10), Ref(kMarca));
}

TEST_F(PaintingTest, ATileIsCopiedAsItIsNow) {
  // Units live in the tiles: what the tile holds is what the view shows.
  Trozos({200}, {100}, 0xFFFFFF);
  Estado(1, 371, 224, 0, 0);
  gdi::SetPixel(marvessa::Modulo().aTrozos(0, 0).hDC.get(), 7, 8, Ref(0x123456));
  Pintar();
  EXPECT_EQ(PixelPatio(7, 8), Ref(0x123456));
  EXPECT_EQ(PixelPatio(8, 8), Ref(0xFFFFFF));
}

TEST_F(PaintingTest, AHugeScaleShowsThePartOfThePlanOnTheSurface) {
  // The top-left quarter blue, so the smoothing of the stretch meets blue
  // on every side of the plan pixel that fills the view.
  Plano(Imagen(8, 8, [](int x, int y) { return x < 4 && y < 4 ? 0x0000FFu : 0xFF0000u; }));
  for (const double escala : {1e12, 5e9, 1e8}) {
    SCOPED_TRACE(escala);
    Estado(escala, 371, 224, 0, 0);
    PintarPatio(kMarca);
    Pintar();
    EXPECT_EQ(PixelPatio(0, 0), Ref(0x0000FF));
    EXPECT_EQ(PixelPatio(370, 223), Ref(0x0000FF));  // one plan pixel covers the view
  }
}

TEST_F(PaintingTest, AScaleThatIsNoPositiveNumberCopiesNoTile) {
  Trozos({200}, {100}, 0x00FF00);
  for (const double escala : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(escala);
    Estado(escala, 371, 224, 0, 0);
    PintarPatio(kMarca);
    EXPECT_EQ(ErrorOf([&] { Llamar("Refresh"); }), 0);
    EXPECT_EQ(PixelPatio(50, 50), Ref(kMarca));
  }
}

TEST_F(PaintingTest, NoPlanLoadedCopiesNothing) {
  PintarPatio(kMarca);
  Llamar("Refresh");
  EXPECT_EQ(PixelPatio(50, 50), Ref(kMarca));
}

TEST_F(PaintingTest, TheTintDarkensTheViewInRed) {
  Trozos({400}, {300}, 0xFFFFFF);
  Estado(1, 371, 224, 0, 0);
  Escribir("bDifuminarBloqueoVta", ole::VbTrue);
  Pintar();
  // (60 x tint + 195 x view) / 255 per channel, the tint RGB(102, 5, 5).
  EXPECT_EQ(PixelPatio(100, 100), gdi::RGB(219, 196, 196));
  EXPECT_EQ(marvessa::ImgCementerioTest::ImgFusion(*mapa).BackColor(), 0x00050566);
  Escribir("bDifuminarBloqueoVta", ole::VbFalse);
  Pintar();
  EXPECT_EQ(PixelPatio(100, 100), Ref(0xFFFFFF));
}

TEST_F(PaintingTest, EveryPaintRefreshesTheNavigator) {
  const auto navegador = Navegador();
  Pintar();
  Llamar("Refresh");
  EXPECT_EQ(navegador->llamadas, (std::vector<std::string>{"Refresh", "Refresh"}));
}

TEST_F(PaintingTest, ANavigatorPictureWithoutItsObjectDoesNotEndThePaint) {
  Navegador();
  marvessa::ImgCementerioTest::PonerZoom(*mapa, nullptr);
  Trozos({200}, {100}, 0x00FF00);
  Estado(1, 371, 224, 0, 0);
  Escribir("bDifuminarBloqueoVta", ole::VbTrue);
  EXPECT_EQ(ErrorDe("Refresh"), 0);
  EXPECT_NE(PixelPatio(50, 50), Ref(0x00FF00));  // the tint still came
}

}  // namespace
}  // namespace unitmap_test
