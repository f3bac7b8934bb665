// Scale and view position: the fit rule, the anchor, the scroll ranges and
// values, silent and unmoving calls, placement and centring.
#include <cmath>
#include <limits>

#include "tests/unitmap/units_fixture.h"

namespace unitmap_test {
namespace {

// The scale and the view are driven through the control's own methods, called by name as a host
// would, and checked against numbers worked out by hand. Vista builds a fresh map, Ajustar changes
// its scale, and the tests then read the origin, the visible size, the scroll bars and the events.
// Repaints are detected by first covering the view with a marker colour and looking whether it is
// still there. Anything that paints or raises events during the setup must therefore come before
// the marker is painted and the log is cleared.
constexpr std::uint32_t kPlano = 0x00FF00;
constexpr std::uint32_t kMarca = 0xFF00FF;

// A unit map of 400 x 300 whose bars are 17 thick (the design makes them
// 20; the worked numbers are for 17), showing a plan of the given size at
// scale 1 from the given origin.
class ScaleTest : public UnidadesTest {
 protected:
  // The bars get their thickness before any scaling because it enters their ranges. The marker and
  // the empty log come last, so that what a test finds afterwards was caused by its own calls.
  void Vista(std::int16_t ancho, std::int16_t alto, float x0 = 0, float y0 = 0) {
    NuevoMapa(true, 400, 300);
    TiposDeUnidad();
    ScrollVer().SetWidth(17);
    ScrollHor().SetHeight(17);
    Trozos({ancho}, {alto}, kPlano);
    marvessa::Modulo().nOrigenX = x0;
    marvessa::Modulo().nOrigenY = y0;
    PintarPatio(kMarca);
    eventos.clear();
  }
  // An anchor of -1, -1 stands for the middle of the view, and -2 as x makes the call silent. With
  // noMover the scale changes but the origin stays.
  void Ajustar(double escala, float x = -1, float y = -1, bool noMover = false) {
    Llamar("AjustarEscala", {escala, x, y, ole::Bool(noMover)});
  }
  double Escala() const { return ole::CDbl(ole::GetProperty(Extensor(), "Escala")); }
  float OrigenX() const { return marvessa::Modulo().nOrigenX; }
  float OrigenY() const { return marvessa::Modulo().nOrigenY; }
  // One changed pixel of the two is enough. They lie near opposite corners, so a repaint that
  // alters only one end of the view still counts.
  bool Repintado() const { return PixelPatio(390, 290) != Ref(kMarca) || PixelPatio(1, 1) != Ref(kMarca); }
};

// At 1.05 the view shows 400 / 1.05 = 380.95, kept as 381, and the horizontal range ends at 1000 -
// 381 + 17 = 636. The middle stays on plan point 300, so the origin becomes 300 - 200 / 1.05 =
// 109.52 and the bar shows 110. In the tie, scale 1 would show 100 too many both ways, 400 - 300
// and 300 - 200. Fitting the width leaves 225 visible of a height of 200, hence the range end of
// -25.
TEST_F(ScaleTest, WorkedExamplesOfTheFitRule) {
  struct Caso {
    const char* nombre;
    std::int16_t ancho, alto;
    float x0, y0;
    double pedida, escala;
    float visibleAncho, visibleAlto, origenX, origenY;
    // Whole 16-bit numbers, while the origin keeps its fraction.
    std::int16_t maxH, valorH, maxV, valorV;
    bool barraH, barraV;
  };
  const Caso casos[] = {
      {"zoom in at the middle", 1000, 800, 100, 100, 1.05, 1.05, 381, 286, 109.52381f, 107.14286f, 636, 110, 531, 107,
       true, true},
      {"the width fitted", 300, 250, 0, 0, 1, 400.0 / 300, 300, 225, 0, 25, 0, 0, 25, 25, false, true},
      {"a tie fits the width", 300, 200, 0, 0, 1, 400.0 / 300, 300, 225, 0, -25, 0, 0, -25, -25, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Vista(c.ancho, c.alto, c.x0, c.y0);
    Ajustar(c.pedida);
    EXPECT_DOUBLE_EQ(Escala(), c.escala);
    EXPECT_EQ(mapa->nAnchoVisible, c.visibleAncho);
    EXPECT_EQ(mapa->nAltoVisible, c.visibleAlto);
    EXPECT_FLOAT_EQ(OrigenX(), c.origenX);
    EXPECT_FLOAT_EQ(OrigenY(), c.origenY);
    EXPECT_EQ(ScrollHor().Max(), c.maxH);
    EXPECT_EQ(ScrollHor().Value(), c.valorH);
    EXPECT_EQ(ScrollVer().Max(), c.maxV);
    EXPECT_EQ(ScrollVer().Value(), c.valorV);
    EXPECT_EQ(ScrollHor().Visible(), c.barraH);
    EXPECT_EQ(ScrollVer().Visible(), c.barraV);
    // Asserted because the next line reads the first event.
    ASSERT_EQ(NombresEventos(), std::vector<std::string>{"CambiaEscala"});
    EXPECT_EQ(ole::CDbl(eventos[0].args[0]), c.escala);  // the fitted scale, not the asked one
    EXPECT_TRUE(Repintado());
    EXPECT_FALSE(marvessa::ImgCementerioTest::bColocando(*mapa));
  }
}

TEST_F(ScaleTest, TheHostHearsOfTheNewScaleBeforeTheRepaint) {
  Vista(1000, 800, 100, 100);
  // Starts as true so that the test also fails if no event arrives at all.
  bool repintadoAntes = true;
  alRecibir = [&](const ole::EventDecl&, std::span<ole::Variant>) { repintadoAntes = Repintado(); };
  Ajustar(2);
  EXPECT_FALSE(repintadoAntes);
  EXPECT_TRUE(Repintado());
}

TEST_F(ScaleTest, TheAnchorKeepsItsPlanPointInPlace) {
  struct Caso {
    float x, y;
    float origenX, origenY;
  };
  // For (400, 300) the plan point under the anchor is (500, 400). At scale 2 the view shows 200 x
  // 150, so the origin must become (300, 250). For y = -2 the sum is 100 - 2 + 1 = 99.
  const Caso casos[] = {
      {0, 0, 100, 100},
      {400, 300, 300, 250},
      {0, -2, 100, 99},  // -2 as y is an ordinary anchor, not a silent call
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    Vista(1000, 800, 100, 100);
    Ajustar(2, c.x, c.y);
    EXPECT_FLOAT_EQ(OrigenX(), c.origenX);
    EXPECT_FLOAT_EQ(OrigenY(), c.origenY);
    EXPECT_EQ(NombresEventos(), std::vector<std::string>{"CambiaEscala"});
  }
}

// The fit would give 400 / 300, and the visible size and ranges follow it, yet the Escala property
// stays at 1 and nothing is painted.
TEST_F(ScaleTest, ASilentCallFollowsTheFitWithoutStoringItOrTelling) {
  Vista(300, 250);
  Ajustar(1, -2, -1, false);
  EXPECT_EQ(Escala(), 1);
  EXPECT_EQ(mapa->nAnchoVisible, 300);
  EXPECT_EQ(mapa->nAltoVisible, 225);
  EXPECT_EQ(ScrollVer().Max(), 25);
  EXPECT_TRUE(eventos.empty());
  EXPECT_FALSE(Repintado());
}

TEST_F(ScaleTest, AnUnmovingCallLeavesTheOriginAndValues) {
  Vista(1000, 800);
  Llamar("ColocarImagen", {100.0f, 100.0f});
  // Painted after ColocarImagen, which repaints and would wipe the marker.
  PintarPatio(kMarca);
  Ajustar(2, -1, -1, true);
  EXPECT_EQ(Escala(), 2);
  EXPECT_EQ(OrigenX(), 100);
  EXPECT_EQ(OrigenY(), 100);
  EXPECT_EQ(ScrollHor().Value(), 100);
  EXPECT_EQ(ScrollHor().Max(), 1000 - 200 + 17);
  EXPECT_EQ(NombresEventos(), std::vector<std::string>{"CambiaEscala"});
  EXPECT_FALSE(Repintado());
}

TEST_F(ScaleTest, AScaleThatIsNoPositiveNumberKeepsTheCurrentOne) {
  const double casos[] = {0, -0.05, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
  for (const double pedida : casos) {
    SCOPED_TRACE(pedida);
    Vista(1000, 800);
    // A current scale other than 1 tells keeping it apart from falling back to 1.
    Ajustar(1.5);
    eventos.clear();
    Ajustar(pedida);
    EXPECT_EQ(Escala(), 1.5);
    EXPECT_EQ(mapa->nAnchoVisible, 267);
    EXPECT_TRUE(std::isfinite(OrigenX()));
    // The event is raised even though the scale did not change, and it carries the scale kept.
    ASSERT_EQ(NombresEventos(), std::vector<std::string>{"CambiaEscala"});
    EXPECT_EQ(ole::CDbl(eventos[0].args[0]), 1.5);
  }
}

// So small a scale that the visible size overflows is no better than zero,
// with a plan to fit to or without one; the view stays usable afterwards.
TEST_F(ScaleTest, AScaleTooSmallForAFiniteViewKeepsTheCurrentOne) {
  // Side 0 covers the path without a plan to fit to.
  for (const std::int16_t lado : {std::int16_t{1000}, std::int16_t{0}}) {
    SCOPED_TRACE(lado);
    Vista(lado, lado);
    Ajustar(1.5);
    // Both numbers are positive doubles, so a test for > 0 lets them through, but 400 / 1e-318
    // exceeds the largest double and becomes infinite.
    Ajustar(1e-318);
    Ajustar(2e-323);
    EXPECT_EQ(Escala(), 1.5);
    EXPECT_EQ(mapa->nAnchoVisible, 267);
    EXPECT_TRUE(std::isfinite(OrigenX()) && std::isfinite(OrigenY()));
    Ajustar(1);
    EXPECT_EQ(Escala(), 1);
    Mapear(ListaSimple(2));
    EXPECT_EQ(ErrorOf([&] { Llamar("Mapea"); }), 0);
    EXPECT_EQ(ErrorOf([&] { Llamar("Refresh"); }), 0);
  }
}

// Fitting to a width of 0 would divide by zero, so the asked scale stands and 400 / 2 = 200 is
// visible.
TEST_F(ScaleTest, APlanOfSizeZeroIsNotFittedTo) {
  Vista(0, 0);
  marvessa::Modulo().nAnchoImagen = 0;
  marvessa::Modulo().nAltoImagen = 0;
  Ajustar(2);
  EXPECT_EQ(Escala(), 2);
  EXPECT_EQ(mapa->nAnchoVisible, 200);
  EXPECT_FALSE(ScrollHor().Visible());
}

TEST_F(ScaleTest, PlacingTheViewStaysWithinTheBarsRanges) {
  struct Caso {
    std::int16_t ancho, alto;
    float x, y;
    float origenX, origenY;
    std::int16_t valorH, valorV;
  };
  // For 1000 x 800 the ranges end at 1000 - 400 + 17 = 617 and 800 - 300 + 17 = 517. A half goes
  // to the even number in the bar, so 10.5 shows as 10 while the origin keeps 10.5.
  const Caso casos[] = {
      {1000, 800, -5, -5, 0, 0, 0, 0},
      {1000, 800, 5000, 5000, 617, 517, 617, 517},  // the strip under the other bar included
      {1000, 800, 10.5f, 20.25f, 10.5f, 20.25f, 10, 20},
      {300, 200, 10, 10, 0, -25, 0, -25},  // a negative range wins over 0
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    Vista(c.ancho, c.alto);
    Ajustar(1);
    PintarPatio(kMarca);
    // Drops the CambiaEscala of the line above, since placing the view must raise nothing.
    eventos.clear();
    Llamar("ColocarImagen", {c.x, c.y});
    EXPECT_EQ(OrigenX(), c.origenX);
    EXPECT_EQ(OrigenY(), c.origenY);
    EXPECT_EQ(ScrollHor().Value(), c.valorH);
    EXPECT_EQ(ScrollVer().Value(), c.valorV);
    EXPECT_TRUE(eventos.empty());
    EXPECT_TRUE(Repintado());
    EXPECT_FALSE(marvessa::ImgCementerioTest::bColocando(*mapa));
  }
}

TEST_F(ScaleTest, CentringBringsAUnitNearAnEdgeIntoView) {
  Vista(1000, 800);
  Ajustar(1.05, -1, -1, true);
  Llamar("ColocarImagen", {0.0f, 0.0f});
  Mapear(ListaDe({{u"U1", u"1", u"300", u"150", u"0", u"10", u"10", u"1", u"1"},
                  {u"U2", u"2", u"30", u"200", u"0", u"10", u"10", u"1", u"1"}}));
  eventos.clear();
  Llamar("CentraPatio", {u"U1"});  // more than 50 inside every edge
  // An unknown code neither moves the view nor raises an event or an error.
  Llamar("CentraPatio", {u"XX"});
  EXPECT_TRUE(eventos.empty());
  // U2 is only 30 from the left edge, and that alone centres the view on it in both directions.
  // The visible size is 381 x 286, so y becomes 200 - 143 = 57, while x would be negative and
  // stops at 0.
  Llamar("CentraPatio", {u"U2"});
  EXPECT_EQ(OrigenX(), 0);
  EXPECT_EQ(OrigenY(), 57);
  ASSERT_EQ(NombresEventos(), std::vector<std::string>{"ScrollRealizado"});
  EXPECT_EQ(ole::CSng(eventos[0].args[0]), 0);
  EXPECT_EQ(ole::CSng(eventos[0].args[1]), 57);
}

TEST_F(ScaleTest, CentringTheWholePlanKeepsTheHalfInTheOrigin) {
  Vista(1000, 800);
  // An odd maximum gives a half: 101 / 2 = 50.5 stays in the origin, and the bar takes 50.
  ScrollHor().SetMax(101);
  ScrollVer().SetMax(40);
  Llamar("CentraPatio", {u""});
  EXPECT_EQ(OrigenX(), 50.5f);
  EXPECT_EQ(ScrollHor().Value(), 50);
  EXPECT_EQ(OrigenY(), 20);
  EXPECT_EQ(NombresEventos(), std::vector<std::string>{"ScrollRealizado"});
}

// 32740 plus the 50 kept free at the edges is 32790, past the 16-bit limit of 32767. The origin of
// 7 proves that the error comes before the view is touched.
TEST_F(ScaleTest, CentringAUnitNearThe16BitLimitOverflowsBeforeMoving) {
  Vista(1000, 800, 7, 7);
  Mapear(ListaDe({{u"U1", u"1", u"32740", u"10", u"0", u"10", u"10", u"1", u"1"}}));
  EXPECT_EQ(ErrorDe("CentraPatio", {u"U1"}), ole::err::Overflow);
  EXPECT_EQ(OrigenX(), 7);
}

}  // namespace
}  // namespace unitmap_test
