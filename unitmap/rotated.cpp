// Rotated picture sets: a type's pictures turned once per type, angle and
// unit size onto square canvases, kept in the thread's cache aRotadas.
#include <algorithm>
#include <cmath>

#include "platform/gdi/gdi.h"
#include "platform/ole/arith.h"
#include "platform/ole/convert.h"
#include "unitmap/img_cementerio.h"
#include "unitmap/rotated.h"

namespace marvessa {

namespace {

// Pi to fourteen decimals, not the full double: the turned corners are
// rounded to whole pixels, and those that come out at a half (at right
// angles, where the sine or cosine should be 0) round one way or the other
// by the last digits of pi.
constexpr double kPiDelGiro = 3.14159265358979;

double Radianes(double grados) { return grados * kPiDelGiro / 180; }

// A fresh copy of a canvas file of the type folder in a new memory device
// context; a missing file leaves the device context's one-pixel default.
// Only the square D x D of the canvas is ever drawn from, so no more of it is
// kept: the cache then grows with the units' sizes, not the canvas's.
gdi::HDC CargarLienzo(const ole::String& ruta, std::int16_t D) {
  const gdi::HBITMAP hBmp =
      gdi::LoadImageA(0, ole::ToAnsi(ruta).c_str(), gdi::IMAGE_BITMAP, 0, 0,
                      gdi::LR_LOADFROMFILE | gdi::LR_CREATEDIBSECTION | gdi::LR_DEFAULTSIZE);
  const gdi::HDC hDC = gdi::CreateCompatibleDC(0);
  if (hBmp == 0) return hDC;
  gdi::SelectObject(hDC, hBmp);
  gdi::BITMAP bm{};
  if (gdi::GetObject(hBmp, sizeof bm, &bm) == 0 || (bm.bmWidth <= D && bm.bmHeight <= D)) return hDC;
  const std::int32_t ancho = std::min<std::int32_t>(bm.bmWidth, D);
  const std::int32_t alto = std::min<std::int32_t>(bm.bmHeight, D);
  const gdi::HBITMAP hCuadrado = gdi::CreateCompatibleBitmap(hDC, ancho, alto);
  const gdi::HDC hCopia = gdi::CreateCompatibleDC(0);
  if (hCuadrado == 0 || hCopia == 0) {
    if (hCuadrado != 0) gdi::DeleteObject(hCuadrado);
    if (hCopia != 0) gdi::DeleteDC(hCopia);
    return hDC;
  }
  const gdi::HGDIOBJ hAnterior = gdi::SelectObject(hCopia, hCuadrado);
  gdi::BitBlt(hCopia, 0, 0, ancho, alto, hDC, 0, 0, gdi::SRCCOPY);
  gdi::SelectObject(hCopia, hAnterior);
  gdi::DeleteDC(hCopia);
  gdi::SelectObject(hDC, hCuadrado);
  gdi::DeleteObject(hBmp);
  return hDC;
}

// The index of a set lands in the unit's 8-bit nImagenRotada.
constexpr std::int32_t kMaxRotadas = 256;

std::int32_t Redondo(double v) { return ole::CLng(v); }

}  // namespace

GiroRotada CalcularGiro(std::int16_t nAngulo, std::int16_t nAncho, std::int16_t nAlto) {
  GiroRotada giro;

  // Side of the square that holds the box turned any way.
  const double ancho5 = ole::Add16(nAncho, 5);
  const double alto5 = ole::Add16(nAlto, 5);
  giro.D = ole::CInt(ole::Int(std::sqrt(ancho5 * ancho5 + alto5 * alto5)));

  // The angle reduced to the quadrants drawn as they are; the drawing mirrors
  // the others.
  std::int16_t a = nAngulo;
  if (nAngulo >= 91 && nAngulo <= 180) {
    a = static_cast<std::int16_t>(180 - nAngulo);
  } else if (nAngulo >= 181 && nAngulo <= 270) {
    a = static_cast<std::int16_t>(360 - nAngulo);
  }

  // Corners of the box about its centre: upper-left, upper-right, lower-left.
  const std::int32_t x1 = Redondo(-nAncho / 2.0), y1 = Redondo(-nAlto / 2.0);
  const std::int32_t x2 = Redondo(nAncho / 2.0), y2 = y1;
  const std::int32_t x3 = x1, y3 = Redondo(nAlto / 2.0);

  // Turned clockwise by a about the square's centre, a little enlarged.
  const double S = std::sin(Radianes(a + 90.0));
  const double C = std::cos(Radianes(a + 90.0));
  const double K = std::sin(Radianes(90)) * std::tan(Radianes(46));
  const double centro = giro.D / 2.0;
  const auto girar = [&](std::int32_t x, std::int32_t y) {
    return gdi::POINT{Redondo(centro + K * (x * S + y * C)), Redondo(centro + K * (y * S - x * C))};
  };
  giro.puntos = {girar(x1, y1), girar(x2, y2), girar(x3, y3)};
  return giro;
}

std::int32_t ImgCementerio::ObtenerImagenRotada(std::int16_t nImagen, std::int16_t nAngulo, std::int16_t nAncho,
                                                std::int16_t nAlto) {
  BasUnidad& m = Modulo();

  // A set already built for this type, angle and size serves again.
  for (std::int32_t i = 0; i <= m.aRotadas.UBound(); ++i) {
    const DatosRotada& r = m.aRotadas(i);
    if (r.nImagen == nImagen && r.nAngulo == nAngulo && r.nAncho == nAncho && r.nAlto == nAlto) return i;
  }

  // The slot: record 0 while it is free, else a new last record.
  std::int32_t n = 0;
  if (m.aRotadas(0).nAnchoRotada != 0) {
    n = m.aRotadas.UBound() + 1;
    // A set whose index no unit could hold would fail the unit list anyway:
    // it is not built, so failing lists do not fill the cache.
    if (n >= kMaxRotadas) throw ole::RuntimeError(ole::err::Overflow);
    m.aRotadas.ReDimPreserve(n);
  }

  // The key it will be found by.
  m.aRotadas(n).nImagen = nImagen;
  m.aRotadas(n).nAngulo = nAngulo;
  m.aRotadas(n).nAncho = nAncho;
  m.aRotadas(n).nAlto = nAlto;

  // The square's side and the parallelogram every picture is turned through.
  const GiroRotada giro = CalcularGiro(nAngulo, nAncho, nAlto);
  m.aRotadas(n).nAnchoRotada = giro.D;
  m.aRotadas(n).nAltoRotada = giro.D;
  const gdi::POINT* puntos = giro.puntos.data();

  // Every state: picture on white, mask on black.
  const ole::String blanco = m.sRutaTpUnidad + u"\\Intercambio.bmp";
  const ole::String negro = m.sRutaTpUnidad + u"\\IntercambioNegro.bmp";
  for (std::int32_t e = 0; e <= m.nMaxEstado; ++e) {
    m.aRotadas(n).aEstados.resize(static_cast<std::size_t>(e) + 1);
    DatosRotadaEstado& estado = m.aRotadas(n).aEstados[static_cast<std::size_t>(e)];
    estado.hDC = DCPropio(CargarLienzo(blanco, giro.D));
    estado.hDCMascara = DCPropio(CargarLienzo(negro, giro.D));
    const DatosImagen& info = m.aInfoImagen(nImagen);
    gdi::PlgBlt(estado.hDC.get(), puntos, m.aDCEstado(nImagen, e).get(), 0, 0, info.nAncho, info.nAlto, 0, 0, 0);
    gdi::PlgBlt(estado.hDCMascara.get(), puntos, m.aDCMascara(nImagen).get(), 0, 0, info.nAncho, info.nAlto, 0, 0,
                0);
  }

  // Selection background, on white.
  m.aRotadas(n).hDCFondo = DCPropio(CargarLienzo(blanco, giro.D));
  const DatosImagen& info = m.aInfoImagen(nImagen);
  gdi::PlgBlt(m.aRotadas(n).hDCFondo.get(), puntos, m.aDCFondo(nImagen).get(), 0, 0, info.nAncho, info.nAlto, 0, 0,
              0);

  return n;
}

}  // namespace marvessa
