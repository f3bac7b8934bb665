// The unit map's side of the link to the zoom navigator: the navigator's
// picture and device context, the frame sent after every move or zoom, and
// the requests that come back from the navigator. Every call to the
// navigator goes by member name to oZoom.
#include <cmath>
#include <functional>

#include "platform/gdi/gdi.h"
#include "platform/ole/arith.h"
#include "platform/ole/convert.h"
#include "platform/ole/error.h"
#include "platform/ole/invoke.h"
#include "platform/ole/skip_errors.h"
#include "unitmap/img_cementerio.h"

namespace marvessa {

namespace {

constexpr unsigned kCargaZoom = gdi::LR_LOADFROMFILE | gdi::LR_CREATEDIBSECTION | gdi::LR_DEFAULTSIZE;  // 0x2050

// A plan length in navigator units, rounded half to even (single precision).
float AZoom(float longitud, float nZoom, float nPlano) {
  return static_cast<float>(ole::RoundHalfEven(double{ole::DivideSng(longitud * nZoom, nPlano)}));
}

}  // namespace

void ImgCementerio::AsignaZoom(ole::Variant& ImagenZoom, ole::String& sFicheroZoom) {
  BasUnidad& m = Modulo();
  hDCZoom = static_cast<gdi::HDC>(ole::CLng(ImagenZoom));
  // A file that cannot be loaded still switches the link on, with a
  // navigator of 0 x 0.
  const gdi::HBITMAP hBmp =
      gdi::LoadImageA(0, ole::ToAnsi(sFicheroZoom).c_str(), gdi::IMAGE_BITMAP, 0, 0, kCargaZoom);
  gdi::BITMAP bm{};
  gdi::GetObject(hBmp, sizeof bm, &bm);
  // Nothing reads the picture of an earlier call once it is replaced: it
  // goes as the new one takes its place.
  const gdi::HDC hDC = gdi::CreateCompatibleDC(0);
  gdi::SelectObject(hDC, hBmp);
  m.hDCZoomImg = DCPropio(hDC);
  m.nAnchoZoom = static_cast<float>(bm.bmWidth);
  m.nAltoZoom = static_cast<float>(bm.bmHeight);
}

void ImgCementerio::AsignaObjetoZoom(ole::Variant& ObjetoZoom) {
  if (!ObjetoZoom.isObject()) throw ole::RuntimeError(ole::err::ObjectRequired);
  oZoom = ole::CObj(ObjetoZoom);
}

void ImgCementerio::ClickZoom(std::int16_t Button, std::int16_t, float x, float y, ole::Bool&) {
  const BasUnidad& m = Modulo();
  if (Button != 1) return;
  float X = ole::CSng(ole::Divide(double{x} * m.nAnchoImagen, m.nAnchoZoom));
  float Y = ole::CSng(ole::Divide(double{y} * m.nAltoImagen, m.nAltoZoom));
  if (X < 0) X = 0;
  if (X > ScrollHor.Max()) X = ScrollHor.Max();
  if (Y < 0) Y = 0;
  if (Y > ScrollVer.Max()) Y = ScrollVer.Max();
  ColocarImagen(X, Y);
  float ValorH = ScrollHor.Value();
  float ValorV = ScrollVer.Value();
  RaiseEvent("ScrollRealizado", ValorH, ValorV);
}

void ImgCementerio::AjustarEscalaZoom(std::int16_t PosH, std::int16_t PosV, std::int16_t Ancho, std::int16_t Alto,
                                      std::int32_t AnchoPadre, std::int32_t AltoPadre) {
  const BasUnidad& m = Modulo();
  // The longer side of the marked rectangle, in plan pixels, fills the
  // given parent size; a square goes by its width.
  const auto Razon = [](float nPlano, float nZoom) {
    return ole::Divide(ole::CLng(double{nPlano}), ole::CLng(double{nZoom}));
  };
  const double NuevaEscala = Ancho < Alto ? ole::Divide(AltoPadre, Razon(m.nAltoImagen, m.nAltoZoom) * Alto)
                                          : ole::Divide(AnchoPadre, Razon(m.nAnchoImagen, m.nAnchoZoom) * Ancho);
  AjustarEscala(NuevaEscala, kAnclaCentro, kAnclaCentro, ole::VbTrue);
  ole::Bool bMostrarZona = ole::VbFalse;
  ClickZoom(1, 0, PosH, PosV, bMostrarZona);
}

void ImgCementerio::RefrescarZoom() {
  if (Modulo().hDCZoomImg.get() != 0) ole::Invoke(oZoom, "Refresh", ole::Kind::Method);
}

// The frame of the visible part in navigator units. From AjustarEscala
// every step that fails is skipped and the next one runs; from
// ColocarImagen the first failure goes back to the caller.
void ImgCementerio::EnviarMarcoZoom(bool bDesdeAjustarEscala) {
  const BasUnidad& m = Modulo();
  ole::SkipErrors skip;
  const auto Paso = [&](const std::function<void()>& paso) {
    if (bDesdeAjustarEscala)
      skip(paso);
    else
      paso();
  };

  // The strip under a bar that shows is not part of the view.
  float nOcultoAncho = 0;
  float nOcultoAlto = 0;
  Paso([&] { nOcultoAncho = m.nAltoImagen > nAltoVisible ? ScrollVer.Width() : 0; });
  Paso([&] { nOcultoAlto = m.nAnchoImagen > nAnchoVisible ? ScrollHor.Height() : 0; });
  // The frame's size and corner in navigator pixels.
  float W = 0, H = 0, L = 0, T = 0;
  Paso([&] { W = AZoom(nAnchoVisible - nOcultoAncho, m.nAnchoZoom, m.nAnchoImagen); });
  Paso([&] { H = AZoom(nAltoVisible - nOcultoAlto, m.nAltoZoom, m.nAltoImagen); });
  Paso([&] { L = ole::CSng(ole::Int(ole::Divide(double{m.nOrigenX} * m.nAnchoZoom, m.nAnchoImagen))); });
  Paso([&] { T = ole::CSng(ole::Int(ole::Divide(double{m.nOrigenY} * m.nAltoZoom, m.nAltoImagen))); });
  // ColocarImagen sends the size as 16-bit integers.
  const auto Tamaño = [&](float v) { return bDesdeAjustarEscala ? ole::Arg(v) : ole::Arg(ole::CInt(double{v})); };
  Paso([&] { ole::PutProperty(oZoom, "nLeftMarco", L); });
  Paso([&] { ole::PutProperty(oZoom, "nTopMarco", T); });
  Paso([&] { ole::PutProperty(oZoom, "nAnchoMarco", Tamaño(W)); });
  Paso([&] { ole::PutProperty(oZoom, "nAltoMarco", Tamaño(H)); });
  Paso([&] { ole::Invoke(oZoom, "ColocarMarcoFOX", ole::Kind::Method); });
  // The unit map keeps the outer size the navigator draws.
  if (bDesdeAjustarEscala) {
    nAnchoMarco = W + 1;
    nAltoMarco = H + 1;
  }
}

}  // namespace marvessa
