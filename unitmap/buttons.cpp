// The corner buttons and the zoom buttons: a held button repeats its step,
// and the host hears of the end of the move once, after the release.
#include <array>

#include "platform/user/clock.h"
#include "platform/user/event_loop.h"
#include "unitmap/img_cementerio.h"

namespace marvessa {

namespace {

// A held button's first repeat comes only once this much has passed since
// the press.
constexpr double kPrimeraRepeticion = 0.4;

// One small step of a bar towards its start (-1) or its end (+1), within
// 0..Max. Worked in 32 bits: a step that would pass 32767 stops at Max like
// any other, rather than overflowing.
float Avance(const forms::ScrollBar& Barra, std::int16_t nSentido) {
  if (nSentido < 0) {
    const std::int32_t p = std::int32_t{Barra.Value()} - Barra.SmallChange();
    return p < 0 ? 0.0f : static_cast<float>(p);
  }
  const std::int32_t p = std::int32_t{Barra.Value()} + Barra.SmallChange();
  return static_cast<float>(p > Barra.Max() ? Barra.Max() : p);
}

}  // namespace

void ImgCementerio::AsignarEventosBotones() {
  struct Esquina {
    forms::CommandButton* boton;
    std::int16_t h, v;
  };
  const std::array<Esquina, 4> esquinas{{
      {&EsquinaSI, -1, -1},
      {&EsquinaSD, 1, -1},
      {&EsquinaII, -1, 1},
      {&EsquinaID, 1, 1},
  }};
  for (const Esquina& e : esquinas) {
    const std::int16_t h = e.h;
    const std::int16_t v = e.v;
    e.boton->OnMouseDown = [this, h, v](std::int16_t& Button, std::int16_t&, float&, float&) {
      Esquina_MouseDown(Button, h, v);
    };
    e.boton->OnMouseUp = [this](std::int16_t&, std::int16_t&, float&, float&) { Esquina_MouseUp(); };
    e.boton->OnClick = [this] { Esquina_Click(); };
    ReenviarTeclas(*e.boton);
  }

  for (std::int16_t i = 0; i < static_cast<std::int16_t>(OptZoom.size()); ++i) {
    forms::CommandButton& boton = OptZoom[static_cast<std::size_t>(i)];
    boton.OnMouseDown = [this, i](std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
      std::int16_t Index = i;
      OptZoom_MouseDown(Index, Button, Shift, X, Y);
    };
    boton.OnMouseUp = [this, i](std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
      std::int16_t Index = i;
      OptZoom_MouseUp(Index, Button, Shift, X, Y);
    };
    boton.OnClick = [this, i] {
      std::int16_t Index = i;
      OptZoom_Click(Index);
    };
  }

  OptZoomMas.OnClick = [this] { OptZoomMas_Click(); };
  OptZoomMas.OnMouseUp = [this](std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    OptZoomMas_MouseUp(Button, Shift, X, Y);
  };
  OptZoomMenos.OnClick = [this] { OptZoomMenos_Click(); };
  OptZoomMenos.OnMouseUp = [this](std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    OptZoomMenos_MouseUp(Button, Shift, X, Y);
  };

  const std::array<forms::ScrollBar*, 2> barras{&ScrollHor, &ScrollVer};
  for (forms::ScrollBar* barra : barras) {
    barra->OnChange = [this] { Scroll_Cambio(); };
    barra->OnScroll = [this] { Scroll_Cambio(); };
    ReenviarTeclas(*barra);
  }
  ReenviarTeclas(ImgPatio);

  CmmLeyenda.OnMouseMove = [this](std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    CmmLeyenda_MouseMove(Button, Shift, X, Y);
  };
  TimeLeyenda.OnTimer = [this] { TimeLeyenda_Timer(); };
}

void ImgCementerio::RepetirPulsado(bool& bSostenido, const std::function<void()>& Paso) {
  const double tPulsado = double{user::TimeOfDaySeconds()};
  bool bPaso = true;
  bSostenido = true;
  // The release, timers and repaints are handled inside the yields; the
  // release ends the loop by clearing the flag.
  while (bSostenido) {
    while (bSostenido && bPaso) {
      Paso();
      bPaso = false;
      user::DoEvents();
    }
    bPaso = double{user::TimeOfDaySeconds()} > tPulsado + kPrimeraRepeticion;
    user::DoEvents();
  }
}

void ImgCementerio::Esquina_MouseDown(std::int16_t Button, std::int16_t nSentidoH, std::int16_t nSentidoV) {
  if (Button != 1 || !bMapeado) return;
  float H = 0;
  float V = 0;
  RepetirPulsado(bEsquinaPulsada, [&] {
    H = Avance(ScrollHor, nSentidoH);
    V = Avance(ScrollVer, nSentidoV);
    ColocarImagen(H, V);
  });
  RaiseEvent("ScrollRealizado", H, V);
}

void ImgCementerio::Esquina_MouseUp() { bEsquinaPulsada = false; }

void ImgCementerio::Esquina_Click() { ImgPatio.SetFocus(); }

void ImgCementerio::OptZoom_MouseDown(std::int16_t& Index, std::int16_t& Button, std::int16_t&, float&, float&) {
  if (Button != 1 || !bMapeado) return;
  if (Index == 1) {
    // Normal size at once; the release has nothing to end but the flag.
    bZoomPulsado = true;
    AjustarEscala(1.0, kAnclaCentro, kAnclaCentro, ole::VbFalse);
  } else {
    const bool bAcercar = Index == 0;
    RepetirPulsado(bZoomPulsado, [&] {
      AjustarEscala(bAcercar ? Escala + PrecisionEscala : Escala - PrecisionEscala, kAnclaCentro,
                    kAnclaCentro, ole::VbFalse);
    });
  }
  float ValorH = ScrollHor.Value();
  float ValorV = ScrollVer.Value();
  RaiseEvent("ScrollRealizado", ValorH, ValorV);
}

void ImgCementerio::OptZoom_MouseUp(std::int16_t&, std::int16_t&, std::int16_t&, float&, float&) {
  bZoomPulsado = false;
}

void ImgCementerio::OptZoom_Click(std::int16_t&) { ImgPatio.SetFocus(); }

void ImgCementerio::SoltarBotonZoom(std::int16_t&, std::int16_t&, std::int16_t&, float&, float&) {
  bZoomPulsado = false;
}

}  // namespace marvessa
