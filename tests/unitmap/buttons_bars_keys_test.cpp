// The bars moved by the user move the view and tell the host; moved by the
// control itself they stay silent. Keys of the children reach the host as
// KeyDown on the press and KeyPress on the release.
#include "platform/backend/headless.h"
#include "platform/forms/scroll_bar_model.h"
#include "platform/user/input.h"
#include "tests/unitmap/buttons_fixture.h"

namespace unitmap_test {
namespace {

namespace hl = backend::headless;

TEST_F(UnitMapButtonsTest, TheControlsOwnMovesOfTheBarsRaiseNoScroll) {
  Colocar(120, 80);
  EXPECT_TRUE(eventos.empty());
  // The fixture leaves the scale at 1, so 1.5 is a real change, and CambiaEscala must be the whole
  // report of it.
  Ajustar(1.5);
  EXPECT_EQ(NombresEventos(), std::vector<std::string>{"CambiaEscala"});
}

TEST_F(UnitMapButtonsTest, AUsersMoveOfABarMovesTheViewAndReportsIt) {
  struct Caso {
    const char* nombre;
    bool conLista;
  };
  for (const Caso& c : {Caso{"with a list", true}, Caso{"without a list", false}}) {
    SCOPED_TRACE(c.nombre);
    // Both cases start again from 10, 20, so one small step of each bar gives 11 and 21. SinLista
    // comes after the placing, while the view can still be put at 10.
    Colocar(10, 20);
    if (!c.conLista) SinLista();
    eventos.clear();
    // The right arrow of the horizontal bar, then Down with the vertical bar focused.
    const gdi::RECT barra = Rect("ScrollHor");
    hl::Click(gdi::POINT{barra.right - 5, (barra.top + barra.bottom) / 2});
    // The first scroll is handled before the focus moves on, so its report still carries the old
    // vertical position, 20.
    hl::Flush();
    user::SetFocus(ScrollVer().hWnd());
    hl::KeyDown(user::VK_DOWN);
    hl::Flush();
    EXPECT_EQ(ScrollHor().Value(), 11);
    EXPECT_EQ(ScrollVer().Value(), 21);
    if (c.conLista) {
      EXPECT_EQ(marvessa::Modulo().nOrigenX, 11);
      EXPECT_EQ(marvessa::Modulo().nOrigenY, 21);
      // KeyDown comes before the scroll that the key causes, and KeyPress is absent because the
      // key is still down. Each ScrollRealizado carries both positions, not just the one that
      // moved.
      ASSERT_EQ(NombresEventos(), (std::vector<std::string>{"ScrollRealizado", "KeyDown", "ScrollRealizado"}));
      EXPECT_EQ(ole::CSng(eventos[0].args[0]), 11);
      EXPECT_EQ(ole::CSng(eventos[0].args[1]), 20);
      EXPECT_EQ(ole::CSng(eventos[2].args[0]), 11);
      EXPECT_EQ(ole::CSng(eventos[2].args[1]), 21);
    } else {
      // Without a list the bars' own values still change, but the view stays at the 10 set by
      // Colocar and the host hears only of the key.
      EXPECT_EQ(marvessa::Modulo().nOrigenX, 10);
      EXPECT_EQ(NombresEventos(), std::vector<std::string>{"KeyDown"});
    }
    // The key must not stay down into the next case; what its release raises is dropped by that
    // case's clear.
    hl::KeyUp(user::VK_DOWN);
    hl::Flush();
    // Undoes SinLista, since both cases share one map.
    marvessa::ImgCementerioTest::PonerMapeado(*mapa, ole::VbTrue);
  }
}

TEST_F(UnitMapButtonsTest, DraggingTheThumbReportsEveryScrollAndTheFinalChange) {
  const forms::scroll::Layout l = forms::scroll::LayOut(
      forms::scroll::Range{ScrollHor().Min(), ScrollHor().Max(), ScrollHor().Value(), ScrollHor().SmallChange(),
                           ScrollHor().LargeChange()},
      static_cast<std::int32_t>(ScrollHor().Width()), static_cast<std::int32_t>(ScrollHor().Height()));
  const gdi::RECT barra = Rect("ScrollHor");
  // thumbStart counts from the start of the bar, so the bar's left edge is added to get the screen
  // point in the middle of the thumb.
  const gdi::POINT agarre{barra.left + l.thumbStart + l.thumbLength / 2, (barra.top + barra.bottom) / 2};
  hl::Press(agarre);
  hl::MoveTo(gdi::POINT{agarre.x + 10, agarre.y});
  hl::MoveTo(gdi::POINT{agarre.x + 20, agarre.y});
  hl::Release(gdi::POINT{agarre.x + 20, agarre.y});
  hl::Flush();
  ASSERT_GT(ScrollHor().Value(), 0);
  EXPECT_EQ(marvessa::Modulo().nOrigenX, ScrollHor().Value());
  // Two moves and the release report once each. The release repeats the position of the second
  // move, so only the first two reports have to increase.
  ASSERT_EQ(NombresEventos(), (std::vector<std::string>(3, "ScrollRealizado")));
  EXPECT_LT(ole::CSng(eventos[0].args[0]), ole::CSng(eventos[1].args[0]));
  EXPECT_EQ(ole::CSng(eventos[1].args[0]), ScrollHor().Value());
  EXPECT_EQ(ole::CSng(eventos[2].args[0]), ScrollHor().Value());
}

TEST_F(UnitMapButtonsTest, KeysOfTheChildrenReachTheHost) {
  struct Caso {
    const char* hijo;  // nullptr: the control itself
    std::int16_t index;
    std::vector<std::string> eventos;
  };
  const std::vector<std::string> ambos{"KeyDown", "KeyPress"};
  const Caso casos[] = {
      {"ImgPatio", -1, ambos},      {"EsquinaSI", -1, ambos}, {"EsquinaSD", -1, ambos},
      {"EsquinaII", -1, ambos},     {"EsquinaID", -1, ambos}, {"ScrollHor", -1, ambos},
      {"ScrollVer", -1, ambos},     {nullptr, -1, {"KeyDown"}}, {"OptZoom", 0, {}},
      {"OptZoom", 1, {}},           {"OptZoomMas", -1, {}},   {"OptZoomMenos", -1, {}},
      {"CmmLeyenda", -1, {}},       {"CmmImprimir", -1, {}},  {"CmmMonitor", -1, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.hijo ? c.hijo : "the control");
    // The focus moves first, so that anything raised by the change is cleared before the key is
    // pressed.
    user::SetFocus(c.hijo ? Hijo(c.hijo, c.index).hWnd() : mapa->hWnd());
    eventos.clear();
    // Shift is held only at the release, so the two events must show different states, 0 and 1. An
    // unshifted A typed as a character would be 97, not 65.
    hl::KeyDown('A');
    hl::KeyUp('A', user::kShiftKey);
    hl::Flush();
    ASSERT_EQ(NombresEventos(), c.eventos);
    for (const Evento& e : eventos) EXPECT_EQ(ole::CInt(e.args[0]), 65);  // the key code, not a character
    if (eventos.size() == 2) {
      EXPECT_EQ(ole::CInt(eventos[0].args[1]), 0);
      EXPECT_EQ(ole::CInt(eventos[1].args[1]), 1);  // the shift state of the release
    }
  }
}

}  // namespace
}  // namespace unitmap_test
