// Unit states in their four formats, the search by code, and what a state
// change draws and repaints.
#include "tests/unitmap/units_fixture.h"

namespace unitmap_test {
namespace {

// A list with the given codes (all of one width), states 1.
Lista ListaDeCodigos(const std::vector<std::u16string>& codigos) {
  std::vector<FilaUnidad> filas;
  for (std::size_t i = 0; i < codigos.size(); ++i) {
    // The x positions run 10, 40, 70 and so on with a width of 10, so no two units overlap.
    filas.push_back({codigos[i], u"1", ole::FromUtf8(std::to_string(10 + 30 * i)), u"10", u"0", u"10", u"10", u"1",
                     u"1"});
  }
  return ListaDe(filas);
}

class StatesTestBase : public UnidadesTest {
 protected:
  // Gives one character per unit in list order, so the states of a whole list compare as one
  // string: states 2, 3 and 0 read "230". The characters are digits only for states 0 to 9.
  std::u16string EstadosAhora() const {
    std::u16string s;
    for (std::int32_t i = 0; i < NumeroUnidades(); ++i) s += static_cast<char16_t>(u'0' + Unidad(i).Estado);
    return s;
  }
};

using StateFormatsTest = StatesTestBase;

TEST_F(StateFormatsTest, NothingHappensBeforeAListIsLoaded) {
  EXPECT_EQ(Llamar("MapeaEstadosByte", {u"1"}), ole::Variant(ole::VbFalse));
  EXPECT_EQ(Llamar("MapeaEstadosFiltro", {u"0000011"}), ole::Variant(ole::VbFalse));
  // Without a list PonEstados answers 0, the same value it gives after setting states in
  // CodeListsSetOneStateForAll, so its result alone does not tell the two apart.
  EXPECT_EQ(Llamar("PonEstados", {u"000001", std::uint8_t{1}}), ole::Variant(std::int16_t{0}));
  EXPECT_EQ(Llamar("CambiaEstados", {u"", u"1"}), ole::Variant(ole::VbFalse));
  EXPECT_EQ(Llamar("GetIndice", {u""}), ole::Variant(std::int32_t{-1}));
}

TEST_F(StateFormatsTest, StateStringGivesOneDigitPerUnit) {
  Mapear(ListaSimple(3));
  EXPECT_EQ(Llamar("MapeaEstadosByte", {u"2305"}), ole::Variant(ole::VbTrue));  // the extra digit is ignored
  EXPECT_EQ(EstadosAhora(), u"230");
  struct Caso {
    std::u16string texto;
    std::u16string despues;
  };
  // Both cases start from "230" and are applied digit by digit. "45" sets two units and then has
  // no digit for the third, which keeps its 0; "4x5" sets the first, fails on the x and never
  // reaches the 5, so "30" remains behind the 4.
  const Caso casos[] = {{u"45", u"450"}, {u"4x5", u"430"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(ole::ToUtf8(c.texto));
    Llamar("MapeaEstadosByte", {u"230"});
    EXPECT_EQ(ErrorDe("MapeaEstadosByte", {ole::Variant(c.texto)}), ole::err::TypeMismatch);
    EXPECT_EQ(EstadosAhora(), c.despues);  // states before the failure stay
  }
}

TEST_F(StateFormatsTest, ReloadingThePlanIsSkippedWhenItsFileDoesNotLoad) {
  Trozos({100}, {80}, 0x00FF00);
  // The device context handle stands for the tile's picture: if it is the same one after the call,
  // the tile was not replaced, although the call still answers True.
  const gdi::HDC antes = marvessa::Modulo().aTrozos(0, 0).hDC.get();
  marvessa::ImgCementerioTest::PonerImagen(*mapa, u"no-such-plan.bmp");
  Mapear(ListaSimple(2));
  EXPECT_EQ(Llamar("MapeaEstadosByte", {u"11", ole::VbTrue}), ole::Variant(ole::VbTrue));
  EXPECT_EQ(marvessa::Modulo().aTrozos(0, 0).hDC.get(), antes);
}

TEST_F(StateFormatsTest, ReloadingThePlanTakesTheNameAsGivenAndReleasesThePictureItReplaces) {
  Trozos({100}, {80}, 0x00FF00);
  const gdi::HDC viejo = marvessa::Modulo().aTrozos(0, 0).hDC.get();
  // Both handles are taken before the reload. The bitmap can be reached only through its device
  // context, and afterwards the tile holds another one.
  const gdi::HGDIOBJ viejoBitmap = gdi::GetCurrentObject(viejo, gdi::OBJ_BITMAP);
  Bmp(carpeta.Ruta("fondo.bmp"), 100, 80, 0x0000FF);
  marvessa::ImgCementerioTest::PonerImagen(*mapa, carpeta.RutaOle("fondo.bmp"));
  Mapear(ListaSimple(1, 50, 50));
  Llamar("MapeaEstadosByte", {u"1", ole::VbTrue});
  const marvessa::DatosTrozo& t = marvessa::Modulo().aTrozos(0, 0);
  // The unit starts at (50, 50), so this point shows the bare plan picture.
  EXPECT_EQ(gdi::GetPixel(t.hDC.get(), 2, 2), Ref(0x0000FF));
  EXPECT_EQ(t.nAncho, 100);
  // A new device context starts with an opaque background, so the transparent mode has to be set
  // again on each one that replaces a tile's.
  EXPECT_EQ(gdi::GetBkMode(t.hDC.get()), gdi::TRANSPARENT);
  // GetObjectType returns 0 for a handle that names no object, which shows that the old context
  // and the bitmap selected into it were both deleted.
  EXPECT_EQ(gdi::GetObjectType(viejo), 0u);
  EXPECT_EQ(gdi::GetObjectType(viejoBitmap), 0u);
}

TEST_F(StateFormatsTest, StateRecordsFindTheCodeAsANumber) {
  Mapear(ListaDeCodigos({u"123", u"456"}));
  struct Caso {
    std::u16string texto;
    int error;
    std::u16string despues;
  };
  // A record is seven characters, six of code and one of state. "0001233" reads as code 123 and
  // state 3, so the first unit changes and "11" becomes "31". Records are applied one after
  // another: in the 11-character case the first has already taken effect when the second fails.
  const Caso casos[] = {
      {u"0001233", 0, u"31"},
      {u"   4565", 0, u"15"},
      {u"0001233abc", 0, u"31"},    // 10 / 7 rounds to one record
      {u"0001233abcd", ole::err::TypeMismatch, u"31"},     // 11 / 7 rounds to two: "abcd   " is no code
      {u"000123 ", ole::err::TypeMismatch, u"11"},         // a blank state
      {u"0009993", ole::err::SubscriptOutOfRange, u"11"},  // no unit has code 999
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(ole::ToUtf8(c.texto));
    Llamar("MapeaEstadosByte", {u"11"});
    ole::Variant texto(c.texto);
    EXPECT_EQ(ErrorDe("MapeaEstadosFiltro", {ole::ByRef(texto)}), c.error);
    EXPECT_EQ(EstadosAhora(), c.despues);
  }
  ole::Variant nulo = ole::Variant::Null();
  EXPECT_EQ(ErrorDe("MapeaEstadosFiltro", {ole::ByRef(nulo)}), ole::err::InvalidUseOfNull);
  EXPECT_EQ(Llamar("MapeaEstadosFiltro", {u""}), ole::Variant(ole::VbFalse));
}

TEST_F(StateFormatsTest, StateRecordsMissACodeWrittenWithLeadingZeros) {
  Mapear(ListaDeCodigos({u"000123"}));
  // The code in the record comes down to the number 123, whose text "123" is not the unit's
  // "000123".
  EXPECT_EQ(ErrorDe("MapeaEstadosFiltro", {u"0001233"}), ole::err::SubscriptOutOfRange);
}

TEST_F(StateFormatsTest, CodeListsSetOneStateForAll) {
  Mapear(ListaDeCodigos({u"AAAAAA", u"BBB   ", u"CCCCCC"}));
  // PonEstados cuts its list into codes of six characters. Nine characters make 9 / 6 = 1.5, which
  // rounds to two codes, while the three characters further down make 0.5, which rounds to zero
  // because halves go to the even number.
  EXPECT_EQ(Llamar("PonEstados", {u"AAAAAABBB", std::uint8_t{4}}), ole::Variant(std::int16_t{0}));
  EXPECT_EQ(EstadosAhora(), u"441");  // the second code padded with blanks
  EXPECT_EQ(Llamar("PonEstados", {u"", std::uint8_t{5}}), ole::Variant(std::int16_t{1}));
  EXPECT_EQ(Llamar("PonEstados", {u"BBB", std::uint8_t{5}}), ole::Variant(std::int16_t{1}));  // 0.5 rounds to none
  // CCCCCC gets its state 2 before the unknown code raises the error, and that change is not
  // undone.
  EXPECT_EQ(ErrorDe("PonEstados", {u"CCCCCCZZZZZZ", std::uint8_t{2}}), ole::err::SubscriptOutOfRange);
  EXPECT_EQ(EstadosAhora(), u"442");
}

TEST_F(StateFormatsTest, CodeListsWithStatesResumeTheSearchAfterTheLastHit) {
  struct Caso {
    std::vector<std::u16string> codigos;
    std::u16string unidades, estados;
    bool resultado;
    std::u16string despues;
  };
  // One state serves all the codes; otherwise there must be as many states as codes, and "123" for
  // two codes changes nothing. In the reverse order case P003 is found at index 2 and the search
  // goes on at 0; P002 is found at 1, and the search for P001 starts at 2 and wraps to 0. A
  // skipped code uses up its state: P009 takes the 5 and P001 gets the 6.
  const Caso casos[] = {
      {{u"P001", u"P002"}, u"P001P002", u"12", true, u"12"},
      {{u"P001", u"P002"}, u"P001P002", u"3", true, u"33"},
      {{u"P001", u"P002"}, u"P001P002", u"123", false, u"11"},
      {{u"P001", u"P002", u"P003"}, u"P003P002P001", u"345", true, u"543"},  // reverse order wraps
      {{u"P001", u"P002"}, u"P009P001", u"56", true, u"61"},                 // unknown codes skipped
      {{u"P001", u"P001"}, u"P001P001", u"78", true, u"78"},                 // the next one from the last hit
      {{u"P001", u"P002"}, u"    ", u"24", true, u"24"},                     // a state per unit
      {{u"P001", u"P002"}, u"", u"2", false, u"11"},                         // one short
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(ole::ToUtf8(c.unidades + u" " + c.estados));
    // Loading the list again puts each unit back in state 1, so a 1 in the expected string can be
    // a unit left alone.
    Mapear(ListaDeCodigos(c.codigos));
    EXPECT_EQ(Llamar("CambiaEstados", {ole::Variant(c.unidades), ole::Variant(c.estados)}),
              ole::Variant(ole::Bool(c.resultado)));
    EXPECT_EQ(EstadosAhora(), c.despues);
  }
  Mapear(ListaDeCodigos({u"P001", u"P002"}));
  // A state that is no digit and an empty state string both raise an error, unlike a wrong number
  // of states, which answers False.
  EXPECT_EQ(ErrorDe("CambiaEstados", {u"P002", u"x"}), ole::err::TypeMismatch);
  EXPECT_EQ(ErrorDe("CambiaEstados", {u"P002", u""}), ole::err::TypeMismatch);
}

TEST_F(StateFormatsTest, CodeListsOnEmptyCodesDivideByZero) {
  Lista l = ListaSimple(2);
  l[0] = u"";
  Mapear(l);
  // The empty code string gives codes of width 0, and with a single state the length of the code
  // list is divided by that width. With two states the call ends with False instead of raising.
  EXPECT_EQ(ErrorDe("CambiaEstados", {u"P001", u"1"}), ole::err::DivisionByZero);
  EXPECT_EQ(Llamar("CambiaEstados", {u"P001", u"12"}), ole::Variant(ole::VbFalse));
}

TEST_F(StateFormatsTest, GetIndiceComparesCodesExactly) {
  Mapear(ListaDeCodigos({u"P001", u"P002"}));
  // Case, a trailing blank and a missing last character each make a miss. Nothing is padded here,
  // unlike the short last code in PonEstados.
  const std::pair<std::u16string, std::int32_t> casos[] = {
      {u"P002", 1}, {u"p002", -1}, {u"P002 ", -1}, {u"P00", -1}, {u"", -1}};
  for (const auto& [codigo, indice] : casos) {
    EXPECT_EQ(Llamar("GetIndice", {ole::Variant(codigo)}), ole::Variant(indice)) << ole::ToUtf8(codigo);
  }
}

}  // namespace
}  // namespace unitmap_test

namespace unitmap_test {
namespace {

using StateDrawingTest = UnidadesTest;

TEST_F(StateDrawingTest, AStateChangeRedrawsOnlyThatUnitAndRepaintsOnce) {
  Trozos({200}, {100});
  Mapear(ListaSimple(3));  // 10 x 10 at x 5, 35, 65, y 5, state 1
  Llamar("Mapea");
  const gdi::HDC trozo = marvessa::Modulo().aTrozos(0, 0).hDC.get();
  // Marks on the units, to see which ones are drawn again.
  gdi::SetPixel(trozo, 36, 6, Ref(0x123456));
  gdi::SetPixel(trozo, 66, 6, Ref(0x123456));
  // Mapea makes its own Cls and Refresh calls, so the navigator is taken after it and its record
  // holds the calls of the state change alone.
  const auto navegador = Navegador();
  // U001 goes from 1 to 3, and U002 is given the 1 it already has.
  EXPECT_EQ(Llamar("CambiaEstados", {u"U001U002", u"31"}), ole::Variant(ole::VbTrue));
  EXPECT_EQ(PixelTrozo(0, 0, 6, 6), Ref(ColorEstado(3)));
  EXPECT_EQ(PixelTrozo(0, 0, 36, 6), Ref(0x123456));  // same state: not redrawn
  EXPECT_EQ(PixelTrozo(0, 0, 66, 6), Ref(0x123456));
  EXPECT_EQ(navegador->llamadas, std::vector<std::string>{"Refresh"});
  // The paint copies the tiles and draws no unit.
  EXPECT_EQ(PixelPatio(6, 6), Ref(ColorEstado(3)));
  EXPECT_EQ(PixelPatio(66, 6), Ref(0x123456));
}

TEST_F(StateDrawingTest, ReloadingThePlanRedrawsEveryUnit) {
  Trozos({200}, {100});
  Bmp(carpeta.Ruta("fondo.bmp"), 200, 100, 0x0000FF);
  marvessa::ImgCementerioTest::PonerImagen(*mapa, carpeta.RutaOle("fondo.bmp"));
  Mapear(ListaSimple(2));
  // U001 is in state 1 already, yet it must be drawn: the new plan picture replaces the tile that
  // carried the drawn units.
  Llamar("MapeaEstadosByte", {u"12", ole::VbTrue});
  EXPECT_EQ(PixelTrozo(0, 0, 6, 6), Ref(ColorEstado(1)));
  EXPECT_EQ(PixelTrozo(0, 0, 36, 6), Ref(ColorEstado(2)));
  EXPECT_EQ(PixelTrozo(0, 0, 100, 50), Ref(0x0000FF));
}

}  // namespace
}  // namespace unitmap_test
