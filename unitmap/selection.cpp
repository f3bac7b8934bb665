// Selection by code, the blink of the selected units, and two drawings of
// the selection straight onto the plan surface.
#include "platform/gdi/gdi.h"
#include "platform/ole/convert.h"
#include "platform/user/event_loop.h"
#include "unitmap/img_cementerio.h"

namespace marvessa {

ole::Bool ImgCementerio::SeleccionarUnidad(const ole::String& sUnidad, ole::Bool bSeleccionar,
                                           ole::Bool bForzarColocar) {
  auto& m = Modulo();
  if (!bMapeado) return ole::VbFalse;
  // Nothing to place and nothing to select.
  if (!bForzarColocar && !ScrollHor.Visible() && !ScrollVer.Visible() && !bSeleccionar) return ole::VbTrue;

  // The first unit with the code, when its pictures are loaded.
  UltimaUnidad();  // a list never built fails here
  std::int32_t nIndice = aPorCodigo.Siguiente(aUnidades, sUnidad, 0);
  if (nIndice >= 0 && !ImagenesCargadas(aUnidades(nIndice))) nIndice = -1;
  if (nIndice < 0) {
    if (bForzarColocar) throw ole::RuntimeError(ole::err::SubscriptOutOfRange);
    return ole::VbFalse;
  }

  // The unit's corner to the middle of the view, whether or not it shows.
  const DatosUnidad u = aUnidades(nIndice);
  float pX = ScrollHor.Max() > 0 ? u.nLeft - nAnchoVisible / 2 : 0.0f;
  float pY = ScrollVer.Max() > 0 ? u.nTop - nAltoVisible / 2 : 0.0f;
  if (pX < 0) pX = 0;
  if (pY < 0) pY = 0;
  if (ScrollHor.Max() > 0 && pX > ScrollHor.Max()) pX = ScrollHor.Max();
  if (ScrollVer.Max() > 0 && pY > ScrollVer.Max()) pY = ScrollVer.Max();
  ColocarImagen(pX, pY);

  if (bSeleccionar && !aUnidades(nIndice).bSeleccionada) {
    // A left click at the unit's centre, as the view now shows it.
    bPulsado = true;
    std::int16_t Button = 1;
    std::int16_t Shift = 0;
    float x = ole::CSng((u.nLeft + u.nAncho / 2.0 - double{m.nOrigenX}) * Escala);
    float y = ole::CSng((u.nTop + u.nAlto / 2.0 - double{m.nOrigenY}) * Escala);
    ImgPatio_MouseUp(Button, Shift, x, y);
  }

  float ValorH = ScrollHor.Value();
  float ValorV = ScrollVer.Value();
  RaiseEvent("ScrollRealizado", ValorH, ValorV);
  return ole::VbTrue;
}

void ImgCementerio::TimePropuesta_Timer() {
  // All selected units show the same picture: the first one sets it.
  bool bPrimera = true;
  ole::Bool v;
  const std::int32_t n = UltimaUnidad();
  for (std::int32_t i = 0; i <= n; ++i) {
    DatosUnidad& u = aUnidades(i);
    if (!u.bSeleccionada) continue;
    if (bPrimera) {
      v = ole::Bool(!u.bSeleccionFondo);
      bPrimera = false;
    }
    u.bSeleccionFondo = v;
    PintarUnidad(i, static_cast<bool>(bCrearUnidad), true);
  }
  ImgPatio_Paint();
}

void ImgCementerio::PintarPropuesta() {
  auto& m = Modulo();
  if (!bMapeado || !TimePropuesta.Enabled()) return;
  ImgPatio.SetFillColor(0xFFFFFF);
  ImgPatio.SetFontName(u"Arial");
  ImgPatio.SetFontBold(true);
  ImgPatio.SetFontSize(ole::CSng(Escala * 8));
  const gdi::HDC hDC = ImgPatio.hDC();
  const std::int32_t n = UltimaUnidad();
  for (std::int32_t i = 0; i <= n; ++i) {
    const DatosUnidad& u = aUnidades(i);
    if (!u.bSeleccionada) continue;
    // Enlarged by 3 plan units on every side.
    const std::int32_t x = ole::CLng((u.nLeft - double{m.nOrigenX} - 3) * Escala);
    const std::int32_t y = ole::CLng((u.nTop - double{m.nOrigenY} - 3) * Escala);
    const std::int32_t w = ole::CLng((u.nAncho + 6) * Escala);
    const std::int32_t h = ole::CLng((u.nAlto + 6) * Escala);
    const DatosImagen& info = m.aInfoImagen(u.nImagen);
    gdi::StretchBlt(hDC, x, y, w, h, m.aDCMascara(u.nImagen).get(), 0, 0, info.nAncho, info.nAlto, gdi::SRCPAINT);
    gdi::StretchBlt(hDC, x, y, w, h, m.aDCEstado(u.nImagen, u.Estado).get(), 0, 0, info.nAncho, info.nAlto,
                    gdi::SRCAND);
  }
  ImgPatio.Refresh();
  user::DoEvents();
}

void ImgCementerio::ResaltarPropuesta() {
  auto& m = Modulo();
  if (!m.bCtrlPulsada || !ole::CBool(HayPropuesta())) return;
  const gdi::HDC hDC = ImgPatio.hDC();
  const auto ancho = static_cast<std::int32_t>(ImgPatio.ScaleWidth());
  const auto alto = static_cast<std::int32_t>(ImgPatio.ScaleHeight());
  gdi::BLENDFUNCTION mezcla;
  mezcla.SourceConstantAlpha = 128;
  gdi::AlphaBlend(hDC, 0, 0, ancho, alto, ImgFusion.hDC(), 0, 0, ancho, alto, mezcla);

  // Each selected unit in or near the view, copied from its tile at full
  // brightness through the work picture.
  const std::int32_t n = UltimaUnidad();
  for (std::int32_t i = 0; i <= n; ++i) {
    const DatosUnidad& u = aUnidades(i);
    if (!u.bSeleccionada || u.aTrozoI[0] < 0 || u.aTrozoJ[0] < 0) continue;
    const double x = (u.nLeft - double{m.nOrigenX}) * Escala;
    const double y = (u.nTop - double{m.nOrigenY}) * Escala;
    const double w = u.nAncho * Escala;
    const double h = u.nAlto * Escala;
    if (x + w < -w || y + h < -h || x > ancho + w || y > alto + h) continue;
    const std::int32_t wi = ole::CLng(w);
    const std::int32_t hi = ole::CLng(h);
    ImgAuxiliar.Move(0, 0, static_cast<float>(wi), static_cast<float>(hi));
    const gdi::HDC hTrozo = m.aTrozos(u.aTrozoI[0], u.aTrozoJ[0]).hDC.get();
    gdi::StretchBlt(ImgAuxiliar.hDC(), 0, 0, wi, hi, hTrozo, u.aLeft[0], u.aTop[0], u.nAncho, u.nAlto,
                    gdi::SRCCOPY);
    gdi::BitBlt(hDC, ole::CLng(x), ole::CLng(y), wi, hi, ImgAuxiliar.hDC(), 0, 0, gdi::SRCCOPY);
  }
}

}  // namespace marvessa
