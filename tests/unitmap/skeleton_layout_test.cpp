// Where the unit map's children stand and which of them show, and their
// design settings.
#include <string>

#include "platform/gdi/gdi.h"
#include "tests/unitmap/fixture.h"

namespace unitmap_test {
namespace {

using marvessa::ImgCementerioTest;
using marvessa::Modulo;

// Compares where the child controls stand, which of them show and what settings they were designed
// with. Most tests change the control's size through Redimensionar or its bars through
// VisualizarControles and then look the children up with Hijo. A Lugar row is the expected
// rectangle of one child, and Espera compares a list of them. Index -1 marks a child outside any
// control array, while OptZoom is an array numbered from 0 to 2. The plan size lives in Modulo(),
// outside the control, so tests set it there directly.
struct Lugar {
  const char* nombre;
  std::int16_t indice;
  float left, top, width, height;
};

class LayoutTest : public UnitMapTest {
 protected:
  // Floats are compared exactly, which works because the expected positions are whole numbers. The
  // label names the array element, as in "OptZoom(2)", so a failure points to one child.
  void Espera(const std::vector<Lugar>& lugares) const {
    for (const Lugar& l : lugares) {
      const forms::Control& c = Hijo(l.nombre, l.indice);
      const std::string quien = std::string(l.nombre) + (l.indice >= 0 ? "(" + std::to_string(l.indice) + ")" : "");
      EXPECT_EQ(c.Left(), l.left) << quien;
      EXPECT_EQ(c.Top(), l.top) << quien;
      EXPECT_EQ(c.Width(), l.width) << quien;
      EXPECT_EQ(c.Height(), l.height) << quien;
    }
  }
};

// The places follow from 371 x 224 and cells of 20: the right column stands at 371 - 20 = 351 and
// the bottom row at 224 - 20 = 204. ScrollVer fills the 184 between its two corners, and ScrollHor
// the 151 from the last button's edge at 200 to the corner at 351.
TEST_F(LayoutTest, AtTheDesignSizeEveryChildHasItsPlace) {
  Espera({
      {"ImgPatio", -1, 0, 0, 371, 224},
      {"ImgFusion", -1, 0, 0, 371, 224},
      {"ScrollVer", -1, 351, 20, 20, 184},
      {"EsquinaSI", -1, 0, 0, 20, 20},
      {"EsquinaII", -1, 0, 204, 20, 20},
      {"OptZoomMas", -1, 20, 204, 20, 20},
      {"OptZoomMenos", -1, 40, 204, 20, 20},
      {"OptZoom", 0, 60, 204, 20, 20},
      {"OptZoom", 1, 80, 204, 20, 20},
      {"OptZoom", 2, 100, 204, 20, 20},
      {"CmmImprimir", -1, 120, 204, 20, 20},
      {"CmmGuardar", -1, 140, 204, 20, 20},
      {"CmmLeyenda", -1, 160, 204, 20, 20},
      {"CmmMonitor", -1, 180, 204, 20, 20},
      {"ScrollHor", -1, 200, 204, 151, 20},
      {"EsquinaSD", -1, 351, 0, 20, 20},
      {"EsquinaID", -1, 351, 204, 20, 20},
  });
  EXPECT_EQ(Leer("nAnchoVisible"), ole::Variant(371.0f));
  EXPECT_EQ(Leer("nAltoVisible"), ole::Variant(224.0f));
  // The plan surface fills the control on screen, under the bars and buttons.
  EXPECT_EQ(PixelPantalla(150, 100), Ref(0x008080));
  // This point lies in the column from 351 to 371, where ScrollVer covers the plan surface.
  EXPECT_NE(PixelPantalla(360, 100), Ref(0x008080));
}

// ScrollHor gets the width less 220 and ScrollVer the height less 40, but never less than 0:
// widths of 221, 220 and 219 give 1, 0 and 0. Positions have no such floor.
TEST_F(LayoutTest, BarsShrinkToNothingAndPositionsMayGoNegative) {
  struct Caso {
    std::int32_t w, h;
    float anchoHor, altoVer;
  };
  const Caso casos[] = {
      {221, 224, 1, 184}, {220, 224, 0, 184}, {219, 224, 0, 184},
      {371, 41, 151, 1},  {371, 40, 151, 0},  {371, 39, 151, 0},
  };
  for (const Caso& c : casos) {
    Redimensionar(c.w, c.h);
    EXPECT_EQ(Hijo("ScrollHor").Width(), c.anchoHor) << c.w << " x " << c.h;
    EXPECT_EQ(Hijo("ScrollVer").Height(), c.altoVer) << c.w << " x " << c.h;
    // The visible size keeps following the control even when a bar has no length left.
    EXPECT_EQ(Leer("nAnchoVisible"), ole::Variant(static_cast<float>(c.w)));
    EXPECT_EQ(Leer("nAltoVisible"), ole::Variant(static_cast<float>(c.h)));
  }
  // At 10 x 10 the right column and the bottom row both land at 10 - 20 = -10, while ScrollHor
  // keeps its left edge at 200, far outside the control.
  Redimensionar(10, 10);
  Espera({
      {"ScrollVer", -1, -10, 20, 20, 0},
      {"EsquinaII", -1, 0, -10, 20, 20},
      {"OptZoomMas", -1, 20, -10, 20, 20},
      {"ScrollHor", -1, 200, -10, 0, 20},
      {"EsquinaSD", -1, -10, 0, 20, 20},
      {"EsquinaID", -1, -10, -10, 20, 20},
  });
}

// The plan size counts as absent only when both sides are 0. With 500 x 0 or 0 x 400 the resize
// fills in nothing, not even the side that is 0.
TEST_F(LayoutTest, AResizeTakesThePlanSizeOnlyWhileThereIsNone) {
  struct Caso {
    float ancho, alto;          // plan size before the resize
    float anchoTras, altoTras;  // after a resize to 300 x 200
  };
  const Caso casos[] = {
      {0, 0, 300, 200},
      {500, 400, 500, 400},
      {500, 0, 500, 0},
      {0, 400, 0, 400},
  };
  for (const Caso& c : casos) {
    // Back to the design size first, so that going to 300 x 200 is a real change of size for each
    // row.
    Redimensionar(371, 224);
    // Set after the resize above; set before it, a plan of 0 x 0 would already have taken 371 x
    // 224.
    Modulo().nAnchoImagen = c.ancho;
    Modulo().nAltoImagen = c.alto;
    Redimensionar(300, 200);
    EXPECT_EQ(Modulo().nAnchoImagen, c.anchoTras) << c.ancho << " x " << c.alto;
    EXPECT_EQ(Modulo().nAltoImagen, c.altoTras) << c.ancho << " x " << c.alto;
  }
  // With no unit list loaded, the visible size is the control's.
  EXPECT_EQ(Leer("nAnchoVisible"), ole::Variant(300.0f));
  EXPECT_EQ(Leer("nAltoVisible"), ole::Variant(200.0f));
}

// ScrollHor and EsquinaII follow the first argument, ScrollVer and EsquinaSD the second. EsquinaSI
// needs both (And), and EsquinaID either one (Or).
TEST_F(LayoutTest, VisualizarControlesShowsBarsAndCornersByBothConditions) {
  const ole::Bool V = ole::VbTrue, F = ole::VbFalse;
  struct Caso {
    ole::Bool hor, ver;
    bool scrollVer, scrollHor, si, sd, ii, id;
  };
  const Caso casos[] = {
      {V, F, false, true, false, false, true, true},
      {F, V, true, false, false, true, false, true},
      {F, F, false, false, false, false, false, false},
      {V, V, true, true, true, true, true, true},
      // Bitwise on the 16-bit values: 1 And 2 is 0, 1 Or 2 is 3.
      {ole::Bool::FromRaw(1), ole::Bool::FromRaw(2), true, true, false, true, true, true},
  };
  const char* const fila[] = {"OptZoomMas", "OptZoomMenos", "CmmImprimir", "CmmGuardar", "CmmLeyenda", "CmmMonitor"};
  for (const Caso& c : casos) {
    // The row and the zoom buttons are hidden first, so finding them visible afterwards proves
    // that the call shows them, even when both arguments are False.
    for (const char* n : fila) Hijo(n).SetVisible(false);
    for (std::int16_t i = 0; i < 3; ++i) Hijo("OptZoom", i).SetVisible(false);
    // Testing the first argument is enough for this table: the one row with other raw values has 1
    // there.
    const bool canonico = c.hor.raw() == V.raw() || c.hor.raw() == 0;
    if (canonico) {
      Llamar("VisualizarControles", {c.hor, c.ver});
    } else {
      // A direct call hands over the raw 1 and 2 unchanged. If they arrived as True, EsquinaSI
      // would show and the row would say nothing about the bitwise And.
      mapa->VisualizarControles(c.hor, c.ver);
    }
    const std::string quien = std::to_string(c.hor.raw()) + ", " + std::to_string(c.ver.raw());
    EXPECT_EQ(Hijo("ScrollVer").Visible(), c.scrollVer) << quien;
    EXPECT_EQ(Hijo("ScrollHor").Visible(), c.scrollHor) << quien;
    EXPECT_EQ(Hijo("EsquinaSI").Visible(), c.si) << quien;
    EXPECT_EQ(Hijo("EsquinaSD").Visible(), c.sd) << quien;
    EXPECT_EQ(Hijo("EsquinaII").Visible(), c.ii) << quien;
    EXPECT_EQ(Hijo("EsquinaID").Visible(), c.id) << quien;
    for (const char* n : fila) EXPECT_TRUE(Hijo(n).Visible()) << n << " after " << quien;
    for (std::int16_t i = 0; i < 3; ++i) EXPECT_TRUE(Hijo("OptZoom", i).Visible()) << quien;
  }
  // Hiding EsquinaII leaves the row where it was.
  EXPECT_EQ(Hijo("OptZoomMas").Left(), 20);
}

TEST_F(LayoutTest, ChildrenCarryTheirDesignSettings) {
  const struct {
    const char* nombre;
    std::int16_t indice;
    const char16_t* texto;
  } tooltips[] = {
      {"OptZoomMas", -1, u" Acercar marcando en la Imagen "},
      {"OptZoomMenos", -1, u" Alejar marcando en la Imagen "},
      {"OptZoom", 0, u" Acercar "},
      {"OptZoom", 1, u" Restaurar tamaño Normal "},
      {"OptZoom", 2, u" Alejar "},
      {"CmmImprimir", -1, u" Imprime la Imagen "},
      {"CmmGuardar", -1, u" Guarda la Imagen en un Fichero .bmp "},
      {"CmmLeyenda", -1, u" Leyenda "},
      {"CmmMonitor", -1, u" Pantalla Completa "},
      {"EsquinaSI", -1, u""},
      {"EsquinaID", -1, u""},
  };
  // The leading and trailing spaces belong to the expected text.
  for (const auto& t : tooltips) EXPECT_EQ(Hijo(t.nombre, t.indice).ToolTipText(), t.texto) << t.nombre;

  for (const char* n : {"ScrollVer", "ScrollHor"}) {
    const auto& bar = dynamic_cast<const forms::ScrollBar&>(Hijo(n));
    EXPECT_EQ(bar.SmallChange(), 25) << n;
    EXPECT_EQ(bar.LargeChange(), 80) << n;
  }
  const struct {
    const char* nombre;
    std::int32_t intervalo;
  } timers[] = {{"TimeLeyenda", 1000}, {"TimePropuesta", 333}};
  for (const auto& t : timers) {
    const auto& timer = dynamic_cast<const forms::Timer&>(Hijo(t.nombre));
    // The interval is set at design time, but the timer must stand still until something enables
    // it.
    EXPECT_FALSE(timer.Enabled()) << t.nombre;
    EXPECT_EQ(timer.Interval(), t.intervalo) << t.nombre;
  }

  forms::PictureBox& patio = ImgCementerioTest::ImgPatio(*mapa);
  // Colour values hold blue, green, red from high to low, so 0x00808000 is the same teal that the
  // screen test writes as Ref(0x008080).
  EXPECT_EQ(patio.BackColor(), 0x00808000);
  EXPECT_EQ(patio.ForeColor(), 0x00FFFFFF);
  EXPECT_EQ(patio.FillColor(), 0x00FFFFFF);
  EXPECT_EQ(patio.FillStyle(), 0);
  EXPECT_EQ(patio.BorderStyle(), 0);
  EXPECT_EQ(patio.ScaleMode(), forms::vbPixels);
  // With AutoRedraw off, the box keeps no copy of what is drawn on it, so the plan has to be
  // painted again whenever it is uncovered.
  EXPECT_FALSE(patio.AutoRedraw());
  EXPECT_EQ(patio.FontName(), u"Arial");
  EXPECT_EQ(patio.FontSize(), 26.25f);

  auto& leyenda = dynamic_cast<forms::PictureBox&>(Hijo("ImgLeyenda"));
  EXPECT_EQ(leyenda.FontName(), u"Haettenschweiler");
  EXPECT_EQ(leyenda.FontSize(), 14.25f);
  EXPECT_EQ(leyenda.Font()->Weight(), 500);
  EXPECT_EQ(leyenda.ForeColor(), 0);
  EXPECT_EQ(leyenda.FillStyle(), 0);
  auto& pagina = dynamic_cast<forms::PictureBox&>(Hijo("PcImpimir"));
  // The high bit marks a system colour, and the low part is its index: 5 is the window background
  // and 8 the window text. The cast is needed because the value does not fit a positive 32-bit
  // integer.
  EXPECT_EQ(pagina.BackColor(), static_cast<std::int32_t>(0x80000005u));
  EXPECT_EQ(pagina.ForeColor(), static_cast<std::int32_t>(0x80000008u));
  EXPECT_TRUE(pagina.FontBold());
  EXPECT_EQ(pagina.FontSize(), 12);

  // The hidden work surfaces hold their pictures: the balloon's fill
  // inside, white around it; its mask white on black.
  const struct {
    const char* nombre;
    float width, height;
    gdi::COLORREF centro, esquina;
  } ocultos[] = {
      {"ImgLeyenda", 255, 300, Ref(0xFFFFE1), Ref(0xFFFFFF)},
      {"ImgLeyendaMascara", 255, 300, Ref(0xFFFFFF), Ref(0x000000)},
      {"ImgDefectoMascara", 27, 15, Ref(0xFFFFFF), Ref(0x000000)},
      {"ImgDefectoMascaraInv", 27, 15, Ref(0x000000), Ref(0xFFFFFF)},
  };
  // The surfaces are never shown, yet their device contexts must already hold the pictures. The
  // two ImgDefecto masks are opposites: where one is white, the other is black.
  for (const auto& o : ocultos) {
    auto& p = dynamic_cast<forms::PictureBox&>(Hijo(o.nombre));
    EXPECT_FALSE(p.Visible()) << o.nombre;
    EXPECT_EQ(p.Width(), o.width) << o.nombre;
    EXPECT_EQ(p.Height(), o.height) << o.nombre;
    // Halves are cut to whole pixels: 27 x 15 is sampled at 13, 7 and 255 x 300 at 127, 150.
    const auto cx = static_cast<std::int32_t>(o.width / 2), cy = static_cast<std::int32_t>(o.height / 2);
    EXPECT_EQ(gdi::GetPixel(p.hDC(), cx, cy), o.centro) << o.nombre;
    EXPECT_EQ(gdi::GetPixel(p.hDC(), 0, 0), o.esquina) << o.nombre;
  }

  forms::ImageList& cursores = ImgCementerioTest::ListCursores(*mapa);
  EXPECT_EQ(cursores.Count(), 5);
  EXPECT_EQ(cursores.ImageWidth(), 16);
  EXPECT_EQ(cursores.ImageHeight(), 16);
  EXPECT_EQ(cursores.MaskColor(), 0x00C0C0C0);
  // List images are numbered from 1, so the loop runs up to and including the count of 5.
  for (std::int16_t i = 1; i <= 5; ++i) EXPECT_TRUE(cursores.ListImages(i).Picture()) << i;
}

}  // namespace
}  // namespace unitmap_test
