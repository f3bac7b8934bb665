// The monitor presentation: where the whole plan goes on the monitor and
// which rows and columns fill the free bands, the internal form shown
// modally with the cursor hidden until a key or click, its title, the
// external form the host owns, and failures that leave nothing hidden.
#include "auxwin/frm_monitor.h"
#include "platform/backend/headless.h"
#include "platform/gdi/gdi.h"
#include "platform/ole/class_registry.h"
#include "platform/ole/std_font.h"
#include "platform/user/event_loop.h"
#include "platform/user/input.h"
#include "tests/unitmap/units_fixture.h"
#include "unitmap/monitor_geometry.h"

namespace unitmap_test {
namespace {

using T = marvessa::ImgCementerioTest;

TEST(MonitorGeometry, ThePlanIsFittedCentredAndBanded) {
  // The smaller of the two ratios sets the scale, and it is never above 1. For 2000 x 1000 the
  // width gives 1024 / 2000 = 0.512, so the height becomes 512 and the 256 free rows split into
  // 128 and 128. An odd number of free rows is halved to the nearest even number: 5 / 2 = 2.5
  // gives 2, and 7 / 2 = 3.5 gives 4.
  struct Case {
    double W, H;
    std::int32_t A, B, x, y, w, h;
  } cases[] = {
      {800, 600, 800, 600, 112, 84, 800, 600},     // fits: its own size, centred
      {2000, 1000, 1024, 768, 0, 128, 1024, 512},  // the width limits
      {1000, 2000, 1024, 768, 320, 0, 384, 768},   // the height limits
      {1200, 300, 1024, 768, 0, 256, 1024, 256},  {500, 1000, 1024, 768, 320, 0, 384, 768},
      {2048, 1526, 1024, 768, 0, 2, 1024, 763},  // 5 free rows: 2 above, 3 below
      {2048, 1522, 1024, 768, 0, 4, 1024, 761},  // 7 free rows: 4 above, 3 below
  };
  for (const Case& c : cases) {
    const marvessa::GeometriaMonitor g = marvessa::CalcularMonitor(c.W, c.H, 1024, 768);
    EXPECT_EQ((std::array{g.A, g.B, g.x, g.y, g.w, g.h}), (std::array{c.A, c.B, c.x, c.y, c.w, c.h}))
        << c.W << " x " << c.H;
  }
}

class MonitorTest : public UnidadesTest {
 protected:
  void SetUp() override {
    UnidadesTest::SetUp();
    // titulo and enMonitor are looked up at each event, so a test can set, replace or clear them
    // between drawings. While titulo is empty, the arguments of DatosMonitor go back as they came.
    alRecibir = [this](const ole::EventDecl& e, std::span<ole::Variant> args) {
      if (e.name == "DatosMonitor" && titulo) titulo(args);
      if (e.name == "Monitor" && enMonitor) enMonitor();
    };
  }
  void Interno() { Escribir("bMonitorExterno", ole::VbFalse); }
  static forms::Form& Compartido() { return *marvessa::oFrmMonitor().get(); }
  static gdi::COLORREF PixelForm(std::int32_t x, std::int32_t y) { return gdi::GetPixel(Compartido().hDC(), x, y); }
  // The monitor button, as the platform delivers its click.
  void PulsarMonitor() { T::CmmMonitor(*mapa).OnClick(); }
  // Steps the user takes while the modal form shows, one per idle turn.
  void AlMostrar(std::vector<std::function<void()>> pasos) {
    // The counter is shared, so copies of the idle source advance together. It moves on before the
    // step runs, so a step that leads to another idle turn gets the next step and does not repeat
    // itself. Returning false tells the loop that there is no more to do.
    auto n = std::make_shared<std::size_t>(0);
    user::SetIdleSource([pasos = std::move(pasos), n] {
      if (*n >= pasos.size()) return false;
      pasos[(*n)++]();
      return true;
    });
  }

  std::function<void(std::span<ole::Variant>)> titulo;
  std::function<void()> enMonitor;
};

TEST_F(MonitorTest, BandsRepeatTheEdgeRowsAndTheThirdColumnFromTheRight) {
  Interno();
  // Rows: 0 red, last blue, others green.
  Plano(Imagen(200, 100, [](int, int y) { return y == 0 ? 0xFF0000u : y == 99 ? 0x0000FFu : 0x00FF00u; }));
  // A 200 x 100 plan on a 100 x 80 form is halved to 100 x 50, which leaves 30 free rows, 15 on
  // each side.
  Escribir("nAnchoFormulario", 100.0f);
  Escribir("nAltoFormulario", 80.0f);
  EXPECT_EQ(gdi::GetStretchBltMode(Compartido().hDC()), gdi::HALFTONE) << "the form averages the scaled plan";
  // Exact samples, to see which rows and columns each band repeats.
  gdi::SetStretchBltMode(Compartido().hDC(), gdi::COLORONCOLOR);
  // Draws on the form directly, without the modal loop that a click on the button would enter.
  T::PintarMonitor(*mapa);
  // 100 x 50 at (0, 15): bands of 15 rows above and below.
  EXPECT_EQ(PixelForm(50, 0), Ref(0xFF0000));
  EXPECT_EQ(PixelForm(50, 14), Ref(0xFF0000));
  // Form row 40 is 25 rows into the picture, which is plan row 50, one of the green ones.
  EXPECT_EQ(PixelForm(50, 40), Ref(0x00FF00));
  EXPECT_EQ(PixelForm(50, 66), Ref(0x0000FF));
  EXPECT_EQ(PixelForm(50, 79), Ref(0x0000FF));

  // Columns: 0 red, W - 3 blue, the last two black, others green.
  Plano(Imagen(100, 200, [](int x, int) {
    return x == 0 ? 0xFF0000u : x == 97 ? 0x0000FFu : x >= 98 ? 0x000000u : 0x00FF00u;
  }));
  // Now the height limits: 100 x 200 is halved to 50 x 100 and the free columns are 0 to 14 and 65
  // to 79.
  Escribir("nAnchoFormulario", 80.0f);
  Escribir("nAltoFormulario", 100.0f);
  T::PintarMonitor(*mapa);
  // 50 x 100 at (15, 0).
  EXPECT_EQ(PixelForm(0, 50), Ref(0xFF0000));
  EXPECT_EQ(PixelForm(14, 50), Ref(0xFF0000));
  EXPECT_EQ(PixelForm(40, 50), Ref(0x00FF00));
  EXPECT_EQ(PixelForm(66, 50), Ref(0x0000FF));
  EXPECT_EQ(PixelForm(79, 50), Ref(0x0000FF));
  // Column 64 is the last of the picture. Halving the full width would take it from plan column 98
  // or 99, both black.
  EXPECT_NE(PixelForm(64, 50), Ref(0x000000)) << "the last two columns are left out";
}

// A plan given as tiles shows whole: every tile at its place, the bands
// taken from the edge rows across all the tiles they run through.
TEST_F(MonitorTest, ATiledPlanShowsWholeWithEveryTileAtItsPlace) {
  Interno();
  gdi::SetStretchBltMode(Compartido().hDC(), gdi::COLORONCOLOR);
  // Smaller than the monitor: at its own size, centred, pixel for pixel.
  Trozos({30, 20}, {10, 15});
  const auto posicion = [](int x, int y) {
    return (static_cast<std::uint32_t>(x) << 16) | (static_cast<std::uint32_t>(y) << 8) | 0x40u;
  };
  PintarTrozos(posicion);
  Escribir("nAnchoFormulario", 100.0f);
  Escribir("nAltoFormulario", 80.0f);
  T::PintarMonitor(*mapa);
  // 50 x 25 at (25, 28).
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 50; ++x) ASSERT_EQ(PixelForm(25 + x, 28 + y), Ref(posicion(x, y))) << x << "," << y;

  // Larger: fitted, with bands above and below from rows 0 and 99.
  const std::uint32_t colores[2][2] = {{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFF00}};
  Trozos({100, 100}, {50, 50});
  PintarTrozos([&](int x, int y) { return colores[y / 50][x / 100]; });
  T::PintarMonitor(*mapa);
  // 100 x 50 at (0, 15).
  struct Punto {
    int x, y, i, j;
  };
  for (const Punto& p : {Punto{10, 5, 0, 0}, {90, 5, 0, 1}, {10, 25, 0, 0}, {90, 25, 0, 1}, {10, 55, 1, 0},
                         {90, 55, 1, 1}, {10, 75, 1, 0}, {90, 75, 1, 1}})
    EXPECT_EQ(PixelForm(p.x, p.y), Ref(colores[p.i][p.j])) << p.x << "," << p.y;
}

TEST_F(MonitorTest, InternalMonitorShowsModallyWithTheCursorHiddenUntilAKeyOrClick) {
  Interno();
  Trozos({300}, {200}, 0x336699);
  struct Case {
    const char* how;
    std::vector<std::function<void()>> close;
  } cases[] = {
      {"a character key, on press", {[] { backend::headless::KeyDown('A'); }}},
      {"an arrow, on release",
       {[] { backend::headless::KeyDown(user::VK_LEFT); },
        [] { EXPECT_TRUE(marvessa::oFrmMonitor().Loaded()) << "still shown after the press"; },
        [] { backend::headless::KeyUp(user::VK_LEFT); }}},
      {"a click on the form", {[] {
         // The 300 x 200 plan is centred over columns 362 to 661 and rows 284 to 483, so this
         // click lands outside it.
         backend::headless::Click({900, 700});
       }}},
      {"a click on the title's box", {[] {
         // This point is inside the title's box, whose design place is (15, 10).
         backend::headless::Click({20, 15});
       }}},
      {"the host", {[this] { Llamar("ActivarMonitor", {ole::VbFalse}); }}},
  };
  for (Case& c : cases) {
    bool visto = false;
    // The first step checks the state while the form is showing, and the steps that close it
    // follow.
    std::vector<std::function<void()>> pasos{[&] {
      visto = true;
      EXPECT_TRUE(Compartido().Visible());
      EXPECT_FALSE(user::IsCursorShown());
      EXPECT_TRUE(T::bMonitorActivo(*mapa));
      EXPECT_EQ(PixelForm(512, 384), Ref(0x336699)) << "the plan was drawn before showing";
    }};
    pasos.insert(pasos.end(), c.close.begin(), c.close.end());
    // Reached only if the form is still taking idle turns after the closing steps.
    pasos.push_back([&] { ADD_FAILURE() << c.how << " did not close the form"; });
    AlMostrar(pasos);
    // Returns once the modal form has closed, so the steps have to be in place before it and the
    // checks below see what is left afterwards.
    PulsarMonitor();
    EXPECT_TRUE(visto) << c.how;
    EXPECT_FALSE(marvessa::oFrmMonitor().Loaded()) << c.how;
    EXPECT_TRUE(user::IsCursorShown()) << c.how;
    EXPECT_FALSE(T::bMonitorActivo(*mapa));
  }
}

TEST_F(MonitorTest, TheTitleIsAppliedOnceAndTheShadowOnlyEverShows) {
  Interno();
  Trozos({300}, {200}, 0x336699);
  // The cast to a reference throws if the shared form is of another class, which ends the test
  // here.
  auto& f = dynamic_cast<marvessa::FrmMonitor&>(Compartido());
  T::PintarMonitor(*mapa);
  EXPECT_FALSE(T::bHayEspectaculo(*mapa));
  EXPECT_EQ(f.PicImagenTitulo.Left(), 15.0f) << "no title: the box keeps its design place";
  EXPECT_EQ(f.PicImagenTitulo.Top(), 10.0f);
  EXPECT_EQ(gdi::GetPixel(f.PicImagenTitulo.hDC(), 0, 0), PixelForm(0, 10)) << "the form's piece under it";
  EXPECT_FALSE(f.LbEspectaculo.Visible());

  // The host answers by position: 0 is the text, 1 the top of the box, 4 the font name, 5 its
  // size, 6 bold and 8 the colour, a COLORREF in which 0x0000FF is red. The other arguments keep
  // the values they came with.
  titulo = [](std::span<ole::Variant> a) {
    a[0] = ole::Variant(u"Gran Función");
    a[1] = ole::Variant(std::int16_t{100});
    a[2] = ole::Variant(ole::VbTrue);
    a[4] = ole::Variant(u"Arial");
    a[5] = ole::Variant(20.0f);
    a[6] = ole::Variant(ole::VbTrue);
    a[8] = ole::Variant(std::int32_t{0x0000FF});
  };
  T::PintarMonitor(*mapa);
  EXPECT_TRUE(T::bHayEspectaculo(*mapa));
  EXPECT_EQ(f.LbEspectaculo.Caption(), u"Gran Función");
  EXPECT_EQ(f.LbSombra.Caption(), u"Gran Función");
  EXPECT_EQ(f.LbEspectaculo.FontName(), u"Arial");
  EXPECT_TRUE(f.LbEspectaculo.FontBold());
  EXPECT_EQ(f.LbSombra.Font(), f.LbEspectaculo.Font()) << "the shadow shares the title's font";
  EXPECT_EQ(f.LbEspectaculo.ForeColor(), 0x0000FF);
  EXPECT_EQ(f.LbSombra.ForeColor(), 0x808080);
  EXPECT_EQ(f.LbEspectaculo.Width(), 1024.0f);
  EXPECT_EQ(f.LbSombra.Top(), 3.0f);
  EXPECT_EQ(f.PicImagenTitulo.Top(), 100.0f);
  EXPECT_EQ(f.PicImagenTitulo.Left(), 0.0f);
  EXPECT_EQ(f.PicImagenTitulo.Height(), f.LbEspectaculo.Height() + 5);
  EXPECT_TRUE(f.LbEspectaculo.Visible());
  EXPECT_TRUE(f.LbSombra.Visible());

  // Leaves argument 2 untouched this time, yet the shadow set off by the first title remains
  // visible.
  titulo = [](std::span<ole::Variant> a) {
    a[0] = ole::Variant(u"Otra");
    a[4] = ole::Variant(u"Arial");
    a[5] = ole::Variant(12.0f);
  };
  T::PintarMonitor(*mapa);
  EXPECT_EQ(f.LbEspectaculo.Caption(), u"Otra");
  EXPECT_TRUE(f.LbSombra.Visible()) << "the shadow stays shown";
  // With no handler the title comes back empty, and the previous caption has to survive the
  // drawing.
  titulo = nullptr;
  T::PintarMonitor(*mapa);
  EXPECT_EQ(f.LbEspectaculo.Caption(), u"Otra") << "an empty title removes nothing";
}

TEST_F(MonitorTest, ExternalModeAnnouncesTheMonitorAroundTheDrawing) {
  // Interno is not called here, so the map is in the external mode it starts with.
  Trozos({300}, {200}, 0x336699);
  // Without a host form: announced, nothing drawn.
  PulsarMonitor();
  // DatosMonitor is missing from the list, here and in the second run below: the external mode
  // asks the host for no title.
  EXPECT_EQ(NombresEventos(), (std::vector<std::string>{"Monitor", "Monitor"}));
  EXPECT_EQ(eventos[0].args[0], ole::Variant(u"On"));
  EXPECT_EQ(eventos[1].args[0], ole::Variant(u"Presentar"));
  EXPECT_FALSE(marvessa::oFrmMonitor().Loaded());

  // The test plays the host and owns this form: it loads it before handing it over and unloads it
  // at the end.
  auto propio = std::make_shared<marvessa::FrmMonitor>();
  propio->Load();
  ole::PutPropertyRef(extensor, "FrmMonitorExt", propio);
  bool pintadoAlAnunciar = true;
  // Runs at both announcements and overwrites the flag each time, so the value that remains is the
  // one seen at Presentar, the second. The check on the event names proves that it ran.
  enMonitor = [&] { pintadoAlAnunciar = propio->Imagen != nullptr; };
  eventos.clear();
  PulsarMonitor();
  EXPECT_EQ(NombresEventos(), (std::vector<std::string>{"Monitor", "Monitor"}));
  EXPECT_TRUE(pintadoAlAnunciar) << "drawn before Presentar";
  EXPECT_EQ(propio->Imagen, ole::ObjectPtr(mapa));
  EXPECT_EQ(gdi::GetPixel(propio->hDC(), 512, 384), Ref(0x336699));
  EXPECT_FALSE(T::bMonitorActivo(*mapa));
  propio->Unload();
}

// The host's form holds the control in Imagen while the control holds the
// form: removing the control frees both.
TEST_F(MonitorTest, RemovingTheControlFreesItAndTheHostsMonitorForm) {
  Trozos({300}, {200}, 0x336699);
  std::weak_ptr<marvessa::ImgCementerio> controlSuelto;
  std::weak_ptr<marvessa::FrmMonitor> formSuelto;
  {
    auto propio = std::make_shared<marvessa::FrmMonitor>();
    propio->Load();
    const ole::ObjectPtr objeto = ole::CreateObject("Marvessa.ImgCementerio");
    auto control = std::dynamic_pointer_cast<marvessa::ImgCementerio>(objeto);
    const ole::ObjectPtr ext = forms::SiteControl(*form, objeto, "Suelto", 0, 0, 200, 100, true, nullptr);
    ole::PutPropertyRef(ext, "FrmMonitorExt", propio);
    ole::Invoke(ext, "Refresh", ole::Kind::Method);
    ASSERT_EQ(propio->Imagen, objeto);
    propio->Unload();
    Quitar(*control);
    // The remembered host-visible object outlives its control by design.
    marvessa::Modulo().oControl = nullptr;
    controlSuelto = control;
    formSuelto = propio;
  }
  EXPECT_TRUE(controlSuelto.expired());
  EXPECT_TRUE(formSuelto.expired());
}

TEST_F(MonitorTest, FailuresReachTheHostsCallsButNeverTheCursorOrLaterRepaints) {
  EXPECT_EQ(ErrorDe("ActivarMonitor", {ole::VbFalse}), 0) << "no monitor: nothing";
  EXPECT_FALSE(marvessa::oFrmMonitor().Loaded());

  // A host object that is no form fails the drawing in both modes.
  Trozos({300}, {200});
  ole::PutPropertyRef(extensor, "FrmMonitorExt", ole::StdFont::Create());
  Interno();
  AlMostrar({[] { ADD_FAILURE() << "the form showed"; }});
  PulsarMonitor();
  EXPECT_TRUE(user::IsCursorShown());
  EXPECT_FALSE(T::bMonitorActivo(*mapa));
  EXPECT_FALSE(marvessa::oFrmMonitor().Loaded() && marvessa::oFrmMonitor()->Visible());
  EXPECT_EQ(ErrorDe("Refresh"), 0) << "later repaints do not try the monitor";

  Escribir("bMonitorExterno", ole::VbTrue);
  EXPECT_EQ(ErrorDe("ActivarMonitor", {ole::VbTrue}), ole::err::TypeMismatch);
  EXPECT_EQ(ErrorDe("Refresh"), ole::err::TypeMismatch) << "the host's own call fails with the drawing";
  PulsarMonitor();  // contained
  ole::PutPropertyRef(extensor, "FrmMonitorExt", nullptr);
  EXPECT_EQ(ErrorDe("ActivarMonitor", {ole::VbTrue}), 0);
}

}  // namespace
}  // namespace unitmap_test
