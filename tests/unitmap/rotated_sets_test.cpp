// Rotated picture sets: the square and parallelogram of each worked case,
// the cache and its indexes, and the pictures a set holds.
#include <algorithm>
#include <array>

#include "tests/unitmap/pictures_fixture.h"
#include "unitmap/rotated.h"

namespace unitmap_test {
namespace {

using marvessa::ImgCementerioTest;
using marvessa::Modulo;

constexpr std::uint32_t kRojo = 0xFF0000, kVerde = 0x00FF00, kAzul = 0x0000FF, kBlanco = 0xFFFFFF;

TEST(RotatedGeometry, SquareSideAndParallelogramOfTheWorkedCases) {
  struct Caso {
    std::int16_t ancho, alto, angulo, D;
    std::array<gdi::POINT, 3> puntos;
  };
  const Caso casos[] = {
      {27, 15, 45, 37, {{{14, 2}, {35, 23}, {2, 14}}}},
      {27, 15, 135, 37, {{{14, 2}, {35, 23}, {2, 14}}}},
      {27, 15, 90, 37, {{{27, 4}, {27, 33}, {10, 4}}}},
      {27, 15, 225, 37, {{{35, 14}, {14, 35}, {23, 2}}}},
      {27, 15, 300, 37, {{{4, 27}, {19, 2}, {18, 35}}}},
      {20, 20, 45, 35, {{{17, 3}, {32, 17}, {3, 18}}}},
  };
  for (const Caso& c : casos) {
    const marvessa::GiroRotada g = marvessa::CalcularGiro(c.angulo, c.ancho, c.alto);
    EXPECT_EQ(g.D, c.D) << c.ancho << " x " << c.alto << " at " << c.angulo;
    EXPECT_EQ(g.puntos, c.puntos) << c.ancho << " x " << c.alto << " at " << c.angulo;
  }
}

TEST(RotatedGeometry, TheLargestUnitReachesPastItsSquare) {
  const marvessa::GiroRotada g = marvessa::CalcularGiro(45, 255, 255);
  EXPECT_EQ(g.D, 367);
  for (const gdi::POINT p : {gdi::POINT{-4, 184}, gdi::POINT{371, 183}}) {
    EXPECT_NE(std::find(g.puntos.begin(), g.puntos.end(), p), g.puntos.end()) << p.x << ", " << p.y;
  }
}

class RotatedTest : public PicturesTest {
 protected:
  // Type 1 in states 0 and 1: red over green, its selection picture blue,
  // its mask all white; the two canvases, ancho x alto, when asked for.
  void Cargar(bool lienzos = true, std::int32_t ancho = 40, std::int32_t alto = 40) {
    tipos = Sub("types");
    Bmp(tipos / "U011.bmp", Imagen(27, 15, [](int, int y) { return y < 7 ? kRojo : kVerde; }));
    Bmp(tipos / "S01.bmp", 27, 15, kAzul);
    Bmp(tipos / "M01.bmp", 27, 15, kBlanco);
    if (lienzos) {
      Bmp(tipos / "Intercambio.bmp", ancho, alto, kBlanco);
      Bmp(tipos / "IntercambioNegro.bmp", ancho, alto, 0);
    }
    Tipo(true, 1);
    Tipo(false, 2);
    PicturesTest::Cargar(Sub("plan"), u"plano.bmp", tipos);
  }
  std::int32_t Rotada(std::int16_t nImagen, std::int16_t nAngulo, std::int16_t nAncho, std::int16_t nAlto) {
    return ImgCementerioTest::ObtenerImagenRotada(*mapa, nImagen, nAngulo, nAncho, nAlto);
  }
  std::filesystem::path tipos;
};

TEST_F(RotatedTest, SetsAreSharedByTypeAngleAndSize) {
  Cargar();
  struct Caso {
    std::int16_t angulo, ancho, alto;
    std::int32_t indice;
  };
  const Caso casos[] = {
      {45, 27, 15, 0},  // the first set takes the free record 0
      {135, 27, 15, 1},  // the same turn, another angle: a set of its own
      {45, 27, 15, 0},  {45, 20, 20, 2}, {135, 27, 15, 1},
  };
  for (const Caso& c : casos) EXPECT_EQ(Rotada(1, c.angulo, c.ancho, c.alto), c.indice) << c.angulo << " " << c.ancho;

  const marvessa::BasUnidad& m = Modulo();
  ASSERT_EQ(m.aRotadas.UBound(), 2);
  const marvessa::DatosRotada& r = m.aRotadas(2);
  EXPECT_EQ(r.nImagen, 1);
  EXPECT_EQ(r.nAngulo, 45);
  EXPECT_EQ(r.nAncho, 20);
  EXPECT_EQ(r.nAlto, 20);
  EXPECT_EQ(r.nAnchoRotada, 35);
  EXPECT_EQ(r.nAltoRotada, 35);
  EXPECT_EQ(r.aEstados.size(), 2u);
}

TEST_F(RotatedTest, ASetHoldsThePicturesTurnedOnWhiteAndTheMaskOnBlack) {
  Cargar();
  const marvessa::DatosRotada& r = Modulo().aRotadas(Rotada(1, 90, 27, 15));
  const marvessa::DatosRotadaEstado& e = r.aEstados.at(1);
  // At 90 degrees the picture's top edge runs down the right side.
  EXPECT_EQ(gdi::GetPixel(e.hDC.get(), 24, 18), Ref(kRojo));
  EXPECT_EQ(gdi::GetPixel(e.hDC.get(), 13, 18), Ref(kVerde));
  EXPECT_EQ(gdi::GetPixel(e.hDCMascara.get(), 18, 18), Ref(kBlanco));
  EXPECT_EQ(gdi::GetPixel(r.hDCFondo.get(), 18, 18), Ref(kAzul));
  // Outside the turned box the canvases show through.
  for (const gdi::POINT p : {gdi::POINT{2, 2}, gdi::POINT{34, 34}, gdi::POINT{5, 18}}) {
    EXPECT_EQ(gdi::GetPixel(e.hDC.get(), p.x, p.y), Ref(kBlanco)) << p.x << ", " << p.y;
    EXPECT_EQ(gdi::GetPixel(r.hDCFondo.get(), p.x, p.y), Ref(kBlanco)) << p.x << ", " << p.y;
    EXPECT_EQ(gdi::GetPixel(e.hDCMascara.get(), p.x, p.y), Ref(0)) << p.x << ", " << p.y;
  }
  // Every state and the background own their canvas.
  EXPECT_NE(e.hDC.get(), r.aEstados.at(0).hDC.get());
  EXPECT_NE(gdi::GetCurrentObject(e.hDC.get(), gdi::OBJ_BITMAP), gdi::GetCurrentObject(r.hDCFondo.get(), gdi::OBJ_BITMAP));
}

TEST_F(RotatedTest, WithoutCanvasFilesTheSetHoldsOnlyOnePixelBitmaps) {
  Cargar(false);
  const marvessa::DatosRotada& r = Modulo().aRotadas(Rotada(1, 45, 27, 15));
  for (const gdi::HDC dc : {r.aEstados.at(0).hDC.get(), r.aEstados.at(1).hDCMascara.get(), r.hDCFondo.get()}) {
    gdi::BITMAP bm;
    ASSERT_NE(gdi::GetObject(gdi::GetCurrentObject(dc, gdi::OBJ_BITMAP), sizeof bm, &bm), 0);
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
  }
}

TEST_F(RotatedTest, ATypeBeyondTheTablesFailsAfterTheSlotTookTheKey) {
  Cargar();
  EXPECT_EQ(ErrorOf([&] { Rotada(5, 45, 27, 15); }), ole::err::SubscriptOutOfRange);
  const marvessa::DatosRotada& r = Modulo().aRotadas(0);
  EXPECT_EQ(r.nImagen, 5);
  EXPECT_EQ(r.nAnchoRotada, 37);
  ASSERT_EQ(r.aEstados.size(), 1u);
  EXPECT_EQ(TamañoDC(r.aEstados[0].hDC.get()), (gdi::SIZE{37, 37}));
  EXPECT_EQ(r.hDCFondo.get(), 0u);
  // The same key again finds the half-built record.
  EXPECT_EQ(ErrorOf([&] { EXPECT_EQ(Rotada(5, 45, 27, 15), 0); }), 0);
}

// Only the square of side D is ever drawn from a set, so each picture keeps
// no more of its canvas than that; a canvas smaller than the square stays as
// it is.
TEST_F(RotatedTest, EachPictureKeepsOnlyTheSquareOfItsCanvas) {
  struct Caso {
    std::int32_t anchoLienzo, altoLienzo;
    gdi::SIZE guardado;
  };
  const Caso casos[] = {{368, 368, {37, 37}}, {20, 368, {20, 37}}, {30, 30, {30, 30}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.anchoLienzo);
    marvessa::ReiniciarTablas();
    Cargar(true, c.anchoLienzo, c.altoLienzo);
    const marvessa::DatosRotada& r = Modulo().aRotadas(Rotada(1, 45, 27, 15));
    for (const gdi::HDC dc : {r.aEstados.at(0).hDC.get(), r.aEstados.at(1).hDCMascara.get(), r.hDCFondo.get()})
      EXPECT_EQ(TamañoDC(dc), c.guardado);
    EXPECT_EQ(gdi::GetPixel(r.aEstados.at(1).hDCMascara.get(), 1, 1), Ref(0));
    EXPECT_EQ(gdi::GetPixel(r.hDCFondo.get(), 1, 1), Ref(kBlanco));
  }
}

// The unit's index of its set is 8-bit: past 256 sets a new one fails with
// error 6 before anything is built, however often it is asked for.
TEST_F(RotatedTest, NoSetIsBuiltPastTheIndexAUnitCanHold) {
  Cargar();
  for (std::int16_t i = 0; i < 256; ++i) ASSERT_EQ(Rotada(1, static_cast<std::int16_t>(1 + i), 27, 15), i);
  for (int vez = 0; vez < 3; ++vez) EXPECT_EQ(ErrorOf([&] { Rotada(1, 1000, 27, 15); }), ole::err::Overflow);
  EXPECT_EQ(Modulo().aRotadas.UBound(), 255);
  EXPECT_EQ(Rotada(1, 1, 27, 15), 0) << "the sets built stay";
}

}  // namespace
}  // namespace unitmap_test
