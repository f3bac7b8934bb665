// The navigator under the pointer: recentring through the unit map's
// ClickZoom, the zoom rectangle of a right-button drag and its release.
#include "platform/ole/convert.h"
#include "tests/zoomnav/fixture.h"

namespace zoomnav_test {
namespace {

using tollwin::ImgZoomTest;

class PointerTest : public ZoomTest {
 protected:
  void Cementerio(std::int32_t n) {
    ole::Variant v(n);
    Llamar("AsignaCementerio", {ole::ByRef(v)});
  }
  // Outer frame 41 x 31.
  void Marco() { Llamar("ColocarMarco", {std::int16_t{0}, std::int16_t{0}, std::int16_t{40}, std::int16_t{30}}); }
};

TEST_F(PointerTest, PressRecentresThroughTheUnitMapThenTellsTheHost) {
  Enlazar();
  Cementerio(1);
  Marco();
  // The unit map answers before ClickZoom returns: the frame has moved when
  // the host hears of the press.
  patio->alLlamar = [this] {
    Llamar("ColocarMarco", {std::int16_t{79}, std::int16_t{64}, std::int16_t{40}, std::int16_t{30}});
  };
  // No placement in this test puts the left edge at -1, so the value also shows if the event never
  // came.
  float leftAlAvisar = -1;
  zoom->Advise([&](const ole::EventDecl& e, std::span<ole::Variant>) {
    if (e.name == "CementerioClickZoom") leftAlAvisar = Exterior().Left();
  });
  ImgZoomTest::MouseDown(*zoom, 1, 2, 100, 80);
  ASSERT_EQ(patio->llamadas.size(), 1u);
  EXPECT_EQ(patio->llamadas[0].Button, 1);
  EXPECT_EQ(patio->llamadas[0].Shift, 2);
  // ClickZoom gets the corner that centres the 41 x 31 frame on the pointer: 100 - 20.5 and 80 -
  // 15.5.
  EXPECT_FLOAT_EQ(patio->llamadas[0].PosH, 79.5f);
  EXPECT_FLOAT_EQ(patio->llamadas[0].PosV, 64.5f);
  EXPECT_EQ(NombresEventos(), (std::vector<std::string>{"CementerioClickZoom", "MouseDown"}));
  EXPECT_FLOAT_EQ(ole::CSng(eventos[0].args[2]), 79.5f);
  EXPECT_FLOAT_EQ(ole::CSng(eventos[0].args[3]), 64.5f);
  EXPECT_FLOAT_EQ(leftAlAvisar, 79);
  EXPECT_EQ(zoom->MousePointer(), forms::vbSizeAll);
}

TEST_F(PointerTest, WhichPressesAndMovesRecentre) {
  struct Caso {
    const char* nombre;
    bool mover;  // a move, else a press
    std::int16_t Button;
    bool activo;  // bActivoMoveZoom
    std::int32_t cementerio;
    std::size_t llamadas;
    bool selector;
  };
  // The move cases have no press before them: the button passed with the move is enough to make it
  // a drag. Move zoom switches off recentring by drag, but not by press.
  const Caso casos[] = {
      {"left press", false, 1, true, 0, 1, false},
      {"left press without move zoom: recentres, no cursor", false, 1, false, 0, 1, false},
      {"right press without cementery: a recentring press", false, 2, true, 0, 1, false},
      {"right press with cementery: the selector", false, 2, true, 1, 0, true},
      {"left drag", true, 1, true, 0, 1, false},
      {"left drag without move zoom", true, 1, false, 0, 0, false},
      {"move with no button", true, 0, true, 0, 0, false},
      {"right drag with cementery marks", true, 2, true, 1, 0, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The expected calls, cursor and selector are those of one case alone, so each case starts
    // from a new navigator.
    Nuevo();
    Enlazar();
    Cementerio(c.cementerio);
    zoom->bActivoMoveZoom = ole::Bool(c.activo);
    // Cleared after the setup, so that what is listed later comes from the press or move itself.
    zoom->ClearChangedProperties();
    if (c.mover)
      ImgZoomTest::MouseMove(*zoom, c.Button, 0, 30, 30);
    else
      ImgZoomTest::MouseDown(*zoom, c.Button, 0, 30, 30);
    EXPECT_EQ(patio->llamadas.size(), c.llamadas);
    EXPECT_EQ(Selector().Visible(), c.selector);
    EXPECT_EQ(NombresEventos().back(), c.mover ? "MouseMove" : "MouseDown");
    // Only a recentring press with move zoom shows the move cursor.
    const bool cursor = !c.mover && c.llamadas == 1 && c.activo;
    EXPECT_EQ(zoom->MousePointer(), cursor ? forms::vbSizeAll : forms::vbDefault);
    EXPECT_EQ(zoom->ChangedProperties().empty(), !cursor);
  }
}

TEST_F(PointerTest, RightDragMarksTheSelector) {
  struct Caso {
    const char* nombre;
    float x0, y0, x, y;
    float top, left, width, height;
    float xVisto;  // X as the host's MouseMove sees it
  };
  // The selector runs from the smaller x, so 50 to 20 gives left 20 and width 30. The height is
  // rounded with halves to even while the width keeps its fraction: 10.5 becomes 10, but 5.5
  // stays. A pointer beyond the limits is held before measuring, so 300 counts as 250 and gives
  // width 50, and the host hears the held value too.
  const Caso casos[] = {
      {"up and left", 50, 40, 20, 70, 40, 20, 30, 30, 20},
      {"down and right", 10, 10, 15.5f, 20.5f, 10, 10, 5.5f, 10, 15.5f},
      {"no width: collapsed to the corner", 50, 40, 50, 70, 0, 0, 0, 0, 50},
      {"past the right edge held at 250", 200, 40, 300, 70, 40, 200, 50, 30, 250},
      {"left of the control held at 0", 50, 40, -7, 70, 40, 0, 50, 30, 0},
  };
  Cementerio(1);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    ImgZoomTest::MouseDown(*zoom, 2, 0, c.x0, c.y0);
    EXPECT_TRUE(Selector().Visible());
    EXPECT_EQ(Selector().Width(), 0);
    eventos.clear();
    ImgZoomTest::MouseMove(*zoom, 2, 0, c.x, c.y);
    EXPECT_FLOAT_EQ(Selector().Top(), c.top);
    EXPECT_FLOAT_EQ(Selector().Left(), c.left);
    EXPECT_FLOAT_EQ(Selector().Width(), c.width);
    EXPECT_FLOAT_EQ(Selector().Height(), c.height);
    EXPECT_TRUE(Selector().Visible());
    ASSERT_EQ(NombresEventos(), std::vector<std::string>{"MouseMove"});
    EXPECT_FLOAT_EQ(ole::CSng(eventos[0].args[2]), c.xVisto);
  }
}

TEST_F(PointerTest, DimensionarSelectorBeforeAnyPressMeasuresFromTheCorner) {
  Llamar("DimensionarSelector", {10.0f, 12.5f});
  EXPECT_FLOAT_EQ(Selector().Width(), 10);
  EXPECT_FLOAT_EQ(Selector().Height(), 12);  // 12.5 to even
}

TEST_F(PointerTest, ReleaseRaisesTheZoomRectangleWhenLargerThanFive) {
  struct Caso {
    const char* nombre;
    float x, y;  // drag from (50, 40)
    std::int16_t Button;
    std::int16_t scaleMode;
    bool evento;
    std::int32_t padreAncho, padreAlto;
  };
  // Both sides must exceed 5, so 5 x 40 raises nothing despite its height. The last two numbers
  // are the control's own size in the current scale: at 15 twips a pixel, 256 x 192 becomes 3840 x
  // 2880.
  const Caso casos[] = {
      {"6 x 6 in pixels", 56, 46, 2, forms::vbPixels, true, 256, 192},
      {"6 x 6 in twips", 56, 46, 2, forms::vbTwips, true, 3840, 2880},
      {"5 x 40", 55, 80, 2, forms::vbPixels, false, 0, 0},
      {"released with the left button", 90, 90, 1, forms::vbPixels, false, 0, 0},
  };
  Cementerio(1);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Set in every case because the navigator is shared by all of them and would keep the scale of
    // the one before.
    zoom->SetScaleMode(c.scaleMode);
    ImgZoomTest::MouseDown(*zoom, 2, 0, 50, 40);
    // Drag in whatever scale applies; the selector measures in it.
    ImgZoomTest::MouseMove(*zoom, 2, 0, c.x, c.y);
    eventos.clear();
    // Leaves only the release to account for the change; the pointer is reported even when no
    // rectangle is.
    zoom->ClearChangedProperties();
    ImgZoomTest::MouseUp(*zoom, c.Button, 0, c.x, c.y);
    EXPECT_FALSE(Selector().Visible());
    EXPECT_EQ(zoom->ChangedProperties(), std::vector<std::string>{"MousePointer"});
    if (c.evento) {
      ASSERT_EQ(NombresEventos(), (std::vector<std::string>{"CementerioCambioEscala", "MouseUp"}));
      const std::vector<ole::Variant>& a = eventos[0].args;
      EXPECT_EQ(ole::CInt(a[0]), 50);
      EXPECT_EQ(ole::CInt(a[1]), 40);
      EXPECT_EQ(ole::CInt(a[2]), 6);
      EXPECT_EQ(ole::CInt(a[3]), 6);
      EXPECT_EQ(ole::CLng(a[4]), c.padreAncho);
      EXPECT_EQ(ole::CLng(a[5]), c.padreAlto);
    } else {
      EXPECT_EQ(NombresEventos(), std::vector<std::string>{"MouseUp"});
    }
  }
}

TEST_F(PointerTest, AFailingClickZoomEndsThePressQuietly) {
  // An object without ClickZoom: the press stops there, the host goes on.
  auto otro = std::make_shared<tollwin::ImgZoom>();
  ole::Variant v{ole::ObjectPtr(otro)};
  Llamar("AsignaPatio", {ole::ByRef(v)});
  Cementerio(1);
  // The error leaves the handler at the call, ahead of both events a press would raise.
  EXPECT_EQ(ErrorOf([&] { ImgZoomTest::MouseDown(*zoom, 1, 0, 10, 10); }), ole::err::MemberNotSupported);
  EXPECT_TRUE(NombresEventos().empty());
}

TEST_F(PointerTest, ClicksAndKeysGoOnToTheHostWhoMayChangeTheKey) {
  zoom->Advise([](const ole::EventDecl& e, std::span<ole::Variant> args) {
    // The arguments are the host's to write: the zero goes back through the handler's reference
    // parameters into code and ascii.
    if (e.name == "KeyDown" || e.name == "KeyPress") args[0] = ole::Variant(std::int16_t{0});
  });
  std::int16_t code = 65, shift = 1, ascii = 97;
  ImgZoomTest::Click(*zoom);
  ImgZoomTest::DblClick(*zoom);
  ImgZoomTest::KeyDown(*zoom, code, shift);
  ImgZoomTest::KeyPress(*zoom, ascii);
  EXPECT_EQ(NombresEventos(), (std::vector<std::string>{"Click", "DblClick", "KeyDown", "KeyPress"}));
  EXPECT_EQ(ole::CInt(eventos[2].args[1]), 1);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ascii, 0);
}

TEST_F(PointerTest, ALaterZeroCementeryLeavesTheUnitMapOpeningTheFrame) {
  Enlazar();
  Cementerio(1);
  Cementerio(0);
  Llamar("ColocarMarco", {std::int16_t{4}, std::int16_t{5}, std::int16_t{10}, std::int16_t{10}});
  EXPECT_FLOAT_EQ(Exterior().Left(), 4);
  // With the cementery off, a right press recentres instead of marking.
  ImgZoomTest::MouseDown(*zoom, 2, 0, 30, 30);
  EXPECT_EQ(patio->llamadas.size(), 1u);
  EXPECT_FALSE(Selector().Visible());
  // With the number at zero the map is still called, but the host hears no CementerioClickZoom,
  // only the press.
  EXPECT_EQ(NombresEventos(), std::vector<std::string>{"MouseDown"});
}

}  // namespace
}  // namespace zoomnav_test
