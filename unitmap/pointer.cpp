// The pointer on the plan surface: plan coordinates, the hit test, a press
// (with the zoom hold), a release (the click on a unit), a move (the drag
// and the hover) and a double click; clearing and querying the selection.
#include <cmath>
#include <numbers>

#include "auxwin/proc_tooltip_text.h"
#include "platform/ole/arith.h"
#include "platform/ole/convert.h"
#include "platform/user/event_loop.h"
#include "unitmap/img_cementerio.h"

namespace marvessa {

namespace {

// The window timer that watches the Ctrl key while units are selected.
constexpr std::uintptr_t kTimerCtrl = 999;
constexpr std::uint32_t kPeriodoTimerCtrl = 100;  // ms
// A press becomes a drag once the pointer is more than this many plan
// units from it along either axis.
constexpr float kUmbralArrastre = 5.0f;

}  // namespace

// Turns mouse events on the plan picture into selection, zoom steps, panning and events for the
// host. The handlers receive surface pixels and APlano rewrites them in place as plan coordinates,
// which the hit test compares with the unit boxes. A press records its plan point and sets
// bPulsado; a move far enough from that point pans the view and sets bArrastrado; outside the zoom
// modes the release clears both and selects only if no drag took place. In a zoom mode the press
// loops, pumping events, until the release clears bZoomPulsado.
void ImgCementerio::AsignarEventosPlano() {
  ImgPatio.OnMouseDown = [this](std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    ImgPatio_MouseDown(Button, Shift, X, Y);
  };
  ImgPatio.OnMouseUp = [this](std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    ImgPatio_MouseUp(Button, Shift, X, Y);
  };
  ImgPatio.OnMouseMove = [this](std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    ImgPatio_MouseMove(Button, Shift, X, Y);
  };
  ImgPatio.OnDblClick = [this] { ImgPatio_DblClick(); };
  TimePropuesta.OnTimer = [this] { TimePropuesta_Timer(); };

  // The hidden work picture the highlight of the selection draws through.
  ImgPatio.Add(ImgAuxiliar, "ImgAuxiliar");
  ImgAuxiliar.SetVisible(false);
  ImgAuxiliar.SetScaleMode(forms::vbPixels);
  // AutoRedraw keeps what is drawn in a bitmap, so the hidden box can serve as a drawing source.
  ImgAuxiliar.SetAutoRedraw(true);
  ImgAuxiliar.SetBorderStyle(0);
}

void ImgCementerio::APlano(float& X, float& Y) const {
  const auto& m = Modulo();
  // Without a usable scale no plan point lies under the pointer: the point
  // stays as it is and the hit test finds nothing.
  if (!EscalaValida(Escala)) return;
  const double f = 1 / Escala;
  X = ole::CSng(double{X} * f + double{m.nOrigenX});
  Y = ole::CSng(double{Y} * f + double{m.nOrigenY});
}

bool ImgCementerio::ModoMarcarZoom() const { return OptZoomMas.Value() || OptZoomMenos.Value(); }

bool ImgCementerio::ImagenesCargadas(const DatosUnidad& u) {
  auto& m = Modulo();
  // Both pictures are looked up whichever one shows.
  const gdi::HDC hFondo = m.aDCFondo(u.nImagen).get();
  const gdi::HDC hEstado = m.aDCEstado(u.nImagen, u.Estado).get();
  const gdi::HDC hMascara = m.aDCMascara(u.nImagen).get();
  return (u.bSeleccionFondo ? hFondo : hEstado) != 0 && hMascara != 0;
}

bool ImgCementerio::BuscarUnidad(float X, float Y, ole::String& sUnidad, std::int32_t& nIndice,
                                 std::uint8_t& nEstado) {
  nIndice = 0;
  nEstado = 0;
  if (!bMapeado || !EscalaValida(Escala)) return false;
  UltimaUnidad();  // a list never built fails here
  // In list order, the units that may lie under the point: the others are
  // under no point near it.
  for (const std::int32_t i : aPorPosicion.Candidatas(aUnidades, X, Y)) {
    const DatosUnidad& u = aUnidades(i);
    std::int16_t xr = 0;
    std::int16_t yr = 0;
    if (u.nAngulo != 0) {
      // The point turned back about the box's centre, by the angle the unit
      // is drawn with.
      const float a = ole::CSng(-static_cast<double>(u.nAngulo) * std::numbers::pi / 180);
      const std::int16_t cx = ole::CInt(u.nAncho / 2.0 + u.nLeft);
      const std::int16_t cy = ole::CInt(u.nAlto / 2.0 + u.nTop);
      const double dx = double{X} - cx;
      const double dy = double{Y} - cy;
      const double c = std::cos(double{a});
      const double s = std::sin(double{a});
      xr = ole::CInt(cx + dx * c - dy * s);
      yr = ole::CInt(cy + dx * s + dy * c);
    } else {
      xr = ole::CInt(double{X});
      yr = ole::CInt(double{Y});
    }
    const std::int16_t nDerecha = ole::Add16(u.nLeft, u.nAncho);
    const std::int16_t nAbajo = ole::Add16(u.nTop, u.nAlto);
    const bool bDebajo = u.Estado != 0 && u.nLeft <= xr && xr <= nDerecha && u.nTop <= yr && yr <= nAbajo;
    if (!bDebajo) continue;
    // The first unit under the point ends the search, found or not.
    if (!ImagenesCargadas(u)) return false;
    sUnidad = u.Unidad;
    nIndice = i;
    nEstado = u.Estado;
    return true;
  }
  return false;
}

void ImgCementerio::ImgPatio_MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  const float X0 = X;
  const float Y0 = Y;
  APlano(X, Y);
  nXPulsado = X;
  nYPulsado = Y;
  bPulsado = true;

  if (ModoMarcarZoom() && Button == 1 && bMapeado) {
    // The hold repeats like a held zoom button, about the pressed point,
    // until the release clears it.
    RepetirPulsado(bZoomPulsado, [&] {
      if (OptZoomMas.Value()) {
        AjustarEscala(Escala + PrecisionEscala, X0, Y0, ole::VbFalse);
      } else if (OptZoomMenos.Value()) {
        AjustarEscala(Escala - PrecisionEscala, X0, Y0, ole::VbFalse);
      }
    });
    float ValorH = ScrollHor.Value();
    float ValorV = ScrollVer.Value();
    RaiseEvent("ScrollRealizado", ValorH, ValorV);
  }

  RaiseEvent("MouseDown", Button, Shift, X, Y);
}

void ImgCementerio::ImgPatio_MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  if (!bMapeado) return;

  if (ModoMarcarZoom()) {
    bZoomPulsado = false;
    if (Button == 2) {
      if (OptZoomMas.Value()) OptZoomMas_MouseUp(Button, Shift, X, Y);
      if (OptZoomMenos.Value()) OptZoomMenos_MouseUp(Button, Shift, X, Y);
    }
    return;
  }

  APlano(X, Y);
  ImgPatio.SetMousePointer(forms::vbDefault);
  if (!bPulsado) return;
  bPulsado = false;
  if (bArrastrado) {
    bArrastrado = false;
    return;
  }

  ole::String sUnidad;
  std::int32_t i = 0;
  std::uint8_t nEstado = 0;
  if (BuscarUnidad(X, Y, sUnidad, i, nEstado) && !bBloqueado) {
    if (Button == 1 || (Button == 2 && bSeleccionBotonDrcho)) {
      if (!bSeleccionMultiple) {
        ole::Bool bPararTimer = ole::VbFalse;
        LimpiaSolicitudes(i, bPararTimer);
      }
      DatosUnidad& u = aUnidades(i);
      u.bSeleccionada = ole::Bool(!u.bSeleccionada);
      u.bSeleccionFondo = u.bSeleccionada;
      PintarUnidad(i, true, true);
      const bool bAhora = static_cast<bool>(aUnidades(i).bSeleccionada);
      if (!TimePropuesta.Enabled() && bAhora) {
        TimePropuesta.SetEnabled(true);
        IniciarTimerCtrl(ImgPatio.hWnd(), kTimerCtrl, kPeriodoTimerCtrl);
      }
      if (TimePropuesta.Enabled() && !bAhora && !ole::CBool(HayPropuesta())) {
        TimePropuesta.SetEnabled(false);
        user::KillTimer(ImgPatio.hWnd(), kTimerCtrl);
      }
      const DatosUnidad& v = aUnidades(i);
      RaiseEvent("SeleccionUnidad", bAhora ? v.Unidad : ole::String(), std::int16_t{v.Estado});
    }
    // Copied: the host's handlers may replace the unit list.
    const DatosUnidad u = aUnidades(i);
    RaiseEvent("ClickEnUnidad", Button, Shift, u.Unidad, u.nLeft, u.nTop, u.TextoUnidad, std::int16_t{0}, u.Estado,
               u.bSeleccionada, ole::String());
    ImgPatio_Paint();
  }

  RaiseEvent("MouseUp", Button, Shift, X, Y);
}

void ImgCementerio::ImgPatio_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  if (ModoMarcarZoom()) return;
  auto& m = Modulo();
  APlano(X, Y);

  if (bPulsado && Button == 1 && (ScrollHor.Visible() || ScrollVer.Visible()) && bActivoMoveZoom && bMapeado &&
      (std::fabs(X - nXPulsado) > kUmbralArrastre || std::fabs(Y - nYPulsado) > kUmbralArrastre)) {
    bArrastrado = true;
    ImgPatio.SetMouseIcon(ListCursores.ListImages(1).Picture());
    ImgPatio.SetMousePointer(forms::vbCustom);
    // The pressed plan point comes back under the pointer.
    float nX = m.nOrigenX - (X - nXPulsado);
    float nY = m.nOrigenY - (Y - nYPulsado);
    if (nX > ScrollHor.Max()) {
      nX = ScrollHor.Max();
    } else if (nX < 0) {
      nX = 0;
    }
    if (nY > ScrollVer.Max()) {
      nY = ScrollVer.Max();
    } else if (nY < 0) {
      nY = 0;
    }
    ColocarImagen(nX, nY);
    RaiseEvent("ScrollRealizado", nX, nY);
  }

  if (bUnidadesCreadas) {
    ole::String sUnidad;
    std::int32_t i = 0;
    std::uint8_t nEstado = 0;
    if (BuscarUnidad(X, Y, sUnidad, i, nEstado)) {
      // Still on the unit that has its balloon: nothing to tell.
      if (i == nUnidadBajoRaton) return;
      sTextoToolTip = ole::String();
      if (bMostrarDatos) {
        if (oToolTip) LiberarToolTip();
        CrearToolTip(i);
        nUnidadBajoRaton = i;
      } else {
        nUnidadBajoRaton = -1;
        if (oToolTip) LiberarToolTip();
      }
    } else {
      nUnidadBajoRaton = -1;
      if (oToolTip) LiberarToolTip();
    }
  }

  RaiseEvent("MouseMove", Button, Shift, X, Y);
}

void ImgCementerio::ImgPatio_DblClick() {
  ole::String sUnidad;
  std::int32_t i = 0;
  std::uint8_t nEstado = 0;
  if (BuscarUnidad(nXPulsado, nYPulsado, sUnidad, i, nEstado)) {
    // Copied before the event, as in the release, so a handler that changes the unit list cannot
    // disturb the values passed.
    const DatosUnidad u = aUnidades(i);
    RaiseEvent("DblClick", u.Unidad, u.nLeft, u.nTop, u.TextoUnidad, std::int16_t{0}, u.Estado, ole::VbTrue);
  } else {
    RaiseEvent("DblClick", ole::String(), std::int16_t{0}, std::int16_t{0}, ole::String(), std::int16_t{0},
               std::uint8_t{0}, ole::VbFalse);
  }
}

void ImgCementerio::LimpiaSolicitudes(std::int32_t IndiceExcluido, ole::Bool& bPararTimer) {
  if (!bMapeado) return;
  const std::int32_t n = UltimaUnidad();
  for (std::int32_t i = 0; i <= n; ++i) {
    DatosUnidad& u = aUnidades(i);
    if (!u.bSeleccionada || i == IndiceExcluido) continue;
    u.bSeleccionada = ole::VbFalse;
    u.bSeleccionFondo = ole::VbFalse;
    PintarUnidad(i, true, true);
  }
  if (bPararTimer) {
    TimePropuesta.SetEnabled(false);
    user::KillTimer(ImgPatio.hWnd(), kTimerCtrl);
  }
}

// Stops at the first selected unit; an unmapped plan has no selection.
ole::Variant ImgCementerio::HayPropuesta() {
  if (bMapeado) {
    const std::int32_t n = UltimaUnidad();
    for (std::int32_t i = 0; i <= n; ++i) {
      if (aUnidades(i).bSeleccionada) return ole::Variant(ole::VbTrue);
    }
  }
  return ole::Variant(ole::VbFalse);
}

}  // namespace marvessa
