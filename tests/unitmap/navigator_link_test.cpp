// The unit map's side of the navigator link: the frame it sends after a
// move or zoom, the requests that come back, the refresh, and what happens
// without a navigator object.
#include "platform/ole/convert.h"
#include "platform/ole/error.h"
#include "tests/unitmap/units_fixture.h"

namespace unitmap_test {
namespace {

// A navigator that records the frame values put on it, with their types,
// and the methods called.
struct MarcoFalso : ole::Object {
  struct Put {
    std::string nombre;
    ole::Variant valor;
  };
  std::vector<Put> puts;
  std::vector<std::string> metodos;
  const ole::Interface& dispatchInterface() const override {
    static const ole::Interface face = [] {
      ole::InterfaceBuilder<MarcoFalso> b("_MarcoFalso", ole::Guid{});
      ole::DispId id = 1;
      for (const char* nombre : {"nLeftMarco", "nTopMarco", "nAnchoMarco", "nAltoMarco"}) {
        const std::string n = nombre;
        b.put(n, id++, [n](MarcoFalso& f, const ole::Variant& v) { f.puts.push_back({n, v}); });
      }
      for (const char* nombre : {"ColocarMarcoFOX", "Refresh", "Cls"}) {
        const std::string n = nombre;
        b.method(n, id++, [n](MarcoFalso& f) { f.metodos.push_back(n); });
      }
      return b.build();
    }();
    return face;
  }
};

class NavigatorLinkTest : public UnidadesTest {
 protected:
  // A 400 x 300 map with bars 17 thick on a plan of ancho x alto at scale
  // 1, linked to a recording navigator whose bitmap is zAncho x zAlto.
  void Enlazar(std::int16_t ancho, std::int16_t alto, std::int32_t zAncho, std::int32_t zAlto) {
    NuevoMapa(true, 400, 300);
    TiposDeUnidad();
    ScrollVer().SetWidth(17);
    ScrollHor().SetHeight(17);
    Trozos({ancho}, {alto}, 0x00FF00);
    navegador = std::make_shared<MarcoFalso>();
    ole::Variant objeto{ole::ObjectPtr(navegador)};
    Llamar("AsignaObjetoZoom", {ole::ByRef(objeto)});
    Bmp(carpeta.Ruta("zoom.bmp"), zAncho, zAlto, 0x0000FF);
    ole::Variant hdc(std::int32_t{0});
    ole::Variant fichero(carpeta.RutaOle("zoom.bmp"));
    Llamar("AsignaZoom", {ole::ByRef(hdc), ole::ByRef(fichero)});
    Llamar("AjustarEscala", {1.0});
    navegador->puts.clear();
    navegador->metodos.clear();
    eventos.clear();
  }
  // The four values of the last frame sent, and the types they came in.
  std::array<float, 4> Marco() const {
    std::array<float, 4> r{};
    const std::size_t n = navegador->puts.size();
    for (std::size_t k = 0; k < 4; ++k) r[k] = ole::CSng(navegador->puts[n - 4 + k].valor);
    return r;
  }
  std::array<ole::VarType, 4> Tipos() const {
    std::array<ole::VarType, 4> r{};
    const std::size_t n = navegador->puts.size();
    for (std::size_t k = 0; k < 4; ++k) r[k] = navegador->puts[n - 4 + k].valor.type();
    return r;
  }
  float OrigenX() const { return marvessa::Modulo().nOrigenX; }
  float OrigenY() const { return marvessa::Modulo().nOrigenY; }

  std::shared_ptr<MarcoFalso> navegador;
};

TEST_F(NavigatorLinkTest, FrameOfTheWorkedExamples) {
  struct Caso {
    const char* nombre;
    std::int16_t ancho, alto;
    std::int32_t zAncho, zAlto;
    float x0, y0;
    std::array<float, 4> marco;  // L, T, W, H
  };
  const Caso casos[] = {
      {"both bars show", 2000, 1000, 200, 100, 500, 200, {50, 20, 38, 28}},
      {"only the horizontal bar", 2000, 250, 200, 25, 500, 0, {50, 0, 40, 28}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Enlazar(c.ancho, c.alto, c.zAncho, c.zAlto);
    // The view of the examples, 400 x 300 plan pixels, whatever the fit
    // rule made of a plan lower than the view.
    mapa->nAnchoVisible = 400;
    mapa->nAltoVisible = 300;
    Llamar("ColocarImagen", {c.x0, c.y0});
    ASSERT_EQ(navegador->puts.size(), 4u);
    EXPECT_EQ(navegador->puts[0].nombre, "nLeftMarco");
    EXPECT_EQ(navegador->puts[3].nombre, "nAltoMarco");
    EXPECT_EQ(Marco(), c.marco);
    // Placing sends the corner as singles and the size as integers.
    EXPECT_EQ(Tipos(), (std::array<ole::VarType, 4>{ole::VarType::vbSingle, ole::VarType::vbSingle,
                                                    ole::VarType::vbInteger, ole::VarType::vbInteger}));
    EXPECT_EQ(navegador->metodos.front(), "ColocarMarcoFOX");
  }
}

TEST_F(NavigatorLinkTest, ZoomSendsSinglesAndKeepsTheOuterSize) {
  Enlazar(2000, 1000, 200, 100);
  Llamar("AjustarEscala", {1.0, -1.0f, -1.0f, ole::VbTrue});
  EXPECT_EQ(Tipos(), (std::array<ole::VarType, 4>{ole::VarType::vbSingle, ole::VarType::vbSingle,
                                                  ole::VarType::vbSingle, ole::VarType::vbSingle}));
  EXPECT_EQ(Marco()[2], 38);
  EXPECT_EQ(mapa->nAnchoMarco, 39);
  EXPECT_EQ(mapa->nAltoMarco, 29);
}

TEST_F(NavigatorLinkTest, ClickZoomMovesTheViewInPlanPixels) {
  struct Caso {
    const char* nombre;
    std::int16_t Button;
    float x, y;
    float origenX, origenY;  // -1: unchanged
    bool scroll;
  };
  const Caso casos[] = {
      {"inside the ranges", 1, 50, 20, 500, 200, true},
      {"left of the plan clamped to 0", 1, -5, 10, 0, 100, true},
      {"beyond the ranges clamped to their maximum", 1, 1000, 1000, 1617, 717, true},
      {"the right button does nothing", 2, 50, 20, -1, -1, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Enlazar(2000, 1000, 200, 100);
    const float x0 = OrigenX(), y0 = OrigenY();
    Llamar("ClickZoom", {c.Button, std::int16_t{0}, c.x, c.y});
    EXPECT_EQ(OrigenX(), c.origenX == -1 ? x0 : c.origenX);
    EXPECT_EQ(OrigenY(), c.origenY == -1 ? y0 : c.origenY);
    EXPECT_EQ(NombresEventos(), c.scroll ? std::vector<std::string>{"ScrollRealizado"} : std::vector<std::string>{});
    EXPECT_EQ(navegador->puts.empty(), !c.scroll);
  }
}

TEST_F(NavigatorLinkTest, AjustarEscalaZoomFitsTheLongerSide) {
  struct Caso {
    const char* nombre;
    std::int16_t ancho, alto;
    double escala;
  };
  const Caso casos[] = {
      {"wider: by the width", 60, 30, 800.0 / (10 * 60)},
      {"square: by the width", 40, 40, 800.0 / (10 * 40)},
      {"taller: by the height", 30, 60, 600.0 / (10 * 60)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Enlazar(2000, 1000, 200, 100);
    Llamar("AjustarEscalaZoom", {std::int16_t{40}, std::int16_t{30}, c.ancho, c.alto, std::int32_t{800},
                                 std::int32_t{600}});
    EXPECT_DOUBLE_EQ(ole::CDbl(Leer("Escala")), c.escala);
    EXPECT_EQ(NombresEventos(), (std::vector<std::string>{"CambiaEscala", "ScrollRealizado"}));
    // The top-left goes to plan (400, 300), within the new ranges.
    EXPECT_EQ(OrigenX(), std::min(400.0f, static_cast<float>(ScrollHor().Max())));
    EXPECT_EQ(OrigenY(), std::min(300.0f, static_cast<float>(ScrollVer().Max())));
  }
}

TEST_F(NavigatorLinkTest, RefrescarZoomOnlyOnceLinked) {
  EXPECT_EQ(ErrorDe("RefrescarZoom"), 0);  // no navigator bitmap: nothing
  ole::Variant hdc(std::int32_t{0});
  ole::Variant fichero(carpeta.RutaOle("no-hay.bmp"));
  Llamar("AsignaZoom", {ole::ByRef(hdc), ole::ByRef(fichero)});
  EXPECT_NE(marvessa::Modulo().hDCZoomImg.get(), 0u);
  EXPECT_EQ(marvessa::Modulo().nAnchoZoom, 0);
  EXPECT_EQ(ErrorDe("RefrescarZoom"), ole::err::ObjectNotSet);
  ole::Variant texto(u"doce");
  EXPECT_EQ(ErrorDe("AsignaZoom", {ole::ByRef(texto), ole::ByRef(fichero)}), ole::err::TypeMismatch);

  Enlazar(2000, 1000, 200, 100);
  Llamar("RefrescarZoom");
  EXPECT_EQ(navegador->metodos, std::vector<std::string>{"Refresh"});
}

TEST_F(NavigatorLinkTest, ANewNavigatorPictureReleasesTheEarlierOne) {
  Enlazar(2000, 1000, 200, 100);
  const gdi::HDC primero = marvessa::Modulo().hDCZoomImg.get();
  const gdi::HGDIOBJ primerBitmap = gdi::GetCurrentObject(primero, gdi::OBJ_BITMAP);
  ASSERT_EQ(gdi::GetPixel(primero, 0, 0), Ref(0x0000FF));
  Bmp(carpeta.Ruta("zoom2.bmp"), 300, 150, 0x00FF00);
  ole::Variant hdc(std::int32_t{0});
  ole::Variant fichero(carpeta.RutaOle("zoom2.bmp"));
  Llamar("AsignaZoom", {ole::ByRef(hdc), ole::ByRef(fichero)});
  EXPECT_EQ(gdi::GetPixel(primero, 0, 0), gdi::CLR_INVALID);  // the earlier DC is gone
  EXPECT_EQ(gdi::GetObjectType(primerBitmap), 0u);             // and its bitmap
  EXPECT_EQ(gdi::GetPixel(marvessa::Modulo().hDCZoomImg.get(), 0, 0), Ref(0x00FF00));
  EXPECT_EQ(marvessa::Modulo().nAnchoZoom, 300);
}

TEST_F(NavigatorLinkTest, WithoutANavigatorObjectPlacingFailsAfterTheBars) {
  Enlazar(2000, 1000, 200, 100);
  marvessa::ImgCementerioTest::PonerZoom(*mapa, nullptr);
  EXPECT_EQ(ErrorDe("ColocarImagen", {500.0f, 200.0f}), ole::err::ObjectNotSet);
  EXPECT_EQ(ScrollHor().Value(), 500);
  EXPECT_TRUE(marvessa::ImgCementerioTest::bColocando(*mapa));
  // A zoom skips each failing step and goes on.
  EXPECT_EQ(ErrorDe("AjustarEscala", {1.0}), 0);
  ole::Variant numero(std::int16_t{1});
  EXPECT_EQ(ErrorDe("AsignaObjetoZoom", {ole::ByRef(numero)}), ole::err::ObjectRequired);
}

}  // namespace
}  // namespace unitmap_test
