// The monitor presentation: the whole plan fitted and centred on a
// full-screen form, the host's own (external) or the library's shared one
// shown modally with the cursor hidden (internal), with a title the host
// supplies.
#include <memory>

#include "auxwin/frm_monitor.h"
#include "platform/forms/color.h"
#include "platform/gdi/gdi.h"
#include "platform/ole/convert.h"
#include "platform/ole/invoke.h"
#include "platform/user/input.h"
#include "unitmap/img_cementerio.h"
#include "unitmap/monitor_geometry.h"
#include "unitmap/plan_copy.h"

namespace marvessa {

GeometriaMonitor CalcularMonitor(double W, double H, double FW, double FH) {
  GeometriaMonitor g;
  if (W >= FW || H >= FH) {
    g.A = ole::CLng(FW);
    g.B = ole::CLng(FH);
  } else {
    g.A = ole::CLng(W);
    g.B = ole::CLng(H);
  }
  const double rX = W / g.A;
  const double rY = H / g.B;
  if (rY < rX) {
    g.w = g.A;
    g.h = ole::CLng(H * g.A / W);
    if (W >= FW) {
      g.x = 0;
      g.y = ole::CLng((g.B - g.h) / 2.0);
    } else {
      g.x = ole::CLng((FW - W) / 2);
      g.y = ole::CLng((FH - H) / 2);
    }
  } else {
    g.h = g.B;
    g.w = ole::CLng(W * g.B / H);
    if (H >= FH) {
      g.y = 0;
      g.x = ole::CLng((g.A - g.w) / 2.0);
    } else {
      g.y = ole::CLng((FH - H) / 2);
      g.x = ole::CLng((FW - W) / 2);
    }
  }
  return g;
}

namespace {

ole::Variant Miembro(const ole::Variant& o, std::string_view name) { return ole::Invoke(o, name, ole::Kind::Get); }
void Poner(const ole::Variant& o, std::string_view name, ole::Variant value) {
  ole::Invoke(o, name, ole::Kind::Put, {std::move(value)});
}

// Copies into the title's box the part of the form under it, from row top.
void CopiarFondoTitulo(const ole::Variant& pic, gdi::HDC hDCForm, std::int32_t top) {
  const std::int32_t sw = ole::CLng(Miembro(pic, "ScaleWidth"));
  const std::int32_t sh = ole::CLng(Miembro(pic, "ScaleHeight"));
  const auto hdc = static_cast<gdi::HDC>(ole::CLng(Miembro(pic, "hdc")));
  gdi::StretchBlt(hdc, 0, 0, sw, sh, hDCForm, 0, top, sw, sh, gdi::SRCCOPY);
}

}  // namespace

void ImgCementerio::AsignarEventosMonitor() {
  CmmMonitor.OnClick = [this] { CmmMonitor_Click(); };
}

void ImgCementerio::CmmMonitor_Click() {
  if (bMonitorExterno) {
    bMonitorActivo = false;
    RaiseEvent("Monitor", u"On");
    // A host form that cannot be drawn leaves the presentation undrawn; the
    // click still announces it.
    try {
      ImgPatio_Paint();
    } catch (const ole::RuntimeError&) {
    }
    RaiseEvent("Monitor", u"Presentar");
    return;
  }
  bMonitorActivo = true;
  user::ShowCursor(0);
  sEspectaculoActual = u"";
  // A plan that cannot be drawn (none loaded yet, a host form that is no
  // form) shows no monitor: the click ends with the cursor shown again and
  // the monitor off, so that later repaints do not try it again.
  try {
    ImgPatio_Paint();
    oFrmMonitor()->Show(1, shared_from_this());
  } catch (const ole::RuntimeError&) {
    if (oFrmMonitor().Loaded()) oFrmMonitor()->Unload();
  }
  user::ShowCursor(1);
  bMonitorActivo = false;
}

void ImgCementerio::ActivarMonitor(ole::Bool bActivar) {
  if (bActivar) {
    ImgPatio_Paint();
  } else if (bMonitorActivo && oFrmMonitor().Loaded()) {
    oFrmMonitor()->Unload();
  }
}

void ImgCementerio::PintarMonitor() {
  auto& m = Modulo();
  const ole::ObjectPtr compartido = oFrmMonitor().get();
  if (FrmMonitorExt) forms::AsForm(FrmMonitorExt);  // a host's object that is no form: 13
  const ole::ObjectPtr destino = bMonitorExterno ? FrmMonitorExt : compartido;
  if (!destino) throw ole::RuntimeError(ole::err::ObjectNotSet);
  const std::shared_ptr<forms::Form> form = forms::AsForm(destino);
  const ole::Variant vForm(destino);

  const double W = m.nAnchoImagen, H = m.nAltoImagen;
  const GeometriaMonitor g = CalcularMonitor(W, H, nAnchoFormulario, nAltoFormulario);
  const gdi::HDC hDC = form->hDC();
  const std::int32_t nW = ole::CLng(W), nH = ole::CLng(H);
  const gdi::COLORREF hueco = forms::TranslateColor(ImgPatio.BackColor());
  const auto copiar = [&](std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t sx,
                          std::int32_t sy, std::int32_t sw, std::int32_t sh) {
    CopiarDelPlano(hDC, x, y, w, h, sx, sy, sw, sh, hueco);
  };

  if (g.h < g.B) {
    copiar(0, 0, g.A, g.y, 0, 0, nW, 1);
    copiar(0, g.y + g.h, g.A, g.B - g.y - g.h, 0, ole::CLng(H - 1), nW, 1);
  }
  if (g.w < g.A) {
    copiar(0, 0, g.x, g.B, 0, 0, 1, nH);
    copiar(g.x + g.w, 0, g.A - g.x - g.w, g.B, ole::CLng(W - 3), 0, 1, nH);
  }
  // With side bands the last two columns are left out, matching the right band.
  const std::int32_t anchoOrigen = g.w < g.A ? ole::CLng(W - 2) : nW;
  copiar(g.x, g.y, g.w, g.h, 0, 0, anchoOrigen, nH);
  form->Refresh();

  if (bMonitorExterno) {
    ole::PutPropertyRef(destino, "Imagen", shared_from_this());
  } else {
    ole::String sEspectaculo, sFontName;
    std::int16_t nPosicion = 0;
    ole::Bool bFontBold, bFontItalic, bFontStrikethru, bFontUnderline;
    float nFontSize = 0;
    std::int32_t nColor = 0;
    RaiseEvent("DatosMonitor", sEspectaculo, nPosicion, bFontBold, bFontItalic, sFontName, nFontSize, bFontStrikethru,
               bFontUnderline, nColor);
    bHayEspectaculo = !sEspectaculo.empty();
    if (sEspectaculo != sEspectaculoActual && !sEspectaculo.empty()) {
      const ole::Variant lb = Miembro(vForm, "LbEspectaculo");
      const ole::Variant sombra = Miembro(vForm, "LbSombra");
      const ole::Variant pic = Miembro(vForm, "PicImagenTitulo");
      sEspectaculoActual = sEspectaculo;
      Poner(lb, "AutoSize", ole::Variant(ole::VbTrue));
      Poner(sombra, "AutoSize", ole::Variant(ole::VbTrue));
      Poner(lb, "Caption", ole::Variant(sEspectaculo));
      Poner(sombra, "Caption", ole::Variant(sEspectaculo));
      Poner(lb, "FontBold", ole::Variant(bFontBold));
      Poner(lb, "FontItalic", ole::Variant(bFontItalic));
      Poner(lb, "FontName", ole::Variant(sFontName));
      Poner(lb, "FontSize", ole::Variant(nFontSize));
      ole::PutPropertyRef(ole::CObj(sombra), "Font", ole::CObj(Miembro(lb, "Font")));
      Poner(lb, "ForeColor", ole::Variant(nColor));
      Poner(lb, "AutoSize", ole::Variant(ole::VbFalse));
      Poner(sombra, "AutoSize", ole::Variant(ole::VbFalse));
      Poner(lb, "Top", ole::Variant(0.0f));
      Poner(lb, "Left", ole::Variant(0.0f));
      Poner(lb, "Width", ole::Variant(nAnchoFormulario));
      Poner(sombra, "Top", ole::Variant(3.0f));
      Poner(sombra, "Left", ole::Variant(0.0f));
      Poner(sombra, "Width", Miembro(lb, "Width"));
      Poner(pic, "Top", ole::Variant(nPosicion));
      Poner(pic, "Left", ole::Variant(0.0f));
      Poner(pic, "Width", ole::Variant(nAnchoFormulario));
      Poner(pic, "Height", ole::Variant(ole::CSng(Miembro(lb, "Height")) + 5.0f));
      CopiarFondoTitulo(pic, hDC, nPosicion);
      Poner(pic, "Visible", ole::Variant(ole::VbTrue));
      Poner(lb, "Visible", ole::Variant(ole::VbTrue));
      if (bFontStrikethru) Poner(sombra, "Visible", ole::Variant(ole::VbTrue));
    }
  }

  const ole::Variant pic = Miembro(vForm, "PicImagenTitulo");
  CopiarFondoTitulo(pic, hDC, ole::CLng(Miembro(pic, "Top")));
  ole::Invoke(pic, "Refresh", ole::Kind::Method);
}

}  // namespace marvessa
