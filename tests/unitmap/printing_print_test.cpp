// Printing the page: the orientation follows the source's proportions, and
// a Cancel in the printer dialog prints nothing.
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/user/input.h"
#include "tests/unitmap/printing_fixture.h"
#include "unitmap/printing.h"

namespace unitmap_test {
namespace {

using marvessa::ImgCementerioTest;

// The width and height of the first page of a PDF file, in points.
std::pair<double, double> TamañoPagina(const std::filesystem::path& pdf) {
  std::ifstream in(pdf, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The first match is taken as the first page's box; the search works on the raw bytes of the
  // file.
  const std::size_t at = text.find("/MediaBox");
  if (at == std::string::npos) {
    ADD_FAILURE() << pdf << " has no page";
    return {0, 0};
  }
  // Starts just behind the bracket, and 80 characters leave ample room for four numbers. From "[0
  // 0 595 842]" the result is 595 x 842.
  std::istringstream box(text.substr(text.find('[', at) + 1, 80));
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  box >> x0 >> y0 >> x1 >> y1;
  return {x1 - x0, y1 - y0};
}

TEST_F(PageTest, PrintsLandscapeOnlyWhenTheSourceIsWiderThanTall) {
  struct Caso {
    std::int32_t ancho, alto;
    bool entero;
    bool apaisado;
  };
  // A square source stays portrait, as only strictly wider counts. The last row has a wide plan,
  // 400 x 100, but a view of 50 x 80, and prints upright because the view is asked for.
  for (const Caso c : {Caso{300, 200, true, true}, Caso{200, 300, true, false}, Caso{200, 200, true, false},
                       // The view, not the plan, decides.
                       Caso{400, 100, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.ancho << " x " << c.alto << (c.entero ? " whole" : " view"));
    PlanoYVista(c.ancho, c.alto, 0, 0, 50, 80);
    Datos(u"", u"Patio", c.entero);
    // Emptied for each row, so that the count of one below speaks of this row's document alone.
    impresos.clear();
    // A single answer for the printer dialog; any further dialog would find the queue empty and be
    // cancelled.
    respuestas = {std::string("ok")};
    ClickImprimir();

    ASSERT_EQ(impresos.size(), 1u);
    EXPECT_EQ(impresos[0].parent_path(), carpeta.path());
    const auto [w, h] = TamañoPagina(impresos[0]);
    EXPECT_EQ(w > h, c.apaisado) << w << " x " << h;
    EXPECT_EQ(forms::Printer().Orientation(), c.apaisado ? forms::vbPRORLandscape : forms::vbPRORPortrait);
    // The hourglass while printing, the default pointer after.
    EXPECT_EQ(punteros, std::vector<std::int16_t>{11});
    punteros.clear();
    EXPECT_EQ(mapa->MousePointer(), forms::vbDefault);
    // The picture box that the page is composed in has to be back at width 1 after the job.
    EXPECT_EQ(ImgCementerioTest::PcImpimir(*mapa).Width(), 1);
  }
}

// The source's proportions choose the side that fills the sheet; the
// whole page's proportions give the other side.
TEST(EncajarPagina, FillsOneSideAndCentresTheOther) {
  struct Caso {
    const char* nombre;
    float sW, sH, pW, pH, hW, hH;
    marvessa::EncajePagina esperado;
  };
  // In the first row the source's 300 / 200 = 1.5 exceeds the sheet's 7015 / 4960 = 1.41, so the
  // width is filled. The page's height becomes 300 * 7015 / 475 = 4430.526, and half of the rest,
  // 264.737, is the top. In the second 300 / 290 is below 1.41, so the height is filled instead.
  const Caso casos[] = {
      {"apaisada, llena el ancho", 300, 200, 475, 300, 7015, 4960, {0, 264.737f, 7015, 4430.526f}},
      {"apaisada casi cuadrada, llena el alto", 300, 290, 475, 390, 7015, 4960, {486.987f, 0, 6041.026f, 4960}},
      {"vertical, llena el alto", 200, 300, 300, 475, 4960, 7015, {264.737f, 0, 4430.526f, 7015}},
      {"sin margen, vertical y ancha", 100, 100, 100, 100, 4960, 7015, {0, 1027.5f, 4960, 4960}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const marvessa::EncajePagina e = marvessa::EncajarPagina(c.sW, c.sH, c.pW, c.pH, c.hW, c.hH);
    // The expected values are rounded to three decimals, hence the tolerance.
    EXPECT_NEAR(e.nLeft, c.esperado.nLeft, 0.01);
    EXPECT_NEAR(e.nTop, c.esperado.nTop, 0.01);
    EXPECT_NEAR(e.nAncho, c.esperado.nAncho, 0.01);
    EXPECT_NEAR(e.nAlto, c.esperado.nAlto, 0.01);
  }
  // An empty page cannot be fitted.
  EXPECT_EQ(ErrorOf([] { marvessa::EncajarPagina(0, 0, 0, 0, 4960, 7015); }), ole::err::Overflow);
}

TEST_F(PageTest, CancellingThePrinterPrintsNothing) {
  PlanoYVista(300, 200);
  Datos(u"", u"Patio", true);
  respuestas = {std::nullopt};
  ClickImprimir();

  ASSERT_EQ(dialogos.size(), 1u);
  EXPECT_EQ(dialogos[0].notice.kind, forms::DialogKind::Printer);
  EXPECT_TRUE(impresos.empty());
  // Not even an empty or partial file may be left behind.
  EXPECT_TRUE(std::filesystem::is_empty(carpeta.path()));
  // Cancelling has to restore the picture box just as a finished job does, or the next one would
  // start from a changed state.
  EXPECT_EQ(ImgCementerioTest::PcImpimir(*mapa).Width(), 1);
  EXPECT_FALSE(ImgCementerioTest::PcImpimir(*mapa).AutoRedraw());
}

TEST_F(PageTest, TheButtonsGiveTheFocusBackToThePlan) {
  // No answers are queued, so a dialog that opens is cancelled: the focus has to come back on that
  // path too.
  PlanoYVista(30, 20);
  for (const char* boton : {"CmmImprimir", "CmmGuardar"}) {
    SCOPED_TRACE(boton);
    // The button takes the focus first, as a real click would make it do; otherwise the plan might
    // hold it already and the check would prove nothing.
    Hijo(boton).SetFocus();
    Hijo(boton).OnClick();
    EXPECT_EQ(user::GetFocus(), ImgCementerioTest::ImgPatio(*mapa).hWnd());
  }
}

}  // namespace
}  // namespace unitmap_test
