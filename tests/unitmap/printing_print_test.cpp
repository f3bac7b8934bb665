// Printing the page: the orientation follows the source's proportions, and
// a Cancel in the printer dialog prints nothing.
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/user/input.h"
#include "tests/unitmap/printing_fixture.h"

namespace unitmap_test {
namespace {

using marvessa::ImgCementerioTest;

// The width and height of the first page of a PDF file, in points.
std::pair<double, double> TamañoPagina(const std::filesystem::path& pdf) {
  std::ifstream in(pdf, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t at = text.find("/MediaBox");
  if (at == std::string::npos) {
    ADD_FAILURE() << pdf << " has no page";
    return {0, 0};
  }
  std::istringstream box(text.substr(text.find('[', at) + 1, 80));
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  box >> x0 >> y0 >> x1 >> y1;
  return {x1 - x0, y1 - y0};
}

TEST_F(PaginaTest, ImprimeApaisadoSoloSiLaFuenteEsMasAnchaQueAlta) {
  struct Caso {
    std::int32_t ancho, alto;
    bool entero;
    bool apaisado;
  };
  for (const Caso c : {Caso{300, 200, true, true}, Caso{200, 300, true, false}, Caso{200, 200, true, false},
                       // The view, not the plan, decides.
                       Caso{400, 100, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.ancho << " x " << c.alto << (c.entero ? " whole" : " view"));
    PlanoYVista(c.ancho, c.alto, 0, 0, 50, 80);
    Datos(u"", u"Patio", c.entero);
    impresos.clear();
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
    EXPECT_EQ(mapa->MousePointer(), 0);
    EXPECT_EQ(ImgCementerioTest::PcImpimir(*mapa).Width(), 1);
  }
}

TEST_F(PaginaTest, CancelarLaImpresoraNoImprimeNada) {
  PlanoYVista(300, 200);
  Datos(u"", u"Patio", true);
  respuestas = {std::nullopt};
  ClickImprimir();

  ASSERT_EQ(dialogos.size(), 1u);
  EXPECT_EQ(dialogos[0].notice.kind, forms::DialogKind::Printer);
  EXPECT_TRUE(impresos.empty());
  EXPECT_TRUE(std::filesystem::is_empty(carpeta.path()));
  EXPECT_EQ(ImgCementerioTest::PcImpimir(*mapa).Width(), 1);
  EXPECT_FALSE(ImgCementerioTest::PcImpimir(*mapa).AutoRedraw());
}

TEST_F(PaginaTest, LosBotonesDevuelvenElFocoAlPlano) {
  PlanoYVista(30, 20);
  for (const char* boton : {"CmmImprimir", "CmmGuardar"}) {
    SCOPED_TRACE(boton);
    Hijo(boton).SetFocus();
    Hijo(boton).OnClick();
    EXPECT_EQ(user::GetFocus(), ImgCementerioTest::ImgPatio(*mapa).hWnd());
  }
}

}  // namespace
}  // namespace unitmap_test
