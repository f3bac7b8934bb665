#include "auxwin/frm_monitor.h"

#include "auxwin/proc_tooltip_text.h"
#include "platform/forms/scale.h"
#include "platform/gdi/gdi.h"
#include "platform/ole/convert.h"
#include "platform/user/input.h"

namespace marvessa {

namespace {

void DisenoTitulo(forms::Label& l, std::int32_t color, float top) {
  l.SetCaption(u"Label1");
  l.SetForeColor(color);
  l.Move(0, top, 45, 23);
  l.SetBackStyle(0);
  l.SetAlignment(2);
  l.SetVisible(false);
  const auto font = l.Font();
  font->SetName(u"Haettenschweiler");
  font->SetSize(ole::CCur(15.75));
  font->SetWeight(700);
  font->SetCharset(0);
}

}  // namespace

FrmMonitor::FrmMonitor() {
  SetScaleMode(forms::vbPixels);
  Move(0, 0, static_cast<float>(161 * forms::kTwipsPerPixel), static_cast<float>(98 * forms::kTwipsPerPixel));
  // Covers the whole screen without border or caption; every key reaches
  // the form even while the title's box holds the focus.
  SetBorderStyle(0);
  SetWindowState(forms::vbMaximized);
  SetKeyPreview(true);

  Add(PicImagenTitulo, "PicImagenTitulo");
  PicImagenTitulo.SetScaleMode(forms::vbPixels);
  PicImagenTitulo.Move(15, 10, 109, 43);
  PicImagenTitulo.SetBackColor(0x00FFFFFF);
  PicImagenTitulo.SetBorderStyle(0);
  // What the unit map copies into the box stays across its refreshes.
  PicImagenTitulo.SetAutoRedraw(true);
  PicImagenTitulo.Add(LbEspectaculo, "LbEspectaculo");
  DisenoTitulo(LbEspectaculo, 0x00FFFFFF, 0);
  PicImagenTitulo.Add(LbSombra, "LbSombra");
  DisenoTitulo(LbSombra, 0x00808080, 3);

  OnLoad = [this] { Form_Load(); };
  OnClick = [this] { Unload(); };
  OnKeyPress = [this](std::int16_t&) { Unload(); };
  OnKeyUp = [this](std::int16_t&, std::int16_t&) { Unload(); };
  PicImagenTitulo.OnClick = [this] { Unload(); };
}

void FrmMonitor::Form_Load() { gdi::SetStretchBltMode(hDC(), gdi::HALFTONE); }

// Shown, the form takes the focus from its owner's controls, so that the
// first key closes it.
user::LRESULT FrmMonitor::HandleMessage(user::UINT message, user::WPARAM wParam, user::LPARAM lParam) {
  if (message == user::WM_SHOWWINDOW && wParam != 0) user::SetFocus(hWnd());
  return Form::HandleMessage(message, wParam, lParam);
}

namespace {
struct Compartidos {
  forms::FormSlot<FrmMonitor> monitor;
};
Compartidos& Hilo() {
  thread_local Compartidos c;
  return c;
}
}  // namespace

forms::FormSlot<FrmMonitor>& oFrmMonitor() { return Hilo().monitor; }

void ReiniciarVentanasAuxiliares() {
  Hilo().monitor = forms::FormSlot<FrmMonitor>{};
  DatosProcToolTip() = ProcToolTipText{};
}

}  // namespace marvessa
