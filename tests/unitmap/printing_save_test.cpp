// Saving the page: its size and places, the save dialog, the overwrite
// question, and the ways a save ends without a file.
#include <fstream>

#include "platform/forms/msgbox.h"
#include "tests/unitmap/printing_fixture.h"

namespace unitmap_test {
namespace {

using marvessa::ImgCementerioTest;

// Each test loads a plan and a view, tells the host stub what data to answer, queues the replies
// for the dialogs and then clicks save. The bitmap is read back from the temporary folder and
// compared pixel by pixel with ColorPlano, which gives a colour for any plan coordinate. The order
// matters: a reply must be queued before the click that consumes it. Dialogs and events are logged
// by the fixture, so loops over several cases clear those logs before each click.
constexpr std::uint32_t kBlanco = 0xFFFFFF;

// Pixels lie row after row, so on a page 475 wide the point (50, 50) is element 50 * 475 + 50 =
// 23800. The mask drops the top byte, leaving a value comparable with kBlanco. There is no bounds
// check: x and y must lie inside the image.
std::uint32_t Px(const gdi::codec::Image& im, int x, int y) {
  return im.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(im.width) + static_cast<std::size_t>(x)] &
         0xFFFFFFu;
}

// Whether any pixel of the rectangle [x0, x1) x [y0, y1) is not white.
bool HayTinta(const gdi::codec::Image& im, int x0, int y0, int x1, int y1) {
  // The upper bounds are excluded, so neighbouring bands can share a limit without overlapping,
  // and an empty rectangle counts as having no ink.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (Px(im, x, y) != kBlanco) return true;
  return false;
}

// The page size follows from the plan: with a text, a plan wider than high gains 175 in width and
// 100 in height, so 300 x 200 gives 475 x 300. Otherwise the two additions swap, and a square plan
// goes with the upright ones: 200 x 200 gives 300 x 375.
struct CasoPagina {
  const char* nombre;
  std::int32_t ancho, alto;  // the whole plan, printed whole
  std::u16string texto;
  std::int32_t anchoPagina, altoPagina;
  // Distance of the plan from the left and top edges; 0 means that the page is just the plan.
  std::int32_t margen;
  // Separate from the margin because a text of blanks still gets the margins but draws neither
  // title nor date line.
  bool textos;
};

// A case prints as its name, in test listings and failure messages alike.
void PrintTo(const CasoPagina& c, std::ostream* os) { *os << c.nombre; }

class SavedPage : public PageTest, public ::testing::WithParamInterface<CasoPagina> {};

TEST_P(SavedPage, TieneSuTamañoYSusSitios) {
  const CasoPagina& c = GetParam();
  PlanoYVista(c.ancho, c.alto);
  Datos(u"", c.texto, true);
  respuestas.push_back(carpeta.Ruta("pagina.bmp"));
  ClickGuardar();

  const gdi::codec::Image im = LeerBmp(carpeta.path() / "pagina.bmp");
  ASSERT_EQ(im.width, c.anchoPagina);
  ASSERT_EQ(im.height, c.altoPagina);
  const int m = c.margen;
  // The plan at (m, m) at its own size.
  EXPECT_EQ(Px(im, m, m), ColorPlano(0, 0));
  // The last plan pixel, at (349, 249) for a 300 x 200 plan with margin 50, proves that the plan
  // was neither cut nor scaled.
  EXPECT_EQ(Px(im, m + c.ancho - 1, m + c.alto - 1), ColorPlano(c.ancho - 1, c.alto - 1));
  // Unequal coordinates, so that swapped axes would show.
  EXPECT_EQ(Px(im, m + 17, m + 9), ColorPlano(17, 9));
  // Without margins the corners belong to the plan, and the checks below would read plan colours
  // as ink.
  if (m == 0) return;
  // The margins are the window colour, except where the texts are.
  EXPECT_EQ(Px(im, 0, 0), kBlanco);
  EXPECT_EQ(Px(im, im.width - 1, im.height - 1), kBlanco);
  EXPECT_FALSE(HayTinta(im, 0, 0, m, im.height)) << "left margin";
  EXPECT_FALSE(HayTinta(im, 0, 0, im.width, 3)) << "above the title";
  EXPECT_FALSE(HayTinta(im, 0, m + c.alto, im.width, m + c.alto + 3)) << "below the plan";
  // Compared with the flag instead of expected true, so the same line proves that the title is
  // there or that it is missing.
  EXPECT_EQ(HayTinta(im, m, 3, im.width, m), c.textos) << "title";
  EXPECT_EQ(HayTinta(im, m, m + c.alto + 3, im.width, im.height), c.textos) << "date line";
  // The texts are one line each.
  EXPECT_FALSE(HayTinta(im, 0, 30, im.width, m)) << "between title and plan";
  // For a 300 x 200 plan these are rows 280 to 299: the date line must fit in the 30 rows under
  // the plan.
  EXPECT_FALSE(HayTinta(im, 0, m + c.alto + 30, im.width, im.height)) << "after the date line";
}

INSTANTIATE_TEST_SUITE_P(Casos, SavedPage,
                         ::testing::Values(CasoPagina{"SinTitulo", 300, 200, u"", 300, 200, 0, false},
                                           CasoPagina{"SoloBlancos", 300, 200, u"   ", 475, 300, 50, false},
                                           CasoPagina{"Apaisada", 300, 200, u"Patio Norte", 475, 300, 50, true},
                                           CasoPagina{"Vertical", 200, 300, u"Patio Norte", 300, 475, 50, true},
                                           CasoPagina{"Cuadrada", 200, 200, u"Patio", 300, 375, 50, true},
                                           CasoPagina{"TituloConBlancos", 120, 80, u" Sur ", 295, 180, 50, true}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

// The view starts at (20, 10), so the last page pixel (149, 99) has to show plan point (169, 109).
TEST_F(PageTest, LaVistaSaleDelOrigenYTamañoVisibles) {
  PlanoYVista(400, 300, 20, 10, 150, 100);
  Datos(u"", u"", false);
  respuestas.push_back(carpeta.Ruta("vista.bmp"));
  ClickGuardar();

  const gdi::codec::Image im = LeerBmp(carpeta.path() / "vista.bmp");
  ASSERT_EQ(im.width, 150);
  ASSERT_EQ(im.height, 100);
  EXPECT_EQ(Px(im, 0, 0), ColorPlano(20, 10));
  EXPECT_EQ(Px(im, 149, 99), ColorPlano(169, 109));
}

// A plan given as tiles goes on the page whole, every tile at its place,
// for the whole plan and for a view across the tiles' edges.
TEST_F(PageTest, ATiledPlanIsSavedWhole) {
  struct Caso {
    bool bEntero;
    float x, y, ancho, alto;
  };
  // The tiles meet at column 100 and row 80. The view covers columns 70 to 129 and rows 50 to 89,
  // so it takes a piece of all four tiles.
  for (const Caso& c : {Caso{true, 0, 0, 160, 140}, Caso{false, 70, 50, 60, 40}}) {
    SCOPED_TRACE(c.bEntero ? "whole" : "view");
    PlanoYVista(10, 10, c.x, c.y, c.ancho, c.alto);
    Trozos({100, 60}, {80, 60});
    PintarTrozos(ColorPlano);
    Datos(u"", u"", c.bEntero);
    // A name for each round: reusing one would bring up the overwrite question, for which no reply
    // is queued.
    const std::string fichero = carpeta.Ruta(c.bEntero ? "entero.bmp" : "vista.bmp");
    respuestas.push_back(fichero);
    ClickGuardar();
    const gdi::codec::Image im = LeerBmp(fichero);
    // The sizes are asserted first because the loops below index the image by them.
    ASSERT_EQ(im.width, static_cast<int>(c.ancho));
    ASSERT_EQ(im.height, static_cast<int>(c.alto));
    for (int y = 0; y < im.height; ++y)
      for (int x = 0; x < im.width; ++x)
        ASSERT_EQ(Px(im, x, y), ColorPlano(static_cast<int>(c.x) + x, static_cast<int>(c.y) + y)) << x << "," << y;
  }
}

TEST_F(PageTest, TheDialogProposesTheHostsNameAndFiltersBmp) {
  PlanoYVista(30, 20);
  Datos(u"C:\\planos\\norte.bmp", u"", true);
  respuestas.push_back(carpeta.Ruta("norte.bmp"));
  ClickGuardar();

  ASSERT_EQ(dialogos.size(), 1u);
  const forms::DialogRequest& d = dialogos[0];
  EXPECT_EQ(d.notice.kind, forms::DialogKind::Save);
  EXPECT_EQ(d.notice.title, u"Guardar Imagen como");
  EXPECT_EQ(d.fileName, u"C:\\planos\\norte.bmp");
  EXPECT_EQ(d.filter, u"Todos los archivos (*.*)|*.*|Archivo de Patio (*.bmp)|*.bmp");
  // Filter indexes count from 1, so 2 is the *.bmp pair.
  EXPECT_EQ(d.filterIndex, 2);
  EXPECT_EQ(ImgCementerioTest::CDCarga(*mapa).Flags(), 4);
  // With CancelError set, the common dialog reports a cancel as a run-time error, which the save
  // has to absorb; the "cancelar" case further down covers that.
  EXPECT_TRUE(ImgCementerioTest::CDCarga(*mapa).CancelError());
  EXPECT_EQ(NombresEventos(), std::vector<std::string>{"DatosImpresion"});
}

TEST_F(PageTest, ANameWithoutExtensionIsSavedAsItIs) {
  PlanoYVista(30, 20);
  Datos(u"", u"", true);
  respuestas.push_back(carpeta.Ruta("plano"));
  ClickGuardar();

  EXPECT_FALSE(std::filesystem::exists(carpeta.path() / "plano.bmp"));
  EXPECT_EQ(LeerBmp(carpeta.path() / "plano").width, 30);
}

TEST_F(PageTest, AnExistingFileIsAskedAboutFirst) {
  struct Caso {
    const char* respuesta;
    bool guardado;
  };
  for (const Caso c : {Caso{"no", false}, Caso{"yes", true}}) {
    SCOPED_TRACE(c.respuesta);
    const std::filesystem::path f = carpeta.path() / (std::string(c.respuesta) + ".bmp");
    // The temporary stream closes at the end of the statement, so the five bytes are on disk
    // before the click.
    std::ofstream(f) << "antes";
    PlanoYVista(30, 20);
    Datos(u"", u"", true);
    dialogos.clear();
    // Replies are consumed in the order of the questions: the path for the save dialog, then the
    // button for the message box.
    respuestas = {f.string(), std::string(c.respuesta)};
    ClickGuardar();

    ASSERT_EQ(dialogos.size(), 2u);
    const forms::DialogRequest& q = dialogos[1];
    EXPECT_EQ(q.notice.kind, forms::DialogKind::MsgBox);
    EXPECT_EQ(q.notice.text, u"La Imagen ya existe. ¿Quieres continuar?");
    EXPECT_EQ(q.notice.title, u"Atención");
    EXPECT_EQ(q.buttons, forms::vbYesNo + forms::vbQuestion);
    // A bitmap's headers alone take more than five bytes, so a size of 5 means the old content is
    // untouched.
    EXPECT_EQ(std::filesystem::file_size(f) != 5, c.guardado);
    // Either way the page buffer is emptied.
    EXPECT_EQ(ImgCementerioTest::PcImpimir(*mapa).Width(), 1);
    EXPECT_FALSE(ImgCementerioTest::PcImpimir(*mapa).AutoRedraw());
  }
}

TEST_F(PageTest, ANewFileAsksNothing) {
  PlanoYVista(30, 20);
  Datos(u"", u"Título", true);
  respuestas.push_back(carpeta.Ruta("nuevo.bmp"));
  ClickGuardar();
  EXPECT_EQ(dialogos.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(carpeta.path() / "nuevo.bmp"));
}

// Every way that saves nothing ends quietly: no error reaches the host or
// the platform, the page buffer is back to 1 x 1 without persistent
// drawing, and the pointer is the default one.
TEST_F(PageTest, WhatCannotSaveEndsQuietly) {
  // The dialog count and the events tell how far the save got: no list stops it before the host is
  // asked, a missing tile after that but before the dialog, and the last two cases after the
  // dialog.
  struct Caso {
    const char* nombre;
    bool lista, plano;
    std::optional<std::string> fichero;
    std::size_t dialogos;
    std::vector<std::string> eventos;
  };
  // The folder is never created, so the path is accepted by the dialog but cannot be opened for
  // writing.
  const std::string sinCarpeta = carpeta.Ruta("no-hay/plano.bmp");
  const std::vector<Caso> casos{
      {"sin lista", false, true, carpeta.Ruta("a.bmp"), 0, {}},
      {"sin trozo (0, 0)", true, false, carpeta.Ruta("a.bmp"), 0, {"DatosImpresion"}},
      {"cancelar", true, true, std::nullopt, 1, {"DatosImpresion"}},
      {"no se puede escribir", true, true, sinCarpeta, 1, {"DatosImpresion"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    PlanoYVista(30, 20);
    // A tile table never dimensioned has no tile (0, 0).
    if (!c.plano) marvessa::Modulo().aTrozos = {};
    ImgCementerioTest::PonerMapeado(*mapa, ole::Bool(c.lista));
    Datos(u"", u"Título", true);
    eventos.clear();
    dialogos.clear();
    // Assigned, not appended: the first two cases never open the dialog, and their unused reply
    // would otherwise answer the next case.
    respuestas = {c.fichero};
    ClickGuardar();

    EXPECT_EQ(dialogos.size(), c.dialogos);
    EXPECT_EQ(NombresEventos(), c.eventos);
    EXPECT_FALSE(std::filesystem::exists(carpeta.path() / "a.bmp"));
    EXPECT_FALSE(std::filesystem::exists(sinCarpeta));
    forms::PictureBox& pagina = ImgCementerioTest::PcImpimir(*mapa);
    // Without a list the save ends before it even asks the host for data, so the reset size is
    // expected only in the other cases.
    if (c.lista) {
      EXPECT_EQ(pagina.Width(), 1);
      EXPECT_EQ(pagina.Height(), 1);
    }
    EXPECT_FALSE(pagina.AutoRedraw());
    EXPECT_EQ(mapa->MousePointer(), forms::vbDefault);
  }
}

}  // namespace
}  // namespace unitmap_test
