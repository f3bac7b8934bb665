// The unit tooltip: the balloon made for a unit with its settings and
// hooked procedure, the text the host supplies through Consulta shown when
// the pointer rests on the plan, the debug lines, the failures of a request
// and the release.
#include "platform/user/tooltip.h"

#include "auxwin/proc_tooltip_text.h"
#include "auxwin/tooltip_cla.h"
#include "platform/backend/headless.h"
#include "platform/user/window.h"
#include "platform/user/window_proc.h"
#include "tests/unitmap/units_fixture.h"

namespace unitmap_test {
namespace {

using T = marvessa::ImgCementerioTest;

// The test plays the host: its handler answers the Consulta event by writing the title and the
// text into the event's arguments, while the fixture's record of events shows how often and for
// which unit it was asked.
class UnitTooltipTest : public UnidadesTest {
 protected:
  void SetUp() override {
    UnidadesTest::SetUp();
    // The plan fills the view exactly: plan points are the surface's.
    Trozos({371}, {224});
    // At scale 1 a point of the plan and a point of the view have the same coordinates, which
    // Reposar relies on.
    Llamar("AjustarEscala", {1.0});
    Mapear(ListaSimple(3));
    Llamar("Mapea");
    alRecibir = [this](const ole::EventDecl& e, std::span<ole::Variant> args) {
      if (e.name != "Consulta") return;
      args[1] = ole::Variant(titulo);
      args[2] = ole::Variant(descripcion);
    };
  }
  // Needs an existing balloon, since the pointer is followed without a check. Tests that compare
  // handles after a release must fetch them before it.
  user::HWND Globo() const { return static_cast<user::HWND>(T::oToolTip(*mapa)->hwnd()); }
  user::TooltipView Vista() const {
    user::TooltipView v;
    // An ASSERT cannot be used in a function that returns a value, so a failed inspection is
    // reported and the test goes on with the view as it stands.
    EXPECT_TRUE(user::InspectTooltip(Globo(), &v));
    return v;
  }
  // The pointer rests on the plan long enough for the balloon.
  void Reposar(std::int32_t x, std::int32_t y) const {
    // Takes a point of the plan surface and turns it into screen coordinates for MoveTo. The
    // second move leaves the pointer at x + 1, and the wait of 600 outlasts the balloon's initial
    // delay of 500.
    user::POINT p{x, y};
    user::ClientToScreen(T::ImgPatio(*mapa).hWnd(), &p);
    backend::headless::MoveTo(p);
    backend::headless::Flush();
    backend::headless::MoveTo({p.x + 1, p.y});
    backend::headless::Wait(600);
  }
  // Keeps the first argument of each request, the unit's code, in the order the requests came.
  std::vector<ole::Variant> Consultas() const {
    std::vector<ole::Variant> codes;
    for (const Evento& e : eventos) {
      if (e.nombre == "Consulta") codes.push_back(e.args[0]);
    }
    return codes;
  }

  // Read by the handler at the moment of each request, so a test can change them between two
  // requests.
  ole::String titulo = u"Parcela";
  ole::String descripcion = u"Libre";
};

TEST_F(UnitTooltipTest, ANewBalloonTakesTheSettingsInOrderAndIsHooked) {
  T::CrearToolTip(*mapa, 1);
  const user::HWND primero = Globo();
  const user::TooltipView v = Vista();
  EXPECT_EQ(v.backColor, 0xE1FFFFu);
  EXPECT_EQ(v.textColor, 0u);
  EXPECT_EQ(v.maxWidth, 400);
  EXPECT_EQ(v.autoPopDelay, 32767);
  EXPECT_EQ(v.initialDelay, 500);
  // One tool is there before any request; a request that has something to show adds another.
  EXPECT_EQ(v.tools, 1u);
  EXPECT_EQ(v.title, "");
  EXPECT_EQ(T::nUnidadBajoRaton(*mapa), 1);
  EXPECT_EQ(user::GetWindowLongA(primero, user::GWL_WNDPROC), user::ProcToken(&marvessa::ToolTipWndProc));
  // The replaced procedure has to be kept, because a hooked window needs it for the messages the
  // hook passes on and for undoing the hook.
  EXPECT_NE(marvessa::DatosProcToolTip().lpProcAnterior, 0);

  T::CrearToolTip(*mapa, 2);
  EXPECT_FALSE(user::IsWindow(primero)) << "the previous unit's balloon goes";
  EXPECT_TRUE(user::IsWindow(Globo()));
  EXPECT_EQ(T::nUnidadBajoRaton(*mapa), 2);
}

TEST_F(UnitTooltipTest, HoveringUnitsShowsABalloonPerUnitWithTheHostsTitleAndText) {
  // Units 10 x 10 at (5, 5), (35, 5), (65, 5).
  Reposar(9, 9);
  ASSERT_TRUE(T::oToolTip(*mapa));
  const user::HWND primero = Globo();
  user::TooltipView v = Vista();
  EXPECT_TRUE(v.visible);
  EXPECT_EQ(v.title, "Parcela");
  EXPECT_EQ(v.icon, 1);
  EXPECT_EQ(v.text, "Libre");
  EXPECT_EQ(Consultas(), std::vector<ole::Variant>{ole::Variant(u"U001")});

  // Changed before the pointer moves on, so the new text proves that the host was asked again for
  // the second unit.
  descripcion = u"Ocupada";
  Reposar(39, 9);
  EXPECT_FALSE(user::IsWindow(primero)) << "entering another unit replaces the balloon";
  v = Vista();
  EXPECT_TRUE(v.visible);
  EXPECT_EQ(v.text, "Ocupada");
  EXPECT_EQ(Consultas(), (std::vector<ole::Variant>{ole::Variant(u"U001"), ole::Variant(u"U002")}));

  const user::HWND segundo = Globo();
  // This point lies below the units, which end at y 15, and it must raise no further request.
  Reposar(25, 60);
  EXPECT_FALSE(user::IsWindow(segundo)) << "leaving the units releases it";
  EXPECT_EQ(T::nUnidadBajoRaton(*mapa), -1);
  EXPECT_EQ(Consultas().size(), 2u);
}

TEST_F(UnitTooltipTest, BlankTextsGiveNoTipAndOnlyATextGivesOneWithoutTitle) {
  struct Case {
    const char16_t *titulo, *descripcion;
    std::size_t tools;
    // Strings of blanks count as empty. The last case shows that a title is enough for a tip even
    // without a text.
    const char* title;
  } cases[] = {{u"", u"", 1, ""}, {u"  ", u" ", 1, ""}, {u"", u"Solo texto", 2, ""}, {u"T", u"", 2, "T"}};
  for (const Case& c : cases) {
    titulo = c.titulo;
    descripcion = c.descripcion;
    // Each case gets a new balloon, so tools and title start afresh. With one balloon for all, the
    // last case would count three tools, as two requests do in the debug test.
    T::CrearToolTip(*mapa, 0);
    Llamar("PresentarToolTipText");
    const user::TooltipView v = Vista();
    EXPECT_EQ(v.tools, c.tools) << ole::ToUtf8(c.titulo) << "|" << ole::ToUtf8(c.descripcion);
    EXPECT_EQ(v.title, c.title);
  }
}

TEST_F(UnitTooltipTest, DebugLinesAreAppendedOnEveryRequest) {
  alRecibir = nullptr;  // a host that sets nothing
  Escribir("bDebugActivo", ole::VbTrue);
  T::CrearToolTip(*mapa, 0);
  Llamar("PresentarToolTipText");
  const ole::String bloque = u"\nUnidad:U001\nTextoUnidad:" + Unidad(0).TextoUnidad +
                             u"\nnTop:5\nnLeft:5\nnAncho:10\nnAlto:10\nEstado:1\nnImagen:1\nnImagenRotada:" +
                             ole::CStr(Unidad(0).nImagenRotada) + u"\nnAngulo:0\nbMostrarNumero:True";
  EXPECT_EQ(T::sTextoToolTip(*mapa), bloque);
  // The text is carried from one request to the next and this host does not overwrite it, so the
  // second block lands behind the first.
  Llamar("PresentarToolTipText");
  EXPECT_EQ(T::sTextoToolTip(*mapa), bloque + bloque);
  ASSERT_EQ(eventos.back().nombre, "Consulta");
  EXPECT_EQ(eventos.back().args[2], ole::Variant(bloque)) << "the host sees the text the last request left";
  EXPECT_EQ(Vista().tools, 3u);
}

TEST_F(UnitTooltipTest, AMoveWithinTheUnitWhileTheTipShowsAsksAgainAtTheNextBalloonTimer) {
  alRecibir = nullptr;
  Escribir("bDebugActivo", ole::VbTrue);
  Reposar(9, 9);
  ASSERT_EQ(Consultas().size(), 1u);
  const ole::String bloque = T::sTextoToolTip(*mapa);
  ASSERT_FALSE(bloque.empty());

  // Reposar(9, 9) left the pointer at x 10, so 11 is a real move, still inside the unit that spans
  // 5 to 15.
  user::POINT p{11, 9};
  user::ClientToScreen(T::ImgPatio(*mapa).hWnd(), &p);
  backend::headless::MoveTo(p);
  // The tip is already showing, so the new text arrives within 100, well before the initial delay
  // of 500 would have passed.
  backend::headless::Wait(100);
  ASSERT_EQ(Consultas().size(), 2u);
  EXPECT_EQ(eventos.back().args[2], ole::Variant(bloque)) << "the first request's text comes back";
  EXPECT_EQ(T::sTextoToolTip(*mapa), bloque + bloque);
  EXPECT_TRUE(Vista().visible);
  EXPECT_EQ(Vista().text, ole::ToUtf8(bloque + bloque));
  backend::headless::Wait(1000);
  EXPECT_EQ(Consultas().size(), 2u) << "resting asks no more";
}

TEST_F(UnitTooltipTest, ARequestFailsWithoutAUnitOrWithoutABalloon) {
  EXPECT_EQ(ErrorDe("PresentarToolTipText"), ole::err::SubscriptOutOfRange) << "no unit under the pointer";
  // The request fails before the host is asked anything.
  EXPECT_TRUE(Consultas().empty());
  // Sets the unit directly, without the balloon that CrearToolTip would make for it.
  T::PonerUnidadBajoRaton(*mapa, 0);
  EXPECT_EQ(ErrorDe("PresentarToolTipText"), ole::err::ObjectNotSet) << "a text but no balloon";
  titulo = descripcion = u"";
  EXPECT_EQ(ErrorDe("PresentarToolTipText"), 0) << "nothing to show needs no balloon";
}

TEST_F(UnitTooltipTest, ReleasingRestoresTheProcedureAndDestroysTheBalloonHarmlesslyAgain) {
  EXPECT_EQ(ErrorDe("DescargarImagenes"), 0) << "no balloon yet";
  T::CrearToolTip(*mapa, 1);
  const user::HWND globo = Globo();
  T::LiberarToolTip(*mapa);
  EXPECT_FALSE(user::IsWindow(globo));
  // A second release finds no balloon and must do nothing.
  T::LiberarToolTip(*mapa);
  EXPECT_EQ(ErrorDe("DescargarImagenes"), 0);
  EXPECT_EQ(T::nUnidadBajoRaton(*mapa), 1) << "kept: the same unit makes no new balloon";

  // DescargarImagenes releases a balloon too, and here it has one to destroy, unlike in the two
  // calls above.
  T::CrearToolTip(*mapa, 2);
  const user::HWND otro = Globo();
  EXPECT_EQ(ErrorDe("DescargarImagenes"), 0);
  EXPECT_FALSE(user::IsWindow(otro));

  T::CrearToolTip(*mapa, 0);
  const user::HWND ultimo = Globo();
  Quitar(*mapa);
  EXPECT_FALSE(user::IsWindow(ultimo)) << "the control's end releases its balloon";
}

}  // namespace
}  // namespace unitmap_test
