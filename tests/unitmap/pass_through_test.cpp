// Drawing requests passed to the plan surface: in its own pixels, rounded
// half to even, with its design pen, brush and font.
#include "platform/user/event_loop.h"
#include "platform/user/screen.h"
#include "platform/user/window.h"
#include "tests/unitmap/units_fixture.h"

namespace unitmap_test {
namespace {

using marvessa::ImgCementerioTest;

// Written as red, green, blue, so it goes through Ref before it is compared with a pixel; kBlanco
// and kFondoPatio are compared with GetPixel's answer as they stand.
constexpr std::uint32_t kFondo = 0x123456;
constexpr gdi::COLORREF kBlanco = 0xFFFFFF;
// The plan surface's background colour, as GetPixel answers it.
constexpr gdi::COLORREF kFondoPatio = 0x808000;

class DrawingPassThroughTest : public UnidadesTest {
 protected:
  void SetUp() override {
    UnidadesTest::SetUp();
    // Queued events run before the background is painted, so nothing they draw can land on top of
    // it.
    user::ProcessPending();
    PintarPatio(kFondo);
  }
  // Whether any pixel of [x0, x1) x [y0, y1) differs from the background.
  bool Cambiado(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) const {
    // Stops at the first differing pixel. The right and bottom limits are excluded, so an empty
    // range counts as unchanged.
    for (std::int32_t y = y0; y < y1; ++y)
      for (std::int32_t x = x0; x < x1; ++x)
        if (PixelPatio(x, y) != Ref(kFondo)) return true;
    return false;
  }
  // Reads the screen at the surface's place, where PixelPatio reads the surface itself; the two
  // differ while window updates are locked.
  gdi::COLORREF PixelPantallaPatio(std::int32_t x, std::int32_t y) const {
    gdi::POINT p{x, y};
    user::ClientToScreen(ImgCementerioTest::ImgPatio(*mapa).hWnd(), &p);
    return PixelPantalla(p.x, p.y);
  }
};

TEST_F(DrawingPassThroughTest, PixelsAreWrittenAndReadWithCoordinatesRoundedToEven) {
  struct Caso {
    float x, y;
    std::int32_t px, py;
  };
  std::int32_t color = 0x0000F0;
  // The halves tell the rounding rule apart: 4.5 gives 4 where rounding up would give 5, and 5.5
  // gives 6 where truncation would give 5.
  for (const Caso c : {Caso{4.5f, 2.5f, 4, 2}, Caso{5.5f, 3.5f, 6, 4}, Caso{7.4f, 8.6f, 7, 9}}) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    // A new colour for each case, 0x0100F0 first, so a value left from an earlier case cannot
    // pass.
    color += 0x010000;
    Llamar("EscribirPixel", {c.x, c.y, color});
    EXPECT_EQ(PixelPatio(c.px, c.py), static_cast<gdi::COLORREF>(color));
    EXPECT_EQ(ole::CLng(Llamar("LeerPixel", {c.x, c.y})), color);
  }
}

TEST_F(DrawingPassThroughTest, OutsideTheSurfaceThereIsNoPixelAndNoFill) {
  for (const auto& [x, y] : {std::pair{-1.0f, 5.0f}, std::pair{5.0f, -1.0f}, std::pair{5000.0f, 5.0f}}) {
    SCOPED_TRACE(testing::Message() << x << ", " << y);
    // The -1 is CLR_INVALID, 0xFFFFFFFF, read as a signed 32-bit number.
    EXPECT_EQ(ole::CLng(Llamar("LeerPixel", {x, y})), -1);
    EXPECT_FALSE(ole::CBool(Llamar("Pintar", {x, y, static_cast<std::int32_t>(Ref(kFondo)), std::int32_t{1}})));
  }
}

TEST_F(DrawingPassThroughTest, PintarFillsWithTheWhiteBrush) {
  // The colour passed is the background's, which the fill replaces; the second pixel checked lies
  // far from the start, so the fill must have spread.
  EXPECT_TRUE(ole::CBool(Llamar("Pintar", {100.0f, 100.0f, static_cast<std::int32_t>(Ref(kFondo)), std::int32_t{1}})));
  EXPECT_EQ(PixelPatio(100, 100), kBlanco);
  EXPECT_EQ(PixelPatio(300, 200), kBlanco);
}

TEST_F(DrawingPassThroughTest, TheRectangleHasAWhiteBorderAndFill) {
  Llamar("Rectangulo", {10.0f, 10.0f, 20.0f, 16.0f});
  // The right and bottom edges are excluded: 10 to 20 by 10 to 16 covers columns 10 to 19 and rows
  // 10 to 15.
  for (const auto& [x, y] : {std::pair{10, 10}, std::pair{19, 15}, std::pair{15, 12}})
    EXPECT_EQ(PixelPatio(x, y), kBlanco);
  EXPECT_FALSE(Cambiado(20, 10, 22, 17));
  EXPECT_FALSE(Cambiado(10, 16, 21, 18));
  EXPECT_FALSE(Cambiado(8, 8, 10, 17));
}

TEST_F(DrawingPassThroughTest, TheLineUsesThePlanScaleAndReturnsNothing) {
  const ole::Variant r = Llamar("Linea", {30.0f, 40.0f, 60.0f, 40.0f});
  EXPECT_TRUE(r.isEmpty());
  EXPECT_EQ(PixelPatio(30, 40), kBlanco);
  EXPECT_EQ(PixelPatio(45, 40), kBlanco);
  EXPECT_FALSE(Cambiado(30, 41, 60, 43));
  // The current position moves to the line's end.
  EXPECT_EQ(ImgCementerioTest::ImgPatio(*mapa).CurrentX(), 60);
}

TEST_F(DrawingPassThroughTest, TheArcRunsFromStartToEndWithinItsBox) {
  // The upper half of the circle in (60, 60)-(80, 80), counter-clockwise
  // from its right end to its left end.
  Llamar("Arco", {60.0f, 60.0f, 80.0f, 80.0f, 80.0f, 70.0f, 60.0f, 70.0f});
  // The circle's centre is (70, 70) and its radius 10, so the arc's top lies near row 60. The
  // lower half and the inside must stay untouched.
  EXPECT_TRUE(Cambiado(65, 59, 75, 63));
  EXPECT_FALSE(Cambiado(62, 74, 78, 82));
  EXPECT_FALSE(Cambiado(64, 64, 76, 76));
}

TEST_F(DrawingPassThroughTest, PonerTextoWritesWhiteAndWithoutTextNothing) {
  Llamar("PonerTexto", {10.0f, 10.0f, ole::String(u"")});
  EXPECT_FALSE(Cambiado(0, 0, 200, 60));
  Llamar("PonerTexto", {10.0f, 10.0f, ole::String(u"Ñ8")});
  EXPECT_TRUE(Cambiado(10, 10, 80, 60));
  EXPECT_FALSE(Cambiado(0, 0, 10, 60));
}

TEST_F(DrawingPassThroughTest, ClsClearsAndMantenerImagenKeepsTheDrawing) {
  Llamar("Linea", {30.0f, 40.0f, 60.0f, 40.0f});
  Llamar("Cls");
  auto& patio = ImgCementerioTest::ImgPatio(*mapa);
  // Clearing brings back the surface's own background colour, not the kFondo painted in SetUp.
  EXPECT_EQ(PixelPatio(45, 40), kFondoPatio);
  EXPECT_EQ(patio.CurrentX(), 0);
  EXPECT_EQ(patio.CurrentY(), 0);

  Llamar("Rectangulo", {100.0f, 100.0f, 110.0f, 110.0f});
  // Makes the drawing so far part of what Cls restores, so the rectangle survives. The pixel at
  // (150, 150) was already cleared by the first Cls.
  Llamar("MantenerImagen");
  Llamar("Cls");
  EXPECT_EQ(PixelPatio(105, 105), kBlanco);
  EXPECT_EQ(PixelPatio(150, 150), kFondoPatio);
}

TEST_F(DrawingPassThroughTest, BloquearImagenHoldsTheScreenUntilUnlocked) {
  user::ProcessPending();
  const gdi::COLORREF antes = PixelPantallaPatio(150, 120);
  Llamar("BloquearImagen");
  Llamar("Rectangulo", {140.0f, 110.0f, 160.0f, 130.0f});
  // The lock holds back only the screen; the surface takes the drawing at once.
  EXPECT_EQ(PixelPatio(150, 120), kBlanco);
  EXPECT_EQ(PixelPantallaPatio(150, 120), antes);

  // Zero releases the lock. The pixel written afterwards must reach the screen without another
  // round of event processing.
  user::LockWindowUpdate(0);
  user::ProcessPending();
  Llamar("EscribirPixel", {150.0f, 120.0f, std::int32_t{0x0000FF}});
  EXPECT_EQ(PixelPantallaPatio(150, 120), 0x0000FFu);
}

TEST_F(DrawingPassThroughTest, TheInterfacePublishesTheMembersWithTheirIds) {
  struct Caso {
    const char* nombre;
    ole::DispId id;
  };
  // Clients bound early call by these numbers, not by name, so changing one breaks them.
  for (const Caso c : {Caso{"Pintar", 0x60030015}, Caso{"EscribirPixel", 0x60030044}, Caso{"LeerPixel", 0x60030045},
                       Caso{"PonerTexto", 0x60030046}, Caso{"Rectangulo", 0x60030047}, Caso{"Arco", 0x60030053},
                       Caso{"Cls", 0x6003005B}, Caso{"MantenerImagen", 0x6003005C}, Caso{"Linea", 0x6003005E},
                       Caso{"Picture", 0x68030009}, Caso{"Image", 0x68030008}, Caso{"BloquearImagen", 0x6003006A}}) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(ole::GetDispId(*mapa, c.nombre), c.id);
  }
}

}  // namespace
}  // namespace unitmap_test
