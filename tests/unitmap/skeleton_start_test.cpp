// How a unit map starts and ends: its start values, the shared tables of
// the thread, the remembered control object.
#include <thread>
#include <utility>
#include <vector>

#include "platform/backend/headless.h"
#include "platform/ole/class_registry.h"

#include "platform/gdi/gdi.h"
#include "tests/unitmap/fixture.h"

namespace unitmap_test {
namespace {

using marvessa::Modulo;
using DatosTrozoRef = marvessa::DatosTrozo*;

TEST_F(UnitMapTest, StartsWithItsDocumentedValues) {
  struct Caso {
    const char* nombre;
    ole::Variant esperado;
  };
  const Caso casos[] = {
      {"Cementerio", ole::Variant(u"")},
      {"Corte", ole::Variant(u"")},
      {"MensajePantalla", ole::Variant(u"")},
      {"bMonitorExterno", ole::Variant(ole::VbTrue)},
      {"bActivoMoveZoom", ole::Variant(ole::VbTrue)},
      {"bMostrarDatos", ole::Variant(ole::VbTrue)},
      {"bBuscar", ole::Variant(ole::VbTrue)},
      {"bBloqueado", ole::Variant(ole::VbFalse)},
      {"bSeleccionMultiple", ole::Variant(ole::VbFalse)},
      {"bSeleccionBotonDrcho", ole::Variant(ole::VbFalse)},
      {"bDifuminarBloqueoVta", ole::Variant(ole::VbFalse)},
      {"bDebugActivo", ole::Variant(ole::VbFalse)},
      {"PrecisionEscala", ole::Variant(0.05)},
      {"Escala", ole::Variant(1.0)},
      {"bMapeado", ole::Variant(ole::VbFalse)},
      {"bCrearUnidad", ole::Variant(ole::VbTrue)},
      {"bAcumular", ole::Variant(ole::VbFalse)},
      {"nAnchoMarco", ole::Variant(0.0f)},
      {"nAltoMarco", ole::Variant(0.0f)},
      {"nLeftControl", ole::Variant(0.0f)},
      {"nTopControl", ole::Variant(0.0f)},
      {"nAnchoFormulario", ole::Variant(1024.0f)},
      {"nAltoFormulario", ole::Variant(768.0f)},
      {"FrmMonitorExt", ole::Variant::Nothing()},
  };
  for (const Caso& c : casos) EXPECT_EQ(Leer(c.nombre), c.esperado) << c.nombre;

  const marvessa::BasUnidad& m = Modulo();
  EXPECT_EQ(m.nTrozosI, -1);
  EXPECT_EQ(m.nTrozosJ, -1);
  EXPECT_EQ(m.nMaxImagen, -1);
  EXPECT_EQ(m.nMaxEstado, -1);
  EXPECT_FALSE(m.bCtrlPulsada);
  EXPECT_EQ(marvessa::ImgCementerioTest::nUnidadBajoRaton(*mapa), -1);
}

// A memory device context holding a bitmap of its own, as a load leaves.
struct Dc {
  gdi::HDC dc;
  gdi::HBITMAP bitmap;
};
Dc NuevoDc() {
  const gdi::HDC dc = gdi::CreateCompatibleDC(0);
  const gdi::HBITMAP bitmap = gdi::CreateCompatibleBitmap(dc, 4, 4);
  gdi::SelectObject(dc, bitmap);
  return {dc, bitmap};
}
bool Vivo(gdi::HGDIOBJ h) { return gdi::GetObjectType(h) != 0; }

TEST_F(UnitMapTest, ASecondMapEmptiesThePictureTablesAndReleasesWhatTheyHeld) {
  marvessa::BasUnidad& m = Modulo();
  std::vector<Dc> cargados;
  const auto carga = [&] {
    cargados.push_back(NuevoDc());
    return marvessa::DCPropio(cargados.back().dc);
  };
  // As if the first map had loaded a plan of 2 x 2 tiles, two types in two
  // states and a rotated set.
  m.aTrozos.ReDim(1, 1);
  for (DatosTrozoRef t : {&m.aTrozos(0, 0), &m.aTrozos(0, 1), &m.aTrozos(1, 0), &m.aTrozos(1, 1)}) t->hDC = carga();
  m.nTrozosI = 1;
  m.nTrozosJ = 1;
  m.aDCEstado.ReDim(1, 1);
  for (marvessa::DCPropio& h : m.aDCEstado) h = carga();
  for (marvessa::Tabla<marvessa::DCPropio>* t : {&m.aDCMascara, &m.aDCFondo, &m.aDCMascaraInv}) {
    t->ReDim(1);
    for (marvessa::DCPropio& h : *t) h = carga();
  }
  m.aInfoImagen.ReDim(1);
  m.aInfoImagen(1).sCodigo = u"01";
  m.nMaxImagen = 1;
  m.nMaxEstado = 1;
  m.aRotadas.ReDim(0);
  m.aRotadas(0).nAnchoRotada = 9;
  m.aRotadas(0).aEstados.resize(2);
  for (marvessa::DatosRotadaEstado& e : m.aRotadas(0).aEstados) {
    e.hDC = carga();
    e.hDCMascara = carga();
  }
  m.aRotadas(0).hDCFondo = carga();
  // What a start leaves alone.
  m.nAnchoImagen = 640;
  m.nAltoImagen = 480;
  m.nOrigenX = 12.5f;
  m.nOrigenY = 7;
  m.sRutaTpUnidad = u"tipos";
  const std::shared_ptr<marvessa::ImgCementerio> primero = mapa;

  NuevoMapa();

  EXPECT_EQ(m.nTrozosI, -1);
  EXPECT_EQ(m.nTrozosJ, -1);
  EXPECT_EQ(m.nMaxImagen, -1);
  EXPECT_EQ(m.nMaxEstado, -1);
  EXPECT_EQ(m.aTrozos.UBound1(), 0);
  EXPECT_EQ(m.aTrozos.UBound2(), 0);
  EXPECT_EQ(m.aTrozos(0, 0).hDC.get(), 0u);
  EXPECT_EQ(m.aDCEstado.UBound1(), 0);
  EXPECT_EQ(m.aDCEstado.UBound2(), 0);
  EXPECT_EQ(m.aDCEstado(0, 0).get(), 0u);
  for (const marvessa::Tabla<marvessa::DCPropio>* t : {&m.aDCMascara, &m.aDCFondo, &m.aDCMascaraInv}) {
    EXPECT_EQ(t->UBound(), 0);
    EXPECT_EQ((*t)(0).get(), 0u);
  }
  EXPECT_EQ(m.aInfoImagen.UBound(), 0);
  EXPECT_TRUE(m.aInfoImagen(0).sCodigo.empty());
  EXPECT_EQ(m.aRotadas.UBound(), 0);
  EXPECT_EQ(m.aRotadas(0).nAnchoRotada, 0);
  EXPECT_TRUE(m.aRotadas(0).aEstados.empty());
  EXPECT_EQ(m.aRotadas(0).hDCFondo.get(), 0u);
  for (const Dc& d : cargados) {
    EXPECT_FALSE(Vivo(d.dc)) << "device context " << d.dc << " left behind";
    EXPECT_FALSE(Vivo(d.bitmap)) << "bitmap " << d.bitmap << " left behind";
  }
  EXPECT_EQ(m.nAnchoImagen, 640);
  EXPECT_EQ(m.nAltoImagen, 480);
  EXPECT_EQ(m.nOrigenX, 12.5f);
  EXPECT_EQ(m.nOrigenY, 7);
  EXPECT_EQ(m.sRutaTpUnidad, u"tipos");
  // The first map sees the same emptied tables: no tile to hand out.
  EXPECT_EQ(ole::CLng(ole::Invoke(primero, "GetImagen", ole::Kind::Method)), 0);
}

TEST_F(UnitMapTest, TheLastMapShownInRunModeIsTheRememberedOne) {
  const ole::ObjectPtr primero = Extensor();
  EXPECT_EQ(Modulo().oControl, primero);

  NuevoMapa(/*modoEjecucion=*/false);
  EXPECT_EQ(Modulo().oControl, primero) << "a map shown in design mode changes nothing";

  NuevoMapa();
  const ole::ObjectPtr segundo = Extensor();
  EXPECT_EQ(Modulo().oControl, segundo);
  // Calls by name on the remembered object reach the control's own members.
  EXPECT_EQ(ole::GetProperty(Modulo().oControl, "PrecisionEscala"), ole::Variant(0.05));

  // Ending a map keeps the remembered object, and with no balloon ever
  // made, ending reports nothing.
  Quitar(*mapa);
  EXPECT_EQ(Modulo().oControl, segundo);
  EXPECT_TRUE(contenidos.empty());
  EXPECT_EQ(ErrorOf([&] { ole::Invoke(primero, "DescargarImagenes", ole::Kind::Method); }), 0);
}

// What an entry of the picture tables holds goes when the entry is
// replaced, dropped by a redimension, or emptied; moving it keeps it.
TEST_F(UnitMapTest, APictureTableEntryReleasesWhatItHeldWhenItIsReplacedOrDropped) {
  marvessa::Tabla<marvessa::DCPropio> tabla;
  tabla.ReDim(2);
  std::vector<Dc> dcs;
  for (marvessa::DCPropio& h : tabla) {
    dcs.push_back(NuevoDc());
    h = marvessa::DCPropio(dcs.back().dc);
  }
  const auto Soltado = [](const Dc& d) { return !Vivo(d.dc) && !Vivo(d.bitmap); };

  const Dc otro = NuevoDc();
  tabla(0) = marvessa::DCPropio(otro.dc);
  EXPECT_TRUE(Soltado(dcs[0])) << "replaced";
  tabla.ReDimPreserve(1);
  EXPECT_TRUE(Soltado(dcs[2])) << "beyond the new bound";
  EXPECT_TRUE(Vivo(dcs[1].dc) && Vivo(dcs[1].bitmap)) << "kept by ReDimPreserve";

  marvessa::DCPropio movido = std::move(tabla(1));
  EXPECT_EQ(tabla(1).get(), 0u);
  EXPECT_EQ(movido.get(), dcs[1].dc);
  tabla.ReDim(0);
  EXPECT_TRUE(Soltado(otro)) << "emptied by ReDim";
  EXPECT_TRUE(Vivo(dcs[1].dc)) << "moved out before";
  movido = marvessa::DCPropio();
  EXPECT_TRUE(Soltado(dcs[1]));

  // A device context that holds only its own one-pixel bitmap goes alone.
  const gdi::HDC solo = gdi::CreateCompatibleDC(0);
  const gdi::HGDIOBJ propio = gdi::GetCurrentObject(solo, gdi::OBJ_BITMAP);
  { const marvessa::DCPropio dueño(solo); }
  EXPECT_FALSE(Vivo(solo));
  EXPECT_TRUE(Vivo(propio));
}

// A thread of its own keeps its own tables; when it ends, a map still
// sited and pictures still held go with it without harm.
TEST_F(UnitMapTest, AnotherThreadHasItsOwnTablesAndEndsCleanly) {
  Modulo().nAnchoImagen = 640;
  float anchoOtro = -1;
  std::thread otro([&] {
    anchoOtro = Modulo().nAnchoImagen;  // the tables first, before any window or picture
    backend::headless::Start(320, 200);
    auto host = forms::Form::CreateHostForm("Otro", 300, 200);
    const ole::ObjectPtr control = ole::CreateObject("Marvessa.ImgCementerio");
    forms::SiteControl(*host, control, "Mapa", 0, 0, 100, 80, true, nullptr);
    Modulo().aTrozos(0, 0).hDC = marvessa::DCPropio(NuevoDc().dc);
  });
  otro.join();
  EXPECT_EQ(anchoOtro, 0);
  EXPECT_EQ(Modulo().nAnchoImagen, 640);
}

}  // namespace
}  // namespace unitmap_test
