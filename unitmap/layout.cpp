// Where the children stand and which of them show. Sizes and positions are
// 32-bit floats in the control's pixels, read back from the children as
// they stand.
#include "unitmap/img_cementerio.h"

namespace marvessa {

std::array<forms::Control*, 9> ImgCementerio::BotonesFila() {
  return {&OptZoomMas, &OptZoomMenos, &OptZoom[0], &OptZoom[1], &OptZoom[2],
          &CmmImprimir, &CmmGuardar, &CmmLeyenda, &CmmMonitor};
}

void ImgCementerio::UserControl_Resize() {
  BasUnidad& m = Modulo();
  const float W = ScaleWidth();
  const float H = ScaleHeight();

  ImgPatio.SetTop(0);
  ImgPatio.SetLeft(0);
  ImgPatio.SetHeight(H);
  ImgPatio.SetWidth(W);

  ImgFusion.SetHeight(ImgPatio.ScaleHeight());
  ImgFusion.SetWidth(ImgPatio.ScaleWidth());

  ScrollVer.SetTop(EsquinaSD.Width());
  ScrollVer.SetLeft(W - ScrollVer.Width());
  const float alto = H - EsquinaSD.Height() - EsquinaII.Height();
  ScrollVer.SetHeight(alto < 0 ? 0.0f : alto);

  EsquinaSI.SetLeft(0);
  EsquinaSI.SetTop(0);

  EsquinaII.SetTop(H - ScrollHor.Height());
  EsquinaII.SetLeft(0);

  // The bottom row, each one after the one before it. CmmMonitor lies in
  // the plan surface, whose scale matches the control's.
  forms::Control* anterior = &EsquinaII;
  const auto colocar = [&](forms::Control& c) {
    c.SetTop(EsquinaII.Top());
    c.SetLeft(anterior->Left() + anterior->Width());
    anterior = &c;
  };
  for (forms::Control* c : BotonesFila()) colocar(*c);
  colocar(ScrollHor);

  const float ancho = W - 11.0f * EsquinaII.Width();
  ScrollHor.SetWidth(ancho < 0 ? 0.0f : ancho);

  EsquinaSD.SetTop(0);
  EsquinaSD.SetLeft(ScrollVer.Left());

  EsquinaID.SetLeft(ScrollVer.Left());
  EsquinaID.SetTop(ScrollHor.Top());

  nAnchoVisible = W;
  nAltoVisible = H;

  if (m.nAnchoImagen == 0 && m.nAltoImagen == 0) {
    m.nAnchoImagen = ImgPatio.ScaleWidth();
    m.nAltoImagen = ImgPatio.ScaleHeight();
  }

  if (bMapeado) {
    AjustarEscala(Escala, kAjusteSilencioso, kAnclaCentro, ole::VbTrue);
    ImgPatio_Paint();
  }
}

// And and Or work on the booleans' bits (true is -1), as the host's
// values come.
void ImgCementerio::VisualizarControles(ole::Bool bVisibleHor, ole::Bool bVisibleVer) {
  const auto And = [](ole::Bool a, ole::Bool b) { return ole::Bool::FromRaw(static_cast<std::int16_t>(a.raw() & b.raw())); };
  const auto Or = [](ole::Bool a, ole::Bool b) { return ole::Bool::FromRaw(static_cast<std::int16_t>(a.raw() | b.raw())); };

  ScrollVer.SetVisible(static_cast<bool>(bVisibleVer));
  ScrollHor.SetVisible(static_cast<bool>(bVisibleHor));
  EsquinaSI.SetVisible(static_cast<bool>(And(bVisibleHor, bVisibleVer)));
  EsquinaSD.SetVisible(static_cast<bool>(bVisibleVer));
  EsquinaII.SetVisible(static_cast<bool>(bVisibleHor));
  EsquinaID.SetVisible(static_cast<bool>(Or(bVisibleHor, bVisibleVer)));
  for (forms::Control* c : BotonesFila()) c->SetVisible(true);
}

}  // namespace marvessa
