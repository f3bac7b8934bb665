// Unit drawing: each unit is drawn once into the tiles it lies on, so the
// view only copies tiles. A picture goes on through its mask (mask by OR,
// picture by AND), which leaves the plan untouched around the shape.
#include "unitmap/unit_drawing.h"

#include <string>

#include "platform/gdi/gdi.h"
#include "platform/ole/arith.h"
#include "platform/ole/convert.h"
#include "platform/ole/error.h"
#include "unitmap/bas_unidad.h"
#include "unitmap/img_cementerio.h"

namespace marvessa {

namespace {

std::size_t Pieza(std::int16_t k) {
  if (k < 0 || k > 3) throw ole::RuntimeError(ole::err::SubscriptOutOfRange);
  return static_cast<std::size_t>(k);
}

gdi::HDC Trozo(const DatosUnidad& u, std::size_t k) { return Modulo().aTrozos(u.aTrozoI[k], u.aTrozoJ[k]).hDC.get(); }

// A 64-bit result to 16 bits, rounding half to even; error 6 outside.
std::int16_t round16(double v) { return ole::CInt(v); }

}  // namespace

void DibujarUnidad(const DatosUnidad& u, bool bImagen, bool bNumero) {
  BasUnidad& m = Modulo();
  const gdi::HDC hFondo = m.aDCFondo(u.nImagen).get();
  const gdi::HDC hEstado = m.aDCEstado(u.nImagen, u.Estado).get();
  const gdi::HDC P = u.bSeleccionFondo ? hFondo : hEstado;
  const gdi::HDC hMascara = m.aDCMascara(u.nImagen).get();
  if (hMascara == 0 || P == 0) return;

  for (std::int16_t k = 0; k <= 3; ++k) {
    const std::size_t p = Pieza(k);
    if (u.aTrozoI[p] < 0 || u.aTrozoJ[p] < 0) continue;
    const gdi::HDC T = Trozo(u, p);
    if (bImagen) {
      if (ole::Mod16(u.nAngulo, 180) == 0) {
        std::int16_t x = u.aLeft[p];
        std::int32_t ancho = u.nAncho;
        // Exactly 180: mirrored left to right into the same box.
        if (u.nAngulo == 180) {
          x = ole::Sub16(ole::Add16(u.aLeft[p], u.nAncho), 1);
          ancho = -ancho;
        }
        const DatosImagen& info = m.aInfoImagen(u.nImagen);
        gdi::StretchBlt(T, x, u.aTop[p], ancho, u.nAlto, hMascara, 0, 0, info.nAncho, info.nAlto, gdi::SRCPAINT);
        gdi::StretchBlt(T, x, u.aTop[p], ancho, u.nAlto, P, 0, 0, info.nAncho, info.nAlto, gdi::SRCAND);
      } else {
        DibujarUnidadRotada(u, k);
      }
    }
    if (bNumero) DibujarNumero(u, k);
  }
}

void DibujarUnidadRotada(const DatosUnidad& u, std::int16_t k) {
  BasUnidad& m = Modulo();
  const std::size_t p = Pieza(k);
  const gdi::HDC T = Trozo(u, p);
  const DatosRotada& R = m.aRotadas(u.nImagenRotada);
  const double D = R.nAnchoRotada;
  const double left = u.aLeft[p], top = u.aTop[p], ancho = u.nAncho, alto = u.nAlto;

  // The square canvas centred on the unit box, mirrored back for the angles
  // whose set was turned as their mirror image.
  std::int16_t x = 0, y = 0;
  std::int32_t w = R.nAnchoRotada, h = R.nAnchoRotada;
  if (u.nAngulo >= 91 && u.nAngulo <= 180) {
    x = round16(left + (ancho + D) / 2);
    w = -w;
    y = round16(top - (D - alto) / 2);
  } else if (u.nAngulo >= 181 && u.nAngulo <= 270) {
    x = round16(left - (D - ancho) / 2);
    y = round16(top + (alto + D) / 2);
    h = -h;
  } else {
    x = round16(left - (D - ancho) / 2);
    y = round16(top - (D - alto) / 2);
  }

  if (u.Estado >= R.aEstados.size()) throw ole::RuntimeError(ole::err::SubscriptOutOfRange);
  const DatosRotadaEstado& estado = R.aEstados[u.Estado];
  const gdi::HDC P = u.bSeleccionFondo ? R.hDCFondo.get() : estado.hDC.get();
  gdi::StretchBlt(T, x, y, w, h, estado.hDCMascara.get(), 0, 0, R.nAnchoRotada, R.nAnchoRotada, gdi::SRCPAINT);
  gdi::StretchBlt(T, x, y, w, h, P, 0, 0, R.nAnchoRotada, R.nAnchoRotada, gdi::SRCAND);
}

ole::String TextoNumero(const ole::String& TextoUnidad) {
  const auto numerico = [](const ole::String& s) { return ole::IsNumeric(ole::Variant(s)); };
  const ole::String S = numerico(ole::Left(TextoUnidad, 1)) ? TextoUnidad : ole::Mid(TextoUnidad, 2);
  // Read with the full stop as the decimal point, written back by the
  // platform's conversion: leading zeros go.
  return numerico(S) ? ole::CStr(ole::Val(S)) : ole::Trim(S);
}

std::pair<float, float> PosicionNumero(const DatosUnidad& u, std::int16_t k, const ole::String& texto,
                                       std::int16_t nTamañoNum) {
  const std::size_t p = Pieza(k);
  const double x = ole::Int(u.nAncho / 2.0) + u.aLeft[p] -
                   static_cast<double>(ole::Len(texto)) * nTamañoNum / 4.0;
  const double y = ole::Int(u.nAlto / 2.0) + u.aTop[p] - nTamañoNum / 2.0;
  return {static_cast<float>(x), static_cast<float>(y)};
}

void DibujarNumero(const DatosUnidad& u, std::int16_t k) {
  BasUnidad& m = Modulo();
  const gdi::HDC T = Trozo(u, Pieza(k));
  const DatosImagen& info = m.aInfoImagen(u.nImagen);
  const ole::String texto = TextoNumero(u.TextoUnidad);

  gdi::SetTextColor(T, info.nColorNum == 1 ? gdi::RGB(255, 255, 255) : gdi::RGB(0, 0, 0));

  gdi::LOGFONT lf;
  lf.lfHeight = info.nTamañoNum;
  lf.lfWeight = info.bBoldNum ? 800 : 0;
  lf.lfQuality = gdi::DRAFT_QUALITY;
  const gdi::HFONT hFont = gdi::CreateFontIndirectA(&lf);

  const auto [x, y] = PosicionNumero(u, k, texto, info.nTamañoNum);
  const gdi::HGDIOBJ previa = gdi::SelectObject(T, hFont);
  const std::string ansi = ole::ToAnsi(texto);
  gdi::TextOutA(T, ole::CLng(static_cast<double>(x)), ole::CLng(static_cast<double>(y)), ansi.c_str(),
                static_cast<std::int32_t>(ansi.size()));
  gdi::SelectObject(T, previa);
  gdi::DeleteObject(hFont);
}

void ImgCementerio::PintarUnidad(std::int32_t nIndice, bool bImagen, bool bNumero) {
  DibujarUnidad(aUnidades(nIndice), bImagen, bNumero);
}

void ImgCementerio::PintarUnidadRotada(std::int32_t nIndice, std::int16_t k) {
  DibujarUnidadRotada(aUnidades(nIndice), k);
}

void ImgCementerio::PintarNumero(std::int32_t nIndice, std::int16_t k) { DibujarNumero(aUnidades(nIndice), k); }

}  // namespace marvessa
