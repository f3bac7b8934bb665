// Unit drawing into the plan tiles: the picture through its mask, straight,
// mirrored and rotated; the selection background; the number.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ole/arith.h"
#include "platform/ole/convert.h"
#include "tests/unitmap/pictures_fixture.h"
#include "unitmap/unidad.h"
#include "unitmap/unit_drawing.h"

namespace unitmap_test {
namespace {

using marvessa::DatosUnidad;
using marvessa::ImgCementerioTest;
using marvessa::Modulo;

// These are 0x00RRGGBB values, while GetPixel answers with red in the low byte, so a comparison
// has to go through Ref: kRojo reads back as 0x0000FF.
constexpr std::uint32_t kGris = 0x808080, kRojo = 0xFF0000, kVerde = 0x00FF00, kAzul = 0x0000FF,
                        kBlanco = 0xFFFFFF;
constexpr int kAnchoPlano = 40, kAltoPlano = 30;

// The type's shape: x 1 to 8, y 1 to 4 of a 10 x 6 picture.
bool EnForma(int x, int y) { return x >= 1 && x <= 8 && y >= 1 && y <= 4; }

using Pixeles = std::vector<gdi::COLORREF>;
// The result runs row by row, with pixel (x, y) at index y * ancho + x. The seam test relies on
// this order when it joins two tiles.
Pixeles PixelesDe(gdi::HDC dc, int ancho = kAnchoPlano, int alto = kAltoPlano) {
  Pixeles p;
  for (int y = 0; y < alto; ++y) {
    for (int x = 0; x < ancho; ++x) p.push_back(gdi::GetPixel(dc, x, y));
  }
  return p;
}

// What a tile of the plain plan colour shows when the source pixel that
// lands on each tile pixel is given by `fuente` (false: none lands there):
// the mask ORed in, then the picture ANDed.
Pixeles Esperado(gdi::HDC mascara, gdi::HDC imagen, const std::function<bool(int x, int y, int& sx, int& sy)>& fuente) {
  Pixeles p;
  for (int y = 0; y < kAltoPlano; ++y) {
    for (int x = 0; x < kAnchoPlano; ++x) {
      int sx = 0, sy = 0;
      gdi::COLORREF c = Ref(kGris);
      // Inside the shape the mask is white: 0x808080 | 0xFFFFFF gives 0xFFFFFF, and the AND leaves
      // the picture's own colour. Outside it the mask is black and the picture white: 0x808080 | 0
      // stays 0x808080, and the AND with 0xFFFFFF keeps the plan.
      if (fuente(x, y, sx, sy)) c = (c | gdi::GetPixel(mascara, sx, sy)) & gdi::GetPixel(imagen, sx, sy);
      p.push_back(c);
    }
  }
  return p;
}

class DrawingTest : public PicturesTest {
 protected:
  // A 40 x 30 grey plan; type 1 in states 0 and 1 (left half red, right half
  // green), its selection picture blue, its mask the shape.
  void SetUp() override {
    PicturesTest::SetUp();
    tipos = Sub("types");
    // The shape fills columns 1 to 8 of 0 to 9, so its outline is the same when mirrored. Only the
    // colours, red in columns 1 to 4 and green in 5 to 8, tell left from right.
    Bmp(tipos / "U011.bmp",
        Imagen(10, 6, [](int x, int y) { return EnForma(x, y) ? (x < 5 ? kRojo : kVerde) : kBlanco; }));
    Bmp(tipos / "S01.bmp", Imagen(10, 6, [](int x, int y) { return EnForma(x, y) ? kAzul : kBlanco; }));
    Bmp(tipos / "M01.bmp", Imagen(10, 6, [](int x, int y) { return EnForma(x, y) ? kBlanco : 0u; }));
    Bmp(tipos / "Intercambio.bmp", 40, 40, kBlanco);
    Bmp(tipos / "IntercambioNegro.bmp", 40, 40, 0);
    Bmp(Sub("plan") / "plano.bmp", kAnchoPlano, kAltoPlano, kGris);
    // The last three arguments are the style of the type's number: text size, bold and colour. A
    // test that wants another style writes both types again and then calls Recargar.
    Tipo(true, 1, 8, false, 0);
    Tipo(false, 2);
    Recargar();
  }
  // Loads the plan again, so the tile is plain grey once more. Painting does not clear what an
  // earlier unit left there.
  void Recargar() { Cargar(carpeta.path() / "plan", u"plano.bmp", tipos); }

  // A unit of type 1 in state 1 at (x, y) of tile (0, 0), alone in the list.
  static DatosUnidad En(std::int16_t x, std::int16_t y, std::int16_t angulo = 0, const char16_t* texto = u"") {
    DatosUnidad u;
    u.nImagen = 1;
    u.Estado = 1;
    u.nAncho = 10;
    u.nAlto = 6;
    u.nAngulo = angulo;
    u.TextoUnidad = texto;
    // A unit can lie on up to four tiles. Each slot k names a tile by aTrozoI and aTrozoJ, with -1
    // for an unused slot, and aLeft and aTop place the box relative to that tile's own corner.
    u.aTrozoI = {0, -1, -1, -1};
    u.aTrozoJ = {0, -1, -1, -1};
    u.aLeft = {x, 0, 0, 0};
    u.aTop = {y, 0, 0, 0};
    return u;
  }
  void Pintar(const DatosUnidad& u, bool bImagen = true, bool bNumero = false) {
    auto& unidades = ImgCementerioTest::aUnidades(*mapa);
    // The list shrinks to the single index 0, which is the one painted. The tile keeps its pixels,
    // so repeated calls draw over each other.
    unidades.ReDim(0);
    unidades(0) = u;
    ImgCementerioTest::PintarUnidad(*mapa, 0, bImagen, bNumero);
  }
  static gdi::HDC Trozo() { return Modulo().aTrozos(0, 0).hDC.get(); }

  std::filesystem::path tipos;
};

TEST_F(DrawingTest, AStraightUnitShowsItsPictureThroughItsMaskMirroredOnlyAtExactly180) {
  struct Caso {
    std::int16_t angulo;
    bool espejo;
  };
  // Mirroring depends on the angle being exactly 180, not on a half turn in general: -180 must
  // show the picture as it is.
  const Caso casos[] = {{0, false}, {180, true}, {360, false}, {-180, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.angulo);
    Recargar();
    Pintar(En(12, 10, c.angulo));
    const marvessa::BasUnidad& m = Modulo();
    EXPECT_EQ(PixelesDe(Trozo()), Esperado(m.aDCMascara(1).get(), m.aDCEstado(1, 1).get(), [&](int x, int y, int& sx, int& sy) {
                // The box spans x 12 to 21. Unmirrored, x = 13 reads column 1, which is red;
                // mirrored it reads 9 - 1 = 8, which is green.
                sx = c.espejo ? 9 - (x - 12) : x - 12;
                sy = y - 10;
                return x >= 12 && x < 22 && y >= 10 && y < 16;
              }));
  }
}

TEST_F(DrawingTest, ThePictureIsStretchedToTheUnitBox) {
  DatosUnidad u = En(5, 5);
  u.nAncho = 20;
  u.nAlto = 12;
  Pintar(u);
  const marvessa::BasUnidad& m = Modulo();
  EXPECT_EQ(PixelesDe(Trozo()), Esperado(m.aDCMascara(1).get(), m.aDCEstado(1, 1).get(), [](int x, int y, int& sx, int& sy) {
              // The box is exactly twice the 10 x 6 picture, so each source pixel fills a 2 x 2
              // block and integer division finds it: x = 5 and 6 read column 0, x = 24 reads
              // column 9.
              sx = (x - 5) / 2;
              sy = (y - 5) / 2;
              return x >= 5 && x < 25 && y >= 5 && y < 17;
            }));
}

TEST_F(DrawingTest, TheSelectionBackgroundGoesThroughTheSameMaskAndGivesWayAgain) {
  const marvessa::BasUnidad& m = Modulo();
  const auto caja = [](int x, int y, int& sx, int& sy) {
    sx = x - 12;
    sy = y - 10;
    return x >= 12 && x < 22 && y >= 10 && y < 16;
  };
  DatosUnidad u = En(12, 10);
  Pintar(u);
  u.bSeleccionFondo = ole::VbTrue;
  // Painted over the earlier picture without a reload. The mask first turns the shape white, so no
  // red or green can survive the AND with the blue picture.
  Pintar(u);
  EXPECT_EQ(PixelesDe(Trozo()), Esperado(m.aDCMascara(1).get(), m.aDCFondo(1).get(), caja));
  u.bSeleccionFondo = ole::VbFalse;
  Pintar(u);
  EXPECT_EQ(PixelesDe(Trozo()), Esperado(m.aDCMascara(1).get(), m.aDCEstado(1, 1).get(), caja));
}

TEST_F(DrawingTest, WithoutMaskOrPictureNothingIsDrawnNotEvenTheNumber) {
  marvessa::BasUnidad& m = Modulo();
  struct Caso {
    const char* nombre;
    marvessa::DCPropio* entrada;
    bool fondo;
  };
  const Caso casos[] = {
      {"no mask", &m.aDCMascara(1), false},
      {"no state picture", &m.aDCEstado(1, 1), false},
      {"no selection picture", &m.aDCFondo(1), true},
  };
  // One copy of the empty plan serves all the cases, since none of them may change a pixel.
  const Pixeles plano = PixelesDe(Trozo());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Moving the entry out takes away just this one device context. It goes back before the check,
    // so the next case lacks only its own entry. The selection picture needs bSeleccionFondo set,
    // or its absence would not matter.
    marvessa::DCPropio guardado = std::move(*c.entrada);
    DatosUnidad u = En(12, 10, 0, u"12");
    u.bSeleccionFondo = ole::Bool(c.fondo);
    Pintar(u, true, true);
    *c.entrada = std::move(guardado);
    EXPECT_EQ(PixelesDe(Trozo()), plano);
  }
}

TEST_F(DrawingTest, WithoutThePictureOnlyTheNumberIsDrawn) {
  Pintar(En(12, 10, 0, u"12"), false, true);
  int negros = 0;
  const Pixeles p = PixelesDe(Trozo());
  for (const gdi::COLORREF c : p) {
    // Colour 0 draws in black, and the text has no blended edges, so a third colour would mean
    // that part of the picture got through.
    EXPECT_TRUE(c == Ref(kGris) || c == Ref(0)) << std::hex << c;
    negros += c == Ref(0) ? 1 : 0;
  }
  // Without this count a tile left wholly grey would pass the loop above.
  EXPECT_GT(negros, 0);
}

TEST(NumberText, ALeadingLetterGoesAndNumbersLoseTheirLeadingZeros) {
  struct Caso {
    const char16_t* texto;
    const char16_t* dibujado;
  };
  const Caso casos[] = {{u"A12", u"12"}, {u"12", u"12"}, {u"007", u"7"}, {u"AB", u"B"},
                        {u"B12X", u"12X"}, {u"-5", u"5"}, {u"", u""},  {u"A 7 ", u"7"}};
  // One leading character that is no digit goes, so AB keeps its B and -5 loses its sign. If the
  // rest reads as a number it is written plainly, so 007 and a 7 between spaces both give 7, while
  // 12X stays as it is.
  for (const Caso& c : casos) EXPECT_EQ(marvessa::TextoNumero(c.texto), c.dibujado) << ole::ToUtf8(c.texto);
}

TEST_F(DrawingTest, TheNumberIsCentredOnTheBoxInTheTypesStyle) {
  struct Caso {
    std::int16_t tamaño;
    bool negrita;
    std::int32_t color;
    std::int32_t x, y;  // where the text starts
    gdi::COLORREF tinta;
  };
  // Box centre (15, 13): text 12 of height 8 starts 4 left of it and 4 above.
  const Caso casos[] = {{8, false, 0, 11, 9, Ref(0)}, {12, true, 1, 9, 7, Ref(kBlanco)}};
  // In the second case the text starts 6 left of the centre and 6 above it: 15 - 6 = 9 and 13 - 6
  // = 7. Colour 1 stands for white ink, colour 0 for black.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tamaño);
    Tipo(true, 1, c.tamaño, c.negrita, c.color);
    Tipo(false, 2);
    Recargar();
    // The same text drawn by hand on a copy of the plan.
    const gdi::HDC copia = gdi::CreateCompatibleDC(0);
    const gdi::HBITMAP bitmap = gdi::CreateCompatibleBitmap(0, kAnchoPlano, kAltoPlano);
    gdi::SelectObject(copia, bitmap);
    // The copy has to be taken before Pintar, while the tile still lacks the number.
    gdi::BitBlt(copia, 0, 0, kAnchoPlano, kAltoPlano, Trozo(), 0, 0, gdi::SRCCOPY);
    gdi::LOGFONT lf;
    lf.lfHeight = c.tamaño;
    lf.lfWeight = c.negrita ? 800 : 0;
    lf.lfQuality = gdi::DRAFT_QUALITY;
    const gdi::HFONT fuente = gdi::CreateFontIndirectA(&lf);
    gdi::SelectObject(copia, fuente);
    // With an opaque background TextOut would also fill the cells around the digits and the copy
    // would differ.
    gdi::SetBkMode(copia, gdi::TRANSPARENT);
    gdi::SetTextColor(copia, c.tinta);
    gdi::TextOutA(copia, c.x, c.y, "12", 2);

    Pintar(En(10, 10, 0, u"A12"), false, true);
    EXPECT_EQ(PixelesDe(Trozo()), PixelesDe(copia));
    // The device context goes first, because the bitmap and the font are still selected into it
    // and GDI objects must not be deleted while selected.
    gdi::DeleteDC(copia);
    gdi::DeleteObject(bitmap);
    gdi::DeleteObject(fuente);
  }
}

TEST_F(DrawingTest, AUnitAcrossTwoTilesReadsWholeAcrossTheSeam) {
  // On the whole plan first, then on a plan of two tiles 20 wide.
  DatosUnidad u = En(15, 10, 0, u"88");
  // The box runs from x 15 to 24 and its centre is x = 20, so the later seam at 20 cuts both the
  // picture and the number.
  Pintar(u, true, true);
  const Pixeles entero = PixelesDe(Trozo());

  const std::filesystem::path trozos = Sub("tiles");
  Bmp(trozos / "plano0000.bmp", 20, kAltoPlano, kGris);
  Bmp(trozos / "plano0001.bmp", 20, kAltoPlano, kGris);
  Cargar(trozos, u"plano.bmp", tipos);
  u.aTrozoI = {0, 0, -1, -1};
  u.aTrozoJ = {0, 1, -1, -1};
  // The second tile begins at x = 20 of the plan, so the same box starts at 15 - 20 = -5 there.
  u.aLeft = {15, -5, 0, 0};
  u.aTop = {10, 10, 0, 0};
  Pintar(u, true, true);
  const Pixeles izquierda = PixelesDe(Modulo().aTrozos(0, 0).hDC.get(), 20), derecha = PixelesDe(Modulo().aTrozos(0, 1).hDC.get(), 20);
  Pixeles unidos;
  for (int y = 0; y < kAltoPlano; ++y) {
    // Each joined row is 20 pixels of the left tile followed by 20 of the right, which gives the
    // 40-wide row order of the whole plan.
    unidos.insert(unidos.end(), izquierda.begin() + y * 20, izquierda.begin() + (y + 1) * 20);
    unidos.insert(unidos.end(), derecha.begin() + y * 20, derecha.begin() + (y + 1) * 20);
  }
  EXPECT_EQ(unidos, entero);
}

TEST_F(DrawingTest, RotatedUnitsUseTheirSetMirroredByQuadrant) {
  enum class Espejo { Ninguno, IzquierdaDerecha, ArribaAbajo };
  struct Caso {
    std::int16_t angulo;
    Espejo espejo;
    bool fondo;
  };
  const Caso casos[] = {
      {90, Espejo::Ninguno, false},          {135, Espejo::IzquierdaDerecha, false},
      {200, Espejo::ArribaAbajo, false},     {-90, Espejo::Ninguno, false},
      {450, Espejo::Ninguno, false},         {135, Espejo::IzquierdaDerecha, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.angulo << (c.fondo ? " background" : ""));
    Recargar();
    DatosUnidad u = En(12, 10, c.angulo);
    u.bSeleccionFondo = ole::Bool(c.fondo);
    // The returned index selects the rotated set in aRotadas, both for the painting and for the
    // expected pixels below. It is asked for after Recargar, from the pictures now loaded.
    u.nImagenRotada = static_cast<std::uint8_t>(ImgCementerioTest::ObtenerImagenRotada(*mapa, 1, c.angulo, 10, 6));
    Pintar(u);
    const marvessa::DatosRotada& r = Modulo().aRotadas(u.nImagenRotada);
    const int D = r.nAnchoRotada;
    // The offsets 8, 4, 26 and 22 below hold only for a square of 18, so another size ends the
    // test here.
    ASSERT_EQ(D, 18);
    // The square centred on the box: x from 12 - 4, y from 10 - 6; mirrored
    // sets run back from 12 + 14 and 10 + 12.
    EXPECT_EQ(PixelesDe(Trozo()), Esperado(r.aEstados.at(1).hDCMascara.get(), c.fondo ? r.hDCFondo.get() : r.aEstados.at(1).hDC.get(),
                                      [&](int x, int y, int& sx, int& sy) {
                                        // Plain, the square covers x 8 to 25. Mirrored, 26 - x
                                        // stays within 0 to 17 for x 9 to 26, one pixel further
                                        // right; rows likewise move from 4 to 21 to 5 to 22.
                                        sx = c.espejo == Espejo::IzquierdaDerecha ? 26 - x : x - 8;
                                        sy = c.espejo == Espejo::ArribaAbajo ? 22 - y : y - 4;
                                        return sx >= 0 && sx < D && sy >= 0 && sy < D;
                                      }));
  }
}

TEST_F(DrawingTest, TheUnitClassDrawsAsTheControlDoes) {
  const DatosUnidad d = En(12, 10, 0, u"7");
  Pintar(d, true, true);
  const Pixeles control = PixelesDe(Trozo());
  Recargar();

  marvessa::Unidad u;
  u.nImagen = 1;
  u.nAncho = 10;
  u.nAlto = 6;
  u.TextoUnidad = u"7";
  // Slots go from 0 to 3, as in the control's own unit data, so 4 is refused.
  EXPECT_EQ(ErrorOf([&] { u.AsignaValores(4, 0, 0, 0, 0); }), ole::err::SubscriptOutOfRange);
  u.AsignaValores(0, 0, 0, 12, 10);
  for (std::int16_t k = 1; k <= 3; ++k) u.AsignaValores(k, -1, -1, 0, 0);
  const Pixeles plano = PixelesDe(Trozo());
  // Sets the state without painting; the comparison with plano below covers this call and the two
  // after it.
  u.CambiaSoloEstado(1);
  EXPECT_EQ(u.Estado, 1);
  u.CambiaEstado(1, ole::VbFalse);  // the same state: nothing to draw
  u.Pintar(0);                      // bMostrarNumero false: no number
  EXPECT_EQ(PixelesDe(Trozo()), plano);
  u.Crear(ole::VbTrue, ole::VbTrue);
  EXPECT_EQ(PixelesDe(Trozo()), control);
}

// The exact pixels, as a hash, of a tile with units drawn straight, mirrored,
// turned and cut by its edges, each with its number, in both number styles.
TEST_F(DrawingTest, AMixOfUnitsLeavesExactlyTheSamePixels) {
  struct Estilo {
    std::int16_t tamaño;
    bool negrita;
    std::int32_t color;
    std::uint64_t hash;
  };
  const Estilo estilos[] = {{8, false, 0, 5877545191412079762ull}, {12, true, 1, 7937267067398302012ull}};
  for (const Estilo& e : estilos) {
    SCOPED_TRACE(e.tamaño);
    Tipo(true, 1, e.tamaño, e.negrita, e.color);
    Tipo(false, 2);
    Recargar();
    const struct {
      std::int16_t x, y, angulo;
      const char16_t* texto;
    } unidades[] = {{2, 2, 0, u"A12"},  {14, 3, 180, u"7"},   {26, 2, 45, u"088"}, {5, 14, 135, u"B3"},
                    {20, 16, 200, u"19"}, {33, 22, 0, u"1234"}, {-4, 24, 300, u"5"}, {36, -2, 90, u"66"}};
    for (const auto& d : unidades) {
      DatosUnidad u = En(d.x, d.y, d.angulo, d.texto);
      // Angles 0 and 180 are drawn from the straight picture, so only the others, such as 45 or
      // 200, need a rotated set.
      if (ole::Mod16(d.angulo, 180) != 0)
        u.nImagenRotada = static_cast<std::uint8_t>(ImgCementerioTest::ObtenerImagenRotada(*mapa, 1, d.angulo, 10, 6));
      Pintar(u, true, true);
    }
    std::uint64_t hash = 14695981039346656037ull;
    // The product wraps modulo 2 to the 64, as unsigned arithmetic does. Both the value and the
    // position of a pixel affect the result.
    for (const gdi::COLORREF c : PixelesDe(Trozo())) hash = (hash ^ c) * 1099511628211ull;
    EXPECT_EQ(hash, e.hash);
  }
}

}  // namespace
}  // namespace unitmap_test
