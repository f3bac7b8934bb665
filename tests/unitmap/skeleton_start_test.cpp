// How a unit map starts and ends: its start values, the shared tables of
// the thread, the remembered control object.
#include <cmath>

#include "platform/gdi/gdi.h"
#include "tests/unitmap/fixture.h"

namespace unitmap_test {
namespace {

using marvessa::Modulo;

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

}  // namespace
}  // namespace unitmap_test
