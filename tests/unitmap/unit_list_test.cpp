// The unit list: counts and code widths, the conversions of every field and
// their errors, placement on the tiles, and the drawing of all units.
#include "tests/unitmap/units_fixture.h"

namespace unitmap_test {
namespace {

using UnitListTest = UnidadesTest;

// The first `n` characters of `patron` repeated.
ole::String Repetir(const ole::String& patron, std::size_t n) {
  // Whole copies are added until the length is reached and the excess is cut: "00010" for 13
  // characters gives "0001000010000". An empty pattern with n above 0 would never end the loop.
  ole::String s;
  while (s.size() < n) s += patron;
  s.resize(n);
  return s;
}

// Only X may end in the middle of a field. Y is rounded up to whole fields of five characters, so
// an X of 13 gets a Y of 5 * ((13 + 4) / 5) = 15 and X alone decides the count.
Lista ListaDeLargos(std::size_t largoX, std::size_t largoUnidad) {
  Lista l;
  l[0] = Repetir(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", largoUnidad);
  l[2] = Repetir(u"00010", largoX);
  l[3] = Repetir(u"00020", 5 * ((largoX + 4) / 5));
  return l;
}

TEST_F(UnitListTest, CountAndCodeWidthFollowTheLengthsOfXAndCodes) {
  struct Caso {
    std::size_t largoX, largoUnidad;
    std::int32_t unidades;
    std::vector<std::u16string> codigos;
  };
  // The last index is the length of X / 5 - 1, rounded with halves to even. The code width divides
  // by the count before rounding: 13 characters of codes over 13 / 5 = 2.6 give 5, where 13 over
  // the three units would give 4. A last code may therefore be short, like KLM.
  const Caso casos[] = {
      {10, 12, 2, {u"ABCDEF", u"GHIJKL"}},
      {10, 3, 2, {u"AB", u"C"}},  // 1.5 rounds to 2
      {13, 13, 3, {u"ABCDE", u"FGHIJ", u"KLM"}},  // 13 / 5 - 1 = 1.6: three units
      {8, 8, 2, {u"ABCDE", u"FGH"}},  // 0.6 rounds to 1
      {10, 0, 2, {u"", u""}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.largoX << " / " << c.largoUnidad);
    EXPECT_EQ(Mapear(ListaDeLargos(c.largoX, c.largoUnidad)), ole::Variant(ole::VbTrue));
    ASSERT_EQ(NumeroUnidades(), c.unidades);
    for (std::int32_t i = 0; i < c.unidades; ++i) EXPECT_EQ(Unidad(i).Unidad, c.codigos[static_cast<std::size_t>(i)]);
  }
  // The third unit of 13 characters takes its X from the 3 that are left.
  Mapear(ListaDeLargos(13, 13));
  // Those three characters are "000", the start of a cut "00010".
  EXPECT_EQ(Unidad(2).nLeft, 0);
  EXPECT_TRUE(ole::CBool(Leer("bMapeado")));
}

TEST_F(UnitListTest, ListsThatCannotBeCountedFailBeforeAnythingChanges) {
  ASSERT_EQ(Mapear(ListaSimple(3)), ole::Variant(ole::VbTrue));
  struct Caso {
    std::size_t largoX, largoUnidad;
    int error;
  };
  // With no X the width is 4 / 0 or 0 / 0, and the second is an overflow rather than a division by
  // zero. Lengths 1 and 2 give 0.2 - 1 and 0.4 - 1, which both round to a last index of -1.
  const Caso casos[] = {{0, 4, ole::err::DivisionByZero},
                        {0, 0, ole::err::Overflow},
                        {1, 4, ole::err::SubscriptOutOfRange},
                        {2, 4, ole::err::SubscriptOutOfRange}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.largoX << " / " << c.largoUnidad);
    EXPECT_EQ(ErrorAlMapear(ListaDeLargos(c.largoX, c.largoUnidad)), c.error);
    EXPECT_EQ(NumeroUnidades(), 3);
  }
}

TEST_F(UnitListTest, FieldsAreCutTrimmedAndConverted) {
  // Type 3 gets a picture size here because the second unit has width and height 0 and must take
  // them from this table.
  marvessa::Modulo().aInfoImagen.ReDim(3);
  marvessa::Modulo().aInfoImagen(3).nAncho = 27;
  marvessa::Modulo().aInfoImagen(3).nAlto = 15;
  const Lista l = ListaDe({
      {u"A1", u"  12 ", u" 10.7", u" -0.5", u"4x5", u"2.5", u"3.5", u" 1", u"7"},
      {u"B2", u"", u"3", u"4", u"   ", u"  0", u"000", u"3", u"0"},
  });
  ASSERT_EQ(Mapear(l), ole::Variant(ole::VbTrue));
  const marvessa::DatosUnidad& a = Unidad(0);
  EXPECT_EQ(a.Unidad, u"A1");
  EXPECT_EQ(a.TextoUnidad, u"12");
  EXPECT_EQ(a.nLeft, 10);  // floored
  // Rounding toward zero would give 0 for -0.5; the floor gives -1.
  EXPECT_EQ(a.nTop, -1);
  // The angle is read more leniently than the coordinates: text behind the number is ignored and a
  // blank field is 0, while an empty x fails the list.
  EXPECT_EQ(a.nAngulo, 4);  // the leading number
  EXPECT_EQ(a.nAncho, 2);   // halves to even
  EXPECT_EQ(a.nAlto, 4);
  EXPECT_EQ(a.nImagen, 1);
  EXPECT_EQ(a.Estado, 7);
  EXPECT_TRUE(static_cast<bool>(a.bMostrarNumero));
  EXPECT_FALSE(static_cast<bool>(a.bSeleccionada));
  const marvessa::DatosUnidad& b = Unidad(1);
  EXPECT_EQ(b.nAngulo, 0);
  EXPECT_EQ(b.nAncho, 27);  // 0: the size of the type's pictures
  EXPECT_EQ(b.nAlto, 15);
}

TEST_F(UnitListTest, AnEmptyStateStringLeavesEveryUnitInState0) {
  Lista l = ListaSimple(2, 5, 5, u'4');
  l[8] = u"";
  Mapear(l);
  // The list asked for state 4, so the 0 comes from the empty string. A string that is merely too
  // short fails instead.
  EXPECT_EQ(Unidad(0).Estado, 0);
  EXPECT_EQ(Unidad(1).Estado, 0);
}

// Works for i from 0 to 8. From 9 on the code would have five characters and no longer share the
// width of the others.
FilaUnidad Fila(std::int32_t i) {
  const ole::String n = ole::FromUtf8(std::to_string(i + 1));
  return {u"U00" + n, n, u"10", u"10", u"0", u"10", u"10", u"1", u"1"};
}

TEST_F(UnitListTest, ABadFieldFailsTheListAndKeepsTheEarlierOne) {
  marvessa::Modulo().aInfoImagen.ReDim(2);
  marvessa::Modulo().aInfoImagen(2).nAncho = 300;
  struct Caso {
    // A pointer to member lets each case spoil one field of an otherwise good row.
    std::u16string FilaUnidad::*campo;
    std::u16string texto;
    int error;
  };
  // The overflows come from the size of the fields: 40000 is above the 16-bit limit of 32767, 300
  // does not fit a byte, and neither does -1.
  const Caso casos[] = {
      {&FilaUnidad::x, u"  abc", ole::err::TypeMismatch},
      {&FilaUnidad::x, u"", ole::err::TypeMismatch},
      {&FilaUnidad::y, u"x", ole::err::TypeMismatch},
      {&FilaUnidad::estado, u"x", ole::err::TypeMismatch},
      {&FilaUnidad::x, u"40000", ole::err::Overflow},
      {&FilaUnidad::ancho, u"300", ole::err::Overflow},
      {&FilaUnidad::imagen, u"-1", ole::err::Overflow},
      {&FilaUnidad::angulo, u"1e9", ole::err::Overflow},
      {&FilaUnidad::ancho, u"0", ole::err::Overflow},              // type 1 is fine, so make it type 2 below: 300 wide
      {&FilaUnidad::ancho, u"00", ole::err::SubscriptOutOfRange},  // type 9 is beyond the table
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << ole::ToUtf8(c.texto) << " -> " << c.error);
    Mapear(ListaSimple(1));  // bMapeado true before
    // The bad row is the middle one, so a good row comes before the failure and must not show up
    // in the list that is kept.
    std::vector<FilaUnidad> filas = {Fila(0), Fila(1), Fila(2)};
    filas[1].*c.campo = c.texto;
    // "0" and "00" both ask for the size of the type's pictures. They are spelled differently so
    // that these two lines can tell the cases apart and choose the type.
    if (c.texto == u"0") filas[1].imagen = u"2";
    if (c.texto == u"00") filas[1].imagen = u"9";
    EXPECT_EQ(ErrorAlMapear(ListaDe(filas)), c.error);
    ASSERT_EQ(NumeroUnidades(), 1);
    EXPECT_EQ(Unidad(0).Unidad, u"U001");
    // The search by code, the flag and the drawing must all still work on the earlier list, not
    // just the count.
    EXPECT_EQ(ole::CLng(Llamar("GetIndice", {ole::String(u"U001")})), 0);
    EXPECT_TRUE(ole::CBool(Leer("bMapeado")));
    EXPECT_EQ(ErrorOf([&] { Llamar("Mapea"); }), 0);
  }
}

TEST_F(UnitListTest, AStateStringShorterThanTheListFailsAndLeavesNoList) {
  Lista l = ListaSimple(3);
  l[8] = u"12";
  // The third unit finds no digit. No list was loaded before, so what remains is an empty one, and
  // the search by code must not find U002 although its own fields were good.
  EXPECT_EQ(ErrorAlMapear(l), ole::err::TypeMismatch);
  EXPECT_EQ(NumeroUnidades(), 0);
  EXPECT_FALSE(ole::CBool(Leer("bMapeado")));
  EXPECT_EQ(ole::CLng(Llamar("GetIndice", {ole::String(u"U002")})), -1);
}

TEST_F(UnitListTest, UnitsTurnedOffHalfTurnsGetARotatedSet) {
  const std::pair<std::u16string, bool> casos[] = {{u"-90", true}, {u" 90", true}, {u"-18", true},
                                                   {u"180", false}, {u"360", false}, {u"   ", false}};
  for (const auto& [angulo, rotada] : casos) {
    SCOPED_TRACE(ole::ToUtf8(angulo));
    // Empties the table before each case, so that entry 0 can only come from this list. A width of
    // 0 there means that no rotated set was made.
    marvessa::Modulo().aRotadas.ReDim(0);
    Lista l = ListaSimple(1);
    l[4] = angulo;
    ASSERT_EQ(Mapear(l), ole::Variant(ole::VbTrue));
    EXPECT_EQ(marvessa::Modulo().aRotadas(0).nAnchoRotada != 0, rotada);
  }
  // Each unit gets the index of its own set.
  marvessa::Modulo().aRotadas.ReDim(0);
  Lista l = ListaSimple(3);
  // Three angles of three characters each: 90, -90 and 90. The third unit shares the set of the
  // first instead of getting one of its own.
  l[4] = u" 90-90 90";
  Mapear(l);
  EXPECT_EQ(Unidad(0).nImagenRotada, 0);
  EXPECT_EQ(Unidad(1).nImagenRotada, 1);
  EXPECT_EQ(Unidad(2).nImagenRotada, 0);
}

TEST_F(UnitListTest, PiecesNameTheTilesEachCornerFalls) {
  using P = std::array<std::int16_t, 4>;  // row, column, left, top
  struct Caso {
    const char* nombre;
    std::vector<std::int16_t> anchos, altos;
    std::int16_t x, y, ancho, alto;
    std::array<P, 4> piezas;
  };
  // Row and column -1 mark an unused piece.
  const P vacia{-1, -1, 0, 0};
  // Left and top are relative to the piece's tile: a unit at x 90 is at 90 - 100 = -10 in the
  // second column. Corners in the same tile give one piece, and corners outside the plan give
  // none. A tile's right edge belongs to it, so x 100 still falls in the first tile, while the
  // right corner at 120 falls in the second.
  const Caso casos[] = {
      {"on the shared edge", {100, 100}, {80}, 100, 20, 20, 10, {P{0, 0, 100, 20}, P{0, 1, 0, 20}, vacia, vacia}},
      {"inside one tile", {100, 100}, {80}, 10, 10, 20, 10, {P{0, 0, 10, 10}, vacia, vacia, vacia}},
      {"across four tiles",
       {100, 100},
       {80, 80},
       90,
       70,
       20,
       20,
       {P{0, 0, 90, 70}, P{0, 1, -10, 70}, P{1, 0, 90, -10}, P{1, 1, -10, -10}}},
      {"sticking out of a one-tile plan", {100}, {80}, 95, 75, 20, 20, {P{0, 0, 95, 75}, vacia, vacia, vacia}},
      {"in the second row", {100}, {80, 80}, 10, 85, 10, 10, {P{1, 0, 10, 5}, vacia, vacia, vacia}},
      {"in no tile", {100}, {80}, 300, 20, 10, 10, {vacia, vacia, vacia, vacia}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The tiles are set before the list is loaded, because loading works out the pieces from them.
    Trozos(c.anchos, c.altos);
    // Pads with blanks on the right to the field's width; a longer number would be cut.
    const auto n = [](std::int32_t v, std::size_t w) {
      ole::String s = ole::FromUtf8(std::to_string(v));
      s.resize(w, u' ');
      return s;
    };
    ASSERT_EQ(Mapear(ListaDe({{u"U1", u"1", n(c.x, 5), n(c.y, 5), u"0", n(c.ancho, 3), n(c.alto, 3), u"1", u"1"}})),
              ole::Variant(ole::VbTrue));
    const marvessa::DatosUnidad& u = Unidad(0);
    EXPECT_EQ(u.nLeft, c.x);
    EXPECT_EQ(u.nTop, c.y);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ((P{u.aTrozoI[k], u.aTrozoJ[k], u.aLeft[k], u.aTop[k]}), c.piezas[k]) << "piece " << k;
    }
  }
}

TEST_F(UnitListTest, ASecondShorterListReplacesTheFirstWhole) {
  Mapear(ListaSimple(3));
  Mapear(ListaSimple(2, 50));
  ASSERT_EQ(NumeroUnidades(), 2);
  // The units stand 30 apart, so the second one is at 50 + 30.
  EXPECT_EQ(Unidad(1).nLeft, 80);
}

TEST_F(UnitListTest, MapeaNeedsAListAndRepaintsTheView) {
  EXPECT_EQ(Llamar("Mapea"), ole::Variant(ole::VbFalse));
  Trozos({200}, {100}, 0x00FF00);
  Mapear(ListaSimple(2));
  // Fills the view with another colour first, so the plan's green found there afterwards must come
  // from the repaint.
  PintarPatio(0xFF00FF);
  EXPECT_EQ(Llamar("Mapea"), ole::Variant(ole::VbTrue));
  EXPECT_TRUE(marvessa::ImgCementerioTest::bUnidadesCreadas(*mapa));
  EXPECT_EQ(PixelPatio(150, 50), Ref(0x00FF00));
}

TEST_F(UnitListTest, MapeaClearsTheNavigatorBeforeDrawingAndRepaintsOnce) {
  Trozos({200}, {100});
  Mapear(ListaSimple(2));
  const auto navegador = Navegador();
  Llamar("Mapea");
  EXPECT_EQ(navegador->llamadas, (std::vector<std::string>{"Cls", "Refresh"}));
  EXPECT_EQ(PixelTrozo(0, 0, 6, 6), Ref(ColorEstado(1)));

  marvessa::ImgCementerioTest::PonerZoom(*mapa, nullptr);
  // Fresh white tiles remove the units drawn above. The missing navigator makes Mapea fail at its
  // first step, so the tile must still be white.
  Trozos({200}, {100});
  EXPECT_EQ(ErrorDe("Mapea"), ole::err::ObjectNotSet);
  EXPECT_EQ(PixelTrozo(0, 0, 6, 6), Ref(0xFFFFFF));  // no unit drawn
}

TEST_F(UnitListTest, MapeaOnAPersistedFlagWithoutAListFails) {
  // The flag alone gets past the check that answers False without a list, and the drawing then
  // fails on the list that is not there.
  marvessa::ImgCementerioTest::PonerMapeado(*mapa, ole::VbTrue);
  EXPECT_EQ(ErrorDe("Mapea"), ole::err::SubscriptOutOfRange);
}

}  // namespace
}  // namespace unitmap_test
