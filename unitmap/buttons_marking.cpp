// The zoom-by-marking options: a click on one toggles its mode, and the
// plan shows that mode's cursor while it is on. The press that selects an
// option leaves a marker in its Tag, so that its own release keeps the
// option selected instead of ending the mode.
#include "unitmap/img_cementerio.h"

namespace marvessa {

namespace {

constexpr char16_t kNoQuitar[] = u"NoQuitar";
// Images of ListCursores.
constexpr std::int16_t kCursorAcercar = 4;
constexpr std::int16_t kCursorAlejar = 5;

}  // namespace

void ImgCementerio::OptZoomMas_Click() { MarcarZoom_Click(OptZoomMas); }

void ImgCementerio::OptZoomMenos_Click() { MarcarZoom_Click(OptZoomMenos); }

void ImgCementerio::OptZoomMas_MouseUp(std::int16_t&, std::int16_t&, float&, float&) {
  MarcarZoom_MouseUp(OptZoomMas, kCursorAcercar);
}

void ImgCementerio::OptZoomMenos_MouseUp(std::int16_t&, std::int16_t&, float&, float&) {
  MarcarZoom_MouseUp(OptZoomMenos, kCursorAlejar);
}

void ImgCementerio::MarcarZoom_Click(forms::OptionButton& Opcion) {
  if (Opcion.Value()) Opcion.SetTag(kNoQuitar);
  ImgPatio.SetFocus();
}

void ImgCementerio::MarcarZoom_MouseUp(forms::OptionButton& Opcion, std::int16_t nCursor) {
  if (!bMapeado) {
    Opcion.SetValue(false);
    return;
  }
  if (Opcion.Value() && Opcion.Tag() != kNoQuitar) {
    Opcion.SetValue(false);  // selected before this press: the mode ends
  } else {
    Opcion.SetTag(u"");
  }
  if (Opcion.Value()) {
    ImgPatio.SetMouseIcon(ListCursores.ListImages(nCursor).Picture());
    ImgPatio.SetMousePointer(forms::vbCustom);
  } else {
    ImgPatio.SetMousePointer(forms::vbDefault);
  }
}

}  // namespace marvessa
