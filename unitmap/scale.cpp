// Scale and view position: which part of the plan the view shows and how
// large, kept in step with the scroll bars.
#include <cmath>
#include <limits>

#include "platform/ole/arith.h"
#include "platform/ole/convert.h"
#include "platform/ole/skip_errors.h"
#include "unitmap/img_cementerio.h"

namespace marvessa {

namespace {

float Redondeado(double x) { return ole::CSng(ole::RoundHalfEven(x)); }

}  // namespace

bool ImgCementerio::EscalaValida(double e) const {
  if (!(std::isfinite(e) && e > 0)) return false;
  // So small a scale that the visible size overflows, as the 32-bit float it
  // is kept in, shows no more than a zero one.
  const auto Finito = [](double v) { return std::fabs(v) <= std::numeric_limits<float>::max(); };
  const double inversa = 1 / e;
  return Finito(ScaleWidth() * inversa) && Finito(ScaleHeight() * inversa);
}

void ImgCementerio::AjustarEscala(double NewEscala, float x, float y, ole::Bool bNoMover) {
  auto& m = Modulo();
  ole::SkipErrors skip;
  const bool bNotificar = x != kAjusteSilencioso;
  if (!bNotificar) x = kAnclaCentro;
  bColocando = true;

  // A scale of zero or below, or one that is not a number, shows nothing
  // sensible (the zoom-out steps and the host can reach it): the current
  // scale stays, or 1 when that one is no better.
  if (!EscalaValida(NewEscala)) NewEscala = EscalaValida(Escala) ? Escala : 1.0;
  // The old scale anchors the origin; one that is no scale anchors nothing.
  const double EscalaAnterior = EscalaValida(Escala) ? Escala : NewEscala;

  // Shortfalls: a negative one means that at NewEscala the plan would be
  // smaller than the view along that axis by that many plan pixels.
  float dV = 0;
  float dH = 0;
  const auto FaltaV = [&] {
    dV = ole::CSng(m.nAltoImagen - ole::RoundHalfEven(ScaleHeight() * ole::Divide(1, NewEscala)));
  };
  const auto FaltaH = [&] {
    dH = ole::CSng(m.nAnchoImagen - ole::RoundHalfEven(ScaleWidth() * ole::Divide(1, NewEscala)));
  };
  skip(FaltaV);
  skip(FaltaH);
  skip([&] {
    if (!(dV < 0 || dH < 0)) return;
    // The larger shortfall in plan pixels is fitted; a tie fits the width.
    const bool bAlto = (dV < 0 && dH < 0) ? dV < dH : dV < 0;
    const double nPlano = bAlto ? m.nAltoImagen : m.nAnchoImagen;
    // A plan of size 0 (none was found) has nothing to fit to: the asked
    // scale stays.
    if (!(nPlano > 0)) return;
    const double nVista = bAlto ? ScaleHeight() : ScaleWidth();
    const double ajustada = ole::Divide(1, ole::Divide(nPlano, nVista));
    if (!EscalaValida(ajustada)) return;
    NewEscala = ajustada;
  });
  skip(FaltaH);
  skip(FaltaV);
  skip([&] { nAnchoVisible = Redondeado(ScaleWidth() * ole::Divide(1, NewEscala)); });
  skip([&] { nAltoVisible = Redondeado(ScaleHeight() * ole::Divide(1, NewEscala)); });

  if (!bNoMover) {
    skip([&] {
      if (x == kAnclaCentro) x = ScaleWidth() / 2;
      if (y == kAnclaCentro) y = ScaleHeight() / 2;
    });
    // The old scale is still in Escala here, so the plan point under the
    // anchor stays under it.
    skip([&] { m.nOrigenX = ole::CSng(m.nOrigenX + x / EscalaAnterior - x / NewEscala); });
    skip([&] { m.nOrigenY = ole::CSng(m.nOrigenY + y / EscalaAnterior - y / NewEscala); });
    // The second clamp wins: a plan narrower than the view ends against its
    // right edge with a negative origin.
    skip([&] {
      if (!(m.nOrigenX >= 0)) m.nOrigenX = 0;
      if (m.nOrigenX + nAnchoVisible > m.nAnchoImagen) m.nOrigenX = m.nAnchoImagen - nAnchoVisible;
    });
    skip([&] {
      if (!(m.nOrigenY >= 0)) m.nOrigenY = 0;
      if (m.nOrigenY + nAltoVisible > m.nAltoImagen) m.nOrigenY = m.nAltoImagen - nAltoVisible;
    });
  }

  skip([&] {
    VisualizarControles(ole::Bool(m.nAnchoImagen > nAnchoVisible), ole::Bool(m.nAltoImagen > nAltoVisible));
  });

  // The range of each bar includes the strip under the other bar when both
  // show.
  skip([&] {
    if (ScrollHor.Visible() && ScrollVer.Visible()) dH = ole::CSng(double{dH} + ScrollVer.Width());
  });
  if (!bNoMover) skip([&] { ScrollHor.SetValue(0); });
  skip([&] { ScrollHor.SetMax(ole::CInt(double{dH})); });
  if (!bNoMover) skip([&] { ScrollHor.SetValue(ole::CInt(double{m.nOrigenX})); });

  skip([&] {
    if (ScrollVer.Visible() && ScrollHor.Visible()) dV = ole::CSng(double{dV} + ScrollHor.Height());
  });
  if (!bNoMover) skip([&] { ScrollVer.SetValue(0); });
  skip([&] { ScrollVer.SetMax(ole::CInt(double{dV})); });
  if (!bNoMover) skip([&] { ScrollVer.SetValue(ole::CInt(double{m.nOrigenY})); });

  if (m.hDCZoomImg != 0) skip([&] { EnviarMarcoZoom(true); });

  bColocando = false;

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
  // A failure here leaves bColocando set and the view unpainted.
  if (m.hDCZoomImg != 0) EnviarMarcoZoom(false);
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
