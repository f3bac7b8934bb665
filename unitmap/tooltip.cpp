// The unit tooltip: a fresh balloon for each unit the pointer enters,
// hooked so that its own timer asks for the text, which the host supplies
// through Consulta; released when the pointer leaves and at the end.
#include <memory>

#include "auxwin/proc_tooltip_text.h"
#include "auxwin/tooltip_cla.h"
#include "platform/ole/convert.h"
#include "platform/ole/skip_errors.h"
#include "platform/user/window_proc.h"
#include "unitmap/img_cementerio.h"

namespace marvessa {

// Describes the unit whose index CrearToolTip stored; an index outside the list fails with error 9
// before the host is asked.
void ImgCementerio::PresentarToolTipText() {
  // A copy: the host's handler may replace the unit list.
  const DatosUnidad u = aUnidades(nUnidadBajoRaton);
  ole::String Titulo;
  RaiseEvent("Consulta", u.Unidad, Titulo, sTextoToolTip);

  // These values come from the copy, so they show the unit as it was before the event. They also
  // keep the text from being blank when the host supplies nothing.
  if (bDebugActivo) {
    const ole::String lf(1, u'\n');
    sTextoToolTip += lf + u"Unidad:" + u.Unidad;
    sTextoToolTip += lf + u"TextoUnidad:" + u.TextoUnidad;
    sTextoToolTip += lf + u"nTop:" + ole::CStr(u.nTop);
    sTextoToolTip += lf + u"nLeft:" + ole::CStr(u.nLeft);
    sTextoToolTip += lf + u"nAncho:" + ole::CStr(u.nAncho);
    sTextoToolTip += lf + u"nAlto:" + ole::CStr(u.nAlto);
    sTextoToolTip += lf + u"Estado:" + ole::CStr(u.Estado);
    sTextoToolTip += lf + u"nImagen:" + ole::CStr(u.nImagen);
    sTextoToolTip += lf + u"nImagenRotada:" + ole::CStr(u.nImagenRotada);
    sTextoToolTip += lf + u"nAngulo:" + ole::CStr(u.nAngulo);
    sTextoToolTip += lf + u"bMostrarNumero:" + ole::CStr(ole::Variant(u.bMostrarNumero));
  }

  // When both are blank the balloon is left as it was; otherwise the texts go on untrimmed.
  if (!(ole::Trim(Titulo) + ole::Trim(sTextoToolTip)).empty()) {
    if (!oToolTip) throw ole::RuntimeError(ole::err::ObjectNotSet);
    oToolTip->AddControl(ImgPatio.Face(), sTextoToolTip, Titulo, 1, ole::VbFalse);
  }
}

void ImgCementerio::CrearToolTip(std::int32_t i) {
  // Must come before oToolTip is replaced, while the old window can still be reached to unhook and
  // destroy it.
  LiberarToolTip();
  oToolTip = std::make_shared<TooltipCla>();
  oToolTip->SetBackColor(0x00E1FFFF);
  oToolTip->SetForeColor(0);
  std::int32_t padre = static_cast<std::int32_t>(ImgPatio.hWnd());
  oToolTip->Create(padre);
  std::int32_t ancho = 400;
  oToolTip->SetMaxWidth(ancho);
  std::int32_t visible = 9999999;
  oToolTip->SetVisibleTime(visible);
  std::int32_t retardo = 500;
  oToolTip->SetDelayTime(retardo);
  // Registers the picture with no text yet; PresentarToolTipText adds it again with the real one.
  oToolTip->AddControl(ImgPatio.Face(), u"", u"", 1, ole::VbFalse);
  // Needs the window made by Create. SetWindowLongA returns the procedure it replaces, which is
  // kept here.
  DatosProcToolTip().lpProcAnterior = user::SetWindowLongA(static_cast<user::HWND>(oToolTip->hwnd()), user::GWL_WNDPROC,
                                                           user::ProcToken(&ToolTipWndProc));
  nUnidadBajoRaton = i;
}

void ImgCementerio::LiberarToolTip() {
  if (!oToolTip) return;
  // Unhooked first, while the handle still names a live window.
  RestaurarProcToolTip(static_cast<user::HWND>(oToolTip->hwnd()));
  oToolTip->Destroy();
}

void ImgCementerio::DescargarImagenes() {
  if (!oToolTip) return;
  ole::SkipErrors skip;
  // Each step has its own skip, so a failed unhook does not keep Destroy from running.
  skip([&] { RestaurarProcToolTip(static_cast<user::HWND>(oToolTip->hwnd())); });
  skip([&] { oToolTip->Destroy(); });
}

}  // namespace marvessa
