#include "unitmap/bas_unidad.h"

#include "auxwin/proc_tooltip_text.h"
#include "platform/forms/thread_tables.h"

namespace marvessa {

namespace {

struct Hilo {
  // The drawing and windowing tables of this thread are made before ours,
  // so that they are still there when ours go, with the pictures they still
  // hold, at the end of the thread.
  Hilo() { forms::EnsureThreadTables(); }

  BasUnidad datos;
};

TablasControl TablasParaProcedimientos() {
  BasUnidad& m = Modulo();
  return {m.oControl, m.bCtrlPulsada};
}

// The balloon and Ctrl-key procedures reach the remembered control and the
// Ctrl flag through these tables.
[[maybe_unused]] const bool enlazado = (EnlazarTablasControl(&TablasParaProcedimientos), true);

}  // namespace

BasUnidad& Modulo() {
  thread_local Hilo hilo;
  return hilo.datos;
}

void ReiniciarTablas() {
  BasUnidad& m = Modulo();
  m.aTrozos.ReDim(0, 0);
  m.aRotadas.ReDim(0);
  m.aDCEstado.ReDim(0, 0);
  m.aDCMascara.ReDim(0);
  m.aDCFondo.ReDim(0);
  m.aInfoImagen.ReDim(0);
  m.aDCMascaraInv.ReDim(0);
  m.nTrozosI = -1;
  m.nTrozosJ = -1;
  m.nMaxImagen = -1;
  m.nMaxEstado = -1;
}

}  // namespace marvessa
