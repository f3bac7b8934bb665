// The plan picture: one file or its tiles, their places in the whole plan,
// blank plans, and the resources a load releases.
#include <vector>

#include "platform/forms/color.h"
#include "tests/unitmap/pictures_fixture.h"

namespace unitmap_test {
namespace {

using marvessa::Modulo;

// BMP files written to a folder are loaded through the fixture's `Cargar`, and the resulting tile
// table is read from the module state that `Modulo` returns. That state is shared and each load
// replaces it, so checks belong to the latest load. The cases cover which files become tiles,
// where each tile lies in the whole plan, and what a blank or unreadable plan leaves behind. The
// reload test keeps raw handles from one load and asks after the next whether they are still
// alive.
struct Archivo {
  const char* nombre;
  std::int32_t ancho, alto;
  std::uint32_t rgb;
};

// One expected entry of the tile table: `i` is the row and `j` the column, and `left` and `top`
// are pixels in the whole plan.
struct Trozo {
  std::int32_t i, j;
  std::int16_t left, top, ancho, alto;
  std::uint32_t rgb;  // of its pixel (0, 0); kSinTrozo when nothing was loaded there
};
// The colours used here have 24 bits, so this value cannot be mistaken for one of them.
constexpr std::uint32_t kSinTrozo = 0xFFFFFFFF;

// A different colour for each file shows which file ended up in which tile.
constexpr std::uint32_t c1 = 0xFF0000, c2 = 0x00FF00, c3 = 0x0000FF, c4 = 0xFFFF00, c5 = 0x00FFFF;

TEST_F(PicturesTest, PlanFilesGiveTheTileTableAndThePlacesOfTheTiles) {
  // `nTrozosI` and `nTrozosJ` are the highest indices, not counts: 2 x 2 tiles give 1 and 1.
  struct Caso {
    const char* nombre;
    std::vector<Archivo> archivos;
    const char16_t* imagen;
    std::int16_t nTrozosI, nTrozosJ;
    std::vector<Trozo> trozos;
    float anchoPlano, altoPlano;
  };
  // The four digits before the extension are row and column, two each: plano0100.bmp is row 1,
  // column 0.
  const std::vector<Archivo> cuatro{{"plano0000.bmp", 100, 80, c1},
                                    {"plano0001.bmp", 100, 80, c2},
                                    {"plano0100.bmp", 100, 80, c3},
                                    {"plano0101.bmp", 100, 80, c4}};
  std::vector<Archivo> cuatroYPlano = cuatro;
  // The full stop sorts before the digits, so plano.bmp comes first and ends the pass: one tile of
  // 60 x 50, and the four others are not loaded.
  cuatroYPlano.push_back({"plano.bmp", 60, 50, c5});
  // A tile's left is the sum of the row 0 widths before its column, its top the sum of the column
  // 0 heights above its row. With unequal sizes the plan is 100 + 50 = 150 wide and 80 + 40 = 120
  // high, although tile (0, 1) is 90 high and tile (1, 0) 120 wide. For zona11234.bmp the digits
  // 1234 give tile (12, 34); it is in neither row 0 nor column 0, so the plan stays 10 x 10.
  const Caso casos[] = {
      {"2 x 2 tiles",
       cuatro,
       u"plano.bmp",
       1,
       1,
       {{0, 0, 0, 0, 100, 80, c1}, {0, 1, 100, 0, 100, 80, c2}, {1, 0, 0, 80, 100, 80, c3}, {1, 1, 100, 80, 100, 80, c4}},
       200,
       160},
      {"the plan listed before its tiles", cuatroYPlano, u"plano.bmp", 0, 0, {{0, 0, 0, 0, 60, 50, c5}}, 60, 50},
      // A blank sorts before the full stop: two tiles come before the plan,
      // the plan replaces tile (0, 0) and ends the pass before plano0100.
      {"the plan listed after some tiles",
       {{"plano 0000.bmp", 30, 20, c1}, {"plano 0001.bmp", 30, 20, c2}, {"plano.bmp", 60, 50, c5},
        {"plano0100.bmp", 30, 20, c3}},
       u"plano.bmp",
       1,
       1,
       {{0, 0, 0, 0, 60, 50, c5}, {0, 1, 60, 0, 30, 20, c2}, {1, 0, 0, 50, 0, 0, kSinTrozo}, {1, 1, 60, 50, 0, 0, kSinTrozo}},
       90,
       50},
      {"a plan named in another case", {{"plano.bmp", 60, 50, c5}}, u"Plano.bmp", 0, 0, {{0, 0, 0, 0, 0, 0, kSinTrozo}}, 0, 0},
      {"the last eight characters give the indices",
       {{"zona10000.bmp", 10, 10, c1}, {"zona11234.bmp", 10, 10, c2}},
       u"zona1.bmp",
       12,
       34,
       {{0, 0, 0, 0, 10, 10, c1}, {12, 34, 10, 10, 10, 10, c2}, {12, 0, 0, 10, 0, 0, kSinTrozo}},
       10,
       10},
      {"unequal sizes: rows follow column 0, columns row 0",
       {{"plano0000.bmp", 100, 80, c1}, {"plano0001.bmp", 50, 90, c2}, {"plano0100.bmp", 120, 40, c3},
        {"plano0101.bmp", 70, 70, c4}},
       u"plano.bmp",
       1,
       1,
       {{0, 1, 100, 0, 50, 90, c2}, {1, 0, 0, 80, 120, 40, c3}, {1, 1, 100, 80, 70, 70, c4}},
       150,
       120},
      {"a tile missing in column 0 gives its row no height",
       {{"plano0000.bmp", 10, 10, c1}, {"plano0001.bmp", 10, 10, c2}, {"plano0101.bmp", 10, 10, c3},
        {"plano0200.bmp", 10, 10, c4}},
       u"plano.bmp",
       2,
       1,
       {{1, 1, 10, 10, 10, 10, c3}, {2, 0, 0, 10, 10, 10, c4}},
       20,
       20},
      {"a tile missing in row 0 gives its column no width",
       {{"plano0000.bmp", 10, 10, c1}, {"plano0100.bmp", 10, 10, c2}, {"plano0101.bmp", 10, 10, c3},
        {"plano0002.bmp", 10, 10, c4}},
       u"plano.bmp",
       1,
       2,
       {{1, 1, 10, 10, 10, 10, c3}, {0, 2, 10, 0, 10, 10, c4}},
       20,
       20},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A folder for each case, because files left by another case would be loaded as tiles too.
    const std::filesystem::path plano = Sub(std::string("plan ") + c.nombre);
    for (const Archivo& a : c.archivos) Bmp(plano / a.nombre, a.ancho, a.alto, a.rgb);
    Cargar(plano, c.imagen, Sub("types"));

    const marvessa::BasUnidad& m = Modulo();
    EXPECT_EQ(m.nTrozosI, c.nTrozosI);
    EXPECT_EQ(m.nTrozosJ, c.nTrozosJ);
    // These two stop the test when they fail, since the tiles below are indexed up to these
    // bounds.
    ASSERT_EQ(m.aTrozos.UBound1(), c.nTrozosI);
    ASSERT_EQ(m.aTrozos.UBound2(), c.nTrozosJ);
    for (const Trozo& t : c.trozos) {
      SCOPED_TRACE(testing::Message() << "tile " << t.i << ", " << t.j);
      const marvessa::DatosTrozo& d = m.aTrozos(t.i, t.j);
      EXPECT_EQ(d.nLeft, t.left);
      EXPECT_EQ(d.nTop, t.top);
      EXPECT_EQ(d.nAncho, t.ancho);
      EXPECT_EQ(d.nAlto, t.alto);
      if (t.rgb == kSinTrozo) {
        // A place within the table without a file has no device context, yet it still has a left
        // and a top.
        EXPECT_EQ(d.hDC.get(), 0u);
      } else {
        EXPECT_EQ(gdi::GetPixel(d.hDC.get(), 0, 0), Ref(t.rgb));
        EXPECT_EQ(gdi::GetBkMode(d.hDC.get()), gdi::TRANSPARENT);
      }
    }
    EXPECT_EQ(m.nAnchoImagen, c.anchoPlano);
    EXPECT_EQ(m.nAltoImagen, c.altoPlano);
    // The host gets the device context of tile (0, 0) as a 32-bit number, and 0 when that tile was
    // not loaded.
    EXPECT_EQ(Llamar("GetImagen"), ole::Variant(static_cast<std::int32_t>(m.aTrozos(0, 0).hDC.get())));
  }
}

TEST_F(PicturesTest, BlankPlansAndPlansThatCannotBeRead) {
  // The surface's back colour is translated first, so that it can be compared with the pixels a
  // device context returns.
  const gdi::COLORREF fondo = forms::TranslateColor(marvessa::ImgCementerioTest::ImgPatio(*mapa).BackColor());
  struct Caso {
    const char* nombre;
    const char16_t* imagen;
    bool basura;  // plano0000.bmp is there but is no picture
    float ancho, alto;
    std::int16_t anchoTrozo, altoTrozo;  // 0 x 0: no device context
  };
  // A name that is empty or only blanks, with both sizes given, makes one tile of that size in the
  // back colour; if either size is 0 there is no tile. Three blanks count as blank, while "pl" is
  // a name too short to use and gives nothing even with sizes. An unreadable tile takes the sizes
  // given, or 1 x 1 without them.
  const Caso casos[] = {
      {"blank with sizes", u"", false, 300, 200, 300, 200},
      {"blanks only", u"   ", false, 300, 200, 300, 200},
      {"blank without sizes", u"", false, 0, 0, 0, 0},
      {"blank with one size", u"", false, 300, 0, 0, 0},
      {"shorter than four characters", u"pl", false, 300, 200, 0, 0},
      {"a tile that cannot be read, with sizes", u"plano.bmp", true, 30, 20, 30, 20},
      {"a tile that cannot be read, without sizes", u"plano.bmp", true, 0, 0, 1, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::filesystem::path plano = Sub(std::string("plan ") + c.nombre);
    if (c.basura) Basura(plano / "plano0000.bmp");
    Cargar(plano, c.imagen, Sub("types"), c.ancho, c.alto);

    const marvessa::DatosTrozo& t = Modulo().aTrozos(0, 0);
    EXPECT_EQ(t.nAncho, c.anchoTrozo);
    EXPECT_EQ(t.nAlto, c.altoTrozo);
    EXPECT_EQ(Modulo().nAnchoImagen, c.anchoTrozo);
    EXPECT_EQ(Modulo().nAltoImagen, c.altoTrozo);
    if (c.anchoTrozo == 0) {
      EXPECT_EQ(t.hDC.get(), 0u);
    } else if (c.anchoTrozo > 1) {
      EXPECT_EQ(gdi::GetPixel(t.hDC.get(), 0, 0), fondo);
      // The opposite corner, (299, 199) for 300 x 200, shows that the fill covers the tile to its
      // end.
      EXPECT_EQ(gdi::GetPixel(t.hDC.get(), c.anchoTrozo - 1, c.altoTrozo - 1), fondo);
      EXPECT_EQ(gdi::GetBkMode(t.hDC.get()), gdi::TRANSPARENT);
    }
  }
}

TEST_F(PicturesTest, ATileWiderThanSixteenBitsKeepsWidthZero) {
  const std::filesystem::path plano = Sub("plan");
  // 32768 is one more than a signed 16-bit width can hold. The picture is loaded all the same and
  // the height is stored; only the width stays 0, and with it the plan's.
  Bmp(plano / "plano0000.bmp", 32768, 2, c1);
  Cargar(plano, u"plano.bmp", Sub("types"));
  const marvessa::DatosTrozo& t = Modulo().aTrozos(0, 0);
  EXPECT_NE(t.hDC.get(), 0u);
  EXPECT_EQ(t.nAncho, 0);
  EXPECT_EQ(t.nAlto, 2);
  EXPECT_EQ(Modulo().nAnchoImagen, 0);
}

TEST_F(PicturesTest, AReloadReleasesWhatTheLoadBeforeHeld) {
  const std::filesystem::path plano = Sub("plan");
  const std::filesystem::path tipos = Sub("types");
  // Tile (0, 0) is put twice: first "plano 0000.bmp", then plano.bmp.
  for (const char* n : {"plano 0000.bmp", "plano.bmp", "plano 0001.bmp"}) Bmp(plano / n, 8, 8, c1);
  Bmp(tipos / "U011.bmp", 27, 15, c2);
  Bmp(tipos / "M01.bmp", 27, 15, 0xFFFFFF);
  // `true` starts the type table afresh and `false` adds to it. Both loads below use this one
  // registration.
  Tipo(true, 1);
  Tipo(false, 2);

  Cargar(plano, u"plano.bmp", tipos);
  const marvessa::BasUnidad& m = Modulo();
  // Plain handle values, which own nothing: they can still be asked about after the load that made
  // them has been replaced.
  const gdi::HDC viejoTrozo = m.aTrozos(0, 0).hDC.get();
  const gdi::HGDIOBJ viejoBitmap = gdi::GetCurrentObject(viejoTrozo, gdi::OBJ_BITMAP);
  const gdi::HDC viejaMascara = m.aDCMascara(2).get();
  // Taken after the first load, so the count below leaves out everything that load made.
  const gdi::HGDIOBJ marca = MarcaDeObjetos();

  Cargar(plano, u"plano.bmp", tipos);
  EXPECT_EQ(gdi::GetObjectType(viejoTrozo), 0u);
  // Checked apart from its device context because deleting a context does not delete the bitmap
  // selected into it.
  EXPECT_EQ(gdi::GetObjectType(viejoBitmap), 0u);
  EXPECT_EQ(gdi::GetObjectType(viejaMascara), 0u);
  EXPECT_EQ(gdi::GetPixel(viejoTrozo, 0, 0), gdi::CLR_INVALID);
  // What the second load holds is all that its own making left alive:
  // two tiles and, for types 0 to 2 in states 0 and 1, five pictures each.
  EXPECT_EQ(VivosDesde(marca), 2 * (2 + 3 * 5));

  // The count still starts at the first mark, so 34 again means that the third load released all
  // 34 objects of the second.
  Cargar(plano, u"plano.bmp", tipos);
  EXPECT_EQ(VivosDesde(marca), 2 * (2 + 3 * 5));
}

TEST_F(PicturesTest, BeforeAnyLoadThereIsNoPlanAndTheOldLoaderDoesNothing) {
  EXPECT_EQ(Llamar("GetImagen"), ole::Variant(std::int32_t{0}));
  // The folder exists but is empty, and the answer is False, where CargarImagen always answers
  // True.
  EXPECT_EQ(Llamar("CargarImagenOld", {RutaDe(Sub("plan")), u"plano.bmp"}), ole::Variant(ole::VbFalse));
}

}  // namespace
}  // namespace unitmap_test
