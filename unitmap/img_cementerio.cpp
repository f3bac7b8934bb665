// The start and end of a unit map.
#include "unitmap/img_cementerio.h"

#include "platform/gdi/gdi.h"
#include "platform/user/screen.h"

namespace marvessa {

ImgCementerio::ImgCementerio() {
  CrearControles();
  UserControl_Initialize();
}

ImgCementerio::~ImgCementerio() = default;

void ImgCementerio::UserControl_Initialize() {
  BasUnidad& m = Modulo();
  SetbMapeado(ole::VbFalse);

  bActivoMoveZoom = ole::VbTrue;
  bMostrarDatos = ole::VbTrue;
  bBuscar = ole::VbTrue;
  bUnidadesCreadas = false;
  bArrastrado = false;
  bPulsado = false;
  bBloqueado = ole::VbFalse;
  bSeleccionMultiple = ole::VbFalse;
  bSeleccionBotonDrcho = ole::VbFalse;

  m.bCtrlPulsada = ole::VbFalse;
  bDifuminarBloqueoVta = ole::VbFalse;
  MensajePantalla = u"";

  nAltoFormulario = static_cast<float>(user::GetSystemMetrics(user::SM_CYSCREEN));
  nAnchoFormulario = static_cast<float>(user::GetSystemMetrics(user::SM_CXSCREEN));

  bMonitorActivo = false;
  FrmMonitorExt = nullptr;
  bMonitorExterno = ole::VbTrue;

  // One set of pictures per thread: a new unit map starts it afresh.
  ReiniciarTablas();

  SetEscala(1);
  PrecisionEscala = 0.05;

  // The plan surface gets its device context with its window, when the
  // control is sited; until then this does nothing, and the view painting
  // sets the mode again on every paint.
  gdi::SetStretchBltMode(ImgPatio.hDC(), gdi::HALFTONE);
}

void ImgCementerio::UserControl_Show() {
  if (Ambient().UserMode) Modulo().oControl = Extender();
}

void ImgCementerio::UserControl_Terminate() {
  // Only the balloon goes: the pictures of the thread's tables stay for the
  // other unit maps on the thread, and the navigator's device context was
  // only lent to this one.
  DescargarImagenes();
  // The host's monitor form holds this control in its Imagen: letting go of
  // the form here is what lets both be freed once the host removes us.
  FrmMonitorExt = nullptr;
}

}  // namespace marvessa
