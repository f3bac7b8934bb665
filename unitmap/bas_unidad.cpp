#include "unitmap/bas_unidad.h"

#include "auxwin/proc_tooltip_text.h"
#include "platform/forms/thread_tables.h"
#include "platform/gdi/gdi.h"

namespace marvessa {

namespace {

// Every device context the picture tables own, each once per entry.
template <class F>
void ForEachDC(BasUnidad& m, F&& f) {
  for (DatosTrozo& t : m.aTrozos) f(t.hDC);
  for (gdi::HDC& h : m.aDCEstado) f(h);
  for (gdi::HDC& h : m.aDCMascara) f(h);
  for (gdi::HDC& h : m.aDCFondo) f(h);
  for (gdi::HDC& h : m.aDCMascaraInv) f(h);
  for (DatosRotada& r : m.aRotadas) {
    for (DatosRotadaEstado& e : r.aEstados) {
      f(e.hDC);
      f(e.hDCMascara);
    }
    f(r.hDCFondo);
  }
}

struct Hilo {
  // The drawing and windowing tables of this thread are made before ours,
  // so that they are still there when ours go at the end of the thread.
  Hilo() { forms::EnsureThreadTables(); }
  // The thread ends: what the tables still hold goes with it.
  ~Hilo() { ForEachDC(datos, [](gdi::HDC& h) { LiberarDC(h); }); }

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

void LiberarDC(gdi::HDC& hDC) {
  if (hDC == 0) return;
  const gdi::HGDIOBJ bitmap = gdi::GetCurrentObject(hDC, gdi::OBJ_BITMAP);
  gdi::DeleteDC(hDC);
  // A memory device context's own one-pixel bitmap is a stock object, which
  // deleting leaves alone.
  if (bitmap != 0) gdi::DeleteObject(bitmap);
  hDC = 0;
}

void ReiniciarTablas() {
  BasUnidad& m = Modulo();
  ForEachDC(m, [](gdi::HDC& h) { LiberarDC(h); });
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
