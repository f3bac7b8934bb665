// View painting: the visible part of every tile copied onto the plan
// surface, stretched by the scale, then the overlays in a fixed order. The
// units are already drawn into the tiles, so a paint draws no unit.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/ole/convert.h"
#include "platform/ole/invoke.h"
#include "platform/ole/skip_errors.h"
#include "unitmap/img_cementerio.h"

namespace marvessa {

namespace {

constexpr std::int32_t kColorTinte = 0x00050566;  // dark red
constexpr std::uint8_t kAlfaTinte = 60;

bool CabeEn32(double v) {
  const double r = ole::RoundHalfEven(v);
  return r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max();
}

// One run of a copy along one axis: destination start and length, source
// start and length.
struct Tramo {
  double destino = 0, largo = 0, origen = 0, largoOrigen = 0;
};

// The runs that show the part of [destino, destino + largo) lying on a
// surface of `superficie` pixels. Whole source pixels only: the first and
// last run may reach a little beyond the surface. When even that leaves the
// 32-bit range (one plan pixel spans more than the surface many times over)
// each source pixel becomes its own run, clamped to just beyond the surface;
// there are then at most a few of them.
std::vector<Tramo> Recortar(const Tramo& t, double superficie) {
  if (!(t.largo > 0) || !(t.largoOrigen > 0)) return {};
  const double f = t.largo / t.largoOrigen;  // surface pixels per source pixel
  const double a = std::clamp(std::floor((0 - t.destino) / f), 0.0, t.largoOrigen);
  const double b = std::clamp(std::ceil((superficie - t.destino) / f), 0.0, t.largoOrigen);
  if (!(a < b)) return {};
  const Tramo recortado{t.destino + a * f, (b - a) * f, t.origen + a, b - a};
  if (CabeEn32(recortado.destino) && CabeEn32(recortado.destino + recortado.largo)) return {recortado};
  std::vector<Tramo> pixeles;
  for (double c = a; c < b; ++c) {
    const double inicio = std::max(t.destino + c * f, -1.0);
    const double fin = std::min(t.destino + (c + 1) * f, superficie + 1);
    if (inicio < fin) pixeles.push_back({inicio, fin - inicio, t.origen + c, 1});
  }
  return pixeles;
}

}  // namespace

bool ImgCementerio::TrozoVisible(std::int16_t i, std::int16_t j, double& dLeft, double& dTop, double& dWidth,
                                 double& dHeight, double& sLeft, double& sTop, double& sWidth, double& sHeight) {
  const auto& m = Modulo();
  const DatosTrozo& t = m.aTrozos(i, j);
  const gdi::RECT rTrozo{t.nLeft, t.nTop, std::int32_t{t.nLeft} + t.nAncho, std::int32_t{t.nTop} + t.nAlto};
  const std::int32_t L = ole::CLng(double{m.nOrigenX});
  const std::int32_t T = ole::CLng(double{m.nOrigenY});
  const gdi::RECT rVisible{L, T, ole::CLng(double{nAnchoVisible} + L), ole::CLng(double{nAltoVisible} + T)};
  gdi::RECT r;
  if (!gdi::IntersectRect(&r, &rTrozo, &rVisible)) return false;
  const std::int32_t W = r.right - r.left;
  const std::int32_t H = r.bottom - r.top;

  // Destination from the unrounded origin, in plan pixels, then scaled.
  double dl = r.left - double{m.nOrigenX};
  if (dl < 0) dl = 0;
  double dt = r.top - double{m.nOrigenY};
  if (dt < 0) dt = 0;
  double dw = W;
  if (W >= nAnchoVisible) dw = nAnchoVisible - dl;
  double dh = H;
  if (H >= nAltoVisible) dh = nAltoVisible - dt;
  dLeft = dl * Escala;
  dTop = dt * Escala;
  dWidth = dw * Escala;
  dHeight = dh * Escala;

  sLeft = r.left - t.nLeft;
  sTop = r.top - t.nTop;
  sWidth = W;
  sHeight = H;
  return true;
}

void ImgCementerio::CopiarTrozo(gdi::HDC hDCTrozo, double dLeft, double dTop, double dWidth, double dHeight,
                                double sLeft, double sTop, double sWidth, double sHeight) {
  const gdi::HDC hDC = ImgPatio.hDC();
  const double valores[] = {dLeft, dTop, dWidth, dHeight, dLeft + dWidth, dTop + dHeight};
  if (std::all_of(std::begin(valores), std::end(valores), CabeEn32)) {
    gdi::StretchBlt(hDC, ole::CLng(dLeft), ole::CLng(dTop), ole::CLng(dWidth), ole::CLng(dHeight), hDCTrozo,
                    ole::CLng(sLeft), ole::CLng(sTop), ole::CLng(sWidth), ole::CLng(sHeight), gdi::SRCCOPY);
    return;
  }
  // Beyond the 32-bit range (the host set a huge Escala without fitting the
  // view to it): the part that lies on the surface is copied.
  const auto columnas = Recortar({dLeft, dWidth, sLeft, sWidth}, ImgPatio.ScaleWidth());
  const auto filas = Recortar({dTop, dHeight, sTop, sHeight}, ImgPatio.ScaleHeight());
  for (const Tramo& fila : filas) {
    for (const Tramo& col : columnas) {
      gdi::StretchBlt(hDC, ole::CLng(col.destino), ole::CLng(fila.destino), ole::CLng(col.largo),
                      ole::CLng(fila.largo), hDCTrozo, ole::CLng(col.origen), ole::CLng(fila.origen),
                      ole::CLng(col.largoOrigen), ole::CLng(fila.largoOrigen), gdi::SRCCOPY);
    }
  }
}

void ImgCementerio::PintarImagenZoom() {
  const auto& m = Modulo();
  if (m.hDCZoomImg.get() == 0) return;
  const std::int32_t w = ole::CLng(double{m.nAnchoZoom});
  const std::int32_t h = ole::CLng(double{m.nAltoZoom});
  gdi::StretchBlt(hDCZoom, 0, 0, w, h, m.hDCZoomImg.get(), 0, 0, w, h, gdi::SRCCOPY);
  // A navigator picture without a navigator object, or one lacking Refresh,
  // must not end the paint: only that call is left out.
  ole::SkipErrors skip;
  skip([&] { ole::Invoke(oZoom, "Refresh", ole::Kind::Method); });
}

void ImgCementerio::DifuminarBloqueo() {
  if (!bDifuminarBloqueoVta) return;
  ImgFusion.SetBackColor(kColorTinte);
  const std::int32_t w = ole::CLng(double{ImgPatio.ScaleWidth()});
  const std::int32_t h = ole::CLng(double{ImgPatio.ScaleHeight()});
  gdi::BLENDFUNCTION blend;
  blend.BlendOp = gdi::AC_SRC_OVER;
  blend.BlendFlags = 0;
  blend.SourceConstantAlpha = kAlfaTinte;
  blend.AlphaFormat = 0;
  gdi::AlphaBlend(ImgPatio.hDC(), 0, 0, w, h, ImgFusion.hDC(), 0, 0, w, h, blend);
}

void ImgCementerio::ImgPatio_Paint() {
  auto& m = Modulo();
  gdi::SetStretchBltMode(ImgPatio.hDC(), gdi::HALFTONE);
  // A scale of zero, below zero or no number at all (the host may store
  // any) shows no plan rather than a mirrored or collapsed one.
  if (EscalaValida(Escala)) {
    const std::int16_t nFilas = m.nTrozosI;
    for (std::int16_t i = 0; i <= nFilas; ++i) {
      for (std::int16_t j = 0; j <= m.nTrozosJ; ++j) {
        double dLeft, dTop, dWidth, dHeight, sLeft, sTop, sWidth, sHeight;
        if (!TrozoVisible(i, j, dLeft, dTop, dWidth, dHeight, sLeft, sTop, sWidth, sHeight)) continue;
        CopiarTrozo(m.aTrozos(i, j).hDC.get(), dLeft, dTop, dWidth, dHeight, sLeft, sTop, sWidth, sHeight);
      }
    }
  }
  if (bLeyendaVisible) PintarLeyenda();
  PintarImagenZoom();
  DifuminarBloqueo();
  ImgPatio.Refresh();
  if ((FrmMonitorExt && bMonitorExterno) || bMonitorActivo) PintarMonitor();
}

}  // namespace marvessa
