// Scale and view position: which part of the plan the view shows and how
// large, kept in step with the scroll bars.
#include <cmath>
#include <limits>

#include "platform/ole/arith.h"
#include "platform/ole/convert.h"
#include "platform/ole/skip_errors.h"
#include "unitmap/bandera_mientras.h"
#include "unitmap/img_cementerio.h"

namespace marvessa {

namespace {

float Redondeado(double x) { return ole::CSng(ole::RoundHalfEven(x)); }

// Positive, finite, and giving a view of nAnchoVista x nAltoVista a visible
// size of finite numbers.
bool EscalaValidaEn(double e, float nAnchoVista, float nAltoVista) {
  if (!(std::isfinite(e) && e > 0)) return false;
  // So small a scale that the visible size overflows, as the 32-bit float it
  // is kept in, shows no more than a zero one.
  const auto Finito = [](double v) { return std::fabs(v) <= std::numeric_limits<float>::max(); };
  const double inversa = 1 / e;
  return Finito(nAnchoVista * inversa) && Finito(nAltoVista * inversa);
}

// The plan's shortfall along one axis at scale e: a negative one means that
// the plan would be smaller than the view by that many plan pixels.
float Falta(float nPlano, float nVista, double e) {
  return ole::CSng(nPlano - ole::RoundHalfEven(nVista * ole::Divide(1, e)));
}

// Where the plan falls short of the view, the scale at which it fills the
// view along the axis of the larger shortfall in plan pixels (a tie fits the
// width). A plan of size 0 (none was found) has nothing to fit to: the asked
// scale stays, as it does when the fitted one is no scale.
double EscalaAjustada(double e, float dH, float dV, float nAnchoPlano, float nAltoPlano, float nAnchoVista,
                      float nAltoVista) {
  if (!(dV < 0 || dH < 0)) return e;
  const bool bAlto = (dV < 0 && dH < 0) ? dV < dH : dV < 0;
  const double nPlano = bAlto ? nAltoPlano : nAnchoPlano;
  if (!(nPlano > 0)) return e;
  const double nVista = bAlto ? nAltoVista : nAnchoVista;
  const double ajustada = ole::Divide(1, ole::Divide(nPlano, nVista));
  return EscalaValidaEn(ajustada, nAnchoVista, nAltoVista) ? ajustada : e;
}

// The plan point under the anchor stays under it as the scale changes; then
// the origin is kept within the plan. The second clamp wins: a plan smaller
// than the view ends against its far edge with a negative origin.
void MoverOrigen(float& nOrigen, float ancla, double EscalaAnterior, double NewEscala, float nVisible,
                 float nPlano) {
  ole::SkipErrors skip;
  skip([&] { nOrigen = ole::CSng(nOrigen + ancla / EscalaAnterior - ancla / NewEscala); });
  skip([&] {
    if (!(nOrigen >= 0)) nOrigen = 0;
    if (nOrigen + nVisible > nPlano) nOrigen = nPlano - nVisible;
  });
}

// A bar's range is the plan's overhang along its axis, including the strip
// under the other bar when both show; a bar that moves goes to the origin.
void AjustarBarra(forms::ScrollBar& barra, bool bAmbas, float nFranja, float dFalta, bool bMover, float nOrigen) {
  ole::SkipErrors skip;
  skip([&] {
    if (bAmbas) dFalta = ole::CSng(double{dFalta} + nFranja);
  });
  if (bMover) skip([&] { barra.SetValue(0); });
  skip([&] { barra.SetMax(ole::CInt(double{dFalta})); });
  if (bMover) skip([&] { barra.SetValue(ole::CInt(double{nOrigen})); });
}

}  // namespace

bool ImgCementerio::EscalaValida(double e) const { return EscalaValidaEn(e, ScaleWidth(), ScaleHeight()); }

void ImgCementerio::AjustarEscala(double NewEscala, float x, float y, ole::Bool bNoMover) {
  auto& m = Modulo();
  ole::SkipErrors skip;
  const bool bNotificar = x != kAjusteSilencioso;
  if (!bNotificar) x = kAnclaCentro;
  {
    // The bars set here do not move the view a second time.
    const BanderaMientras colocando(bColocando);

    // A scale of zero or below, or one that is not a number, shows nothing
    // sensible (the zoom-out steps and the host can reach it): the current
    // scale stays, or 1 when that one is no better.
    if (!EscalaValida(NewEscala)) NewEscala = EscalaValida(Escala) ? Escala : 1.0;
    // The old scale anchors the origin; one that is no scale anchors nothing.
    const double EscalaAnterior = EscalaValida(Escala) ? Escala : NewEscala;

    // The plan fills the view along at least one axis.
    float dV = 0;
    float dH = 0;
    skip([&] { dV = Falta(m.nAltoImagen, ScaleHeight(), NewEscala); });
    skip([&] { dH = Falta(m.nAnchoImagen, ScaleWidth(), NewEscala); });
    skip([&] {
      NewEscala = EscalaAjustada(NewEscala, dH, dV, m.nAnchoImagen, m.nAltoImagen, ScaleWidth(), ScaleHeight());
    });
    skip([&] { dH = Falta(m.nAnchoImagen, ScaleWidth(), NewEscala); });
    skip([&] { dV = Falta(m.nAltoImagen, ScaleHeight(), NewEscala); });
    skip([&] { nAnchoVisible = Redondeado(ScaleWidth() * ole::Divide(1, NewEscala)); });
    skip([&] { nAltoVisible = Redondeado(ScaleHeight() * ole::Divide(1, NewEscala)); });

    if (!bNoMover) {
      skip([&] {
        if (x == kAnclaCentro) x = ScaleWidth() / 2;
        if (y == kAnclaCentro) y = ScaleHeight() / 2;
      });
      MoverOrigen(m.nOrigenX, x, EscalaAnterior, NewEscala, nAnchoVisible, m.nAnchoImagen);
      MoverOrigen(m.nOrigenY, y, EscalaAnterior, NewEscala, nAltoVisible, m.nAltoImagen);
    }

    skip([&] {
      VisualizarControles(ole::Bool(m.nAnchoImagen > nAnchoVisible), ole::Bool(m.nAltoImagen > nAltoVisible));
    });
    AjustarBarra(ScrollHor, ScrollHor.Visible() && ScrollVer.Visible(), ScrollVer.Width(), dH, !bNoMover,
                 m.nOrigenX);
    AjustarBarra(ScrollVer, ScrollVer.Visible() && ScrollHor.Visible(), ScrollHor.Height(), dV, !bNoMover,
                 m.nOrigenY);

    if (m.hDCZoomImg.get() != 0) skip([&] { EnviarMarcoZoom(true); });
  }

  if (!bNotificar) return;
  skip([&] { SetEscala(NewEscala); });
  // The host's handler runs before the repaint.
  skip([&] { RaiseEvent("CambiaEscala", Escala); });
  if (!bNoMover) skip([&] { ImgPatio_Paint(); });
}

void ImgCementerio::ColocarImagen(float PosH, float PosV) {
  auto& m = Modulo();
  bColocando = true;
  // The bound is the bar's range, not the plan size: it includes the strip
  // under the other bar. A position that is no number goes to 0.
  if (!(PosH >= 0)) PosH = 0;
  if (ScrollHor.Max() < PosH) PosH = ScrollHor.Max();
  if (!(PosV >= 0)) PosV = 0;
  if (ScrollVer.Max() < PosV) PosV = ScrollVer.Max();
  m.nOrigenX = PosH;
  m.nOrigenY = PosV;
  ScrollHor.SetValue(ole::CInt(double{PosH}));
  ScrollVer.SetValue(ole::CInt(double{PosV}));
  // A failure here leaves bColocando set and the view unpainted: the bars
  // stay idle until the next placing completes.
  if (m.hDCZoomImg.get() != 0) EnviarMarcoZoom(false);
  bColocando = false;
  ImgPatio_Paint();
}

void ImgCementerio::CentraPatio(const ole::String& sUnidad) {
  auto& m = Modulo();
  if (sUnidad.empty()) {
    ColocarImagen(static_cast<float>(ScrollHor.Max()) / 2, static_cast<float>(ScrollVer.Max()) / 2);
  } else {
    const std::int32_t i = GetIndice(sUnidad);
    if (i == -1) return;
    const DatosUnidad& u = aUnidades(i);
    const std::int16_t nIzquierda = ole::Sub16(u.nLeft, 50);
    const std::int16_t nDerecha = ole::Add16(u.nLeft, 50);
    const std::int16_t nArriba = ole::Sub16(u.nTop, 50);
    const std::int16_t nAbajo = ole::Add16(u.nTop, 50);
    // The view moves only when the corner is less than 50 plan pixels inside
    // an edge of the view, or outside it.
    const bool bFuera = m.nOrigenX > nIzquierda || m.nOrigenX + nAnchoVisible < nDerecha || m.nOrigenY > nArriba ||
                        m.nOrigenY + nAltoVisible < nAbajo;
    if (!bFuera) return;
    // The corner, not the unit's middle, goes to the middle of the view.
    float X = ScrollHor.Max() > 0 ? u.nLeft - nAnchoVisible / 2 : 0;
    float Y = ScrollVer.Max() > 0 ? u.nTop - nAltoVisible / 2 : 0;
    if (X < 0) X = 0;
    if (Y < 0) Y = 0;
    if (ScrollHor.Max() > 0 && X > ScrollHor.Max()) X = ScrollHor.Max();
    if (ScrollVer.Max() > 0 && Y > ScrollVer.Max()) Y = ScrollVer.Max();
    ColocarImagen(X, Y);
  }
  float ValorH = ScrollHor.Value();
  float ValorV = ScrollVer.Value();
  RaiseEvent("ScrollRealizado", ValorH, ValorV);
}

}  // namespace marvessa
