// The scroll bars moved by the user, and the keys of the children passed on
// to the host.
#include "unitmap/img_cementerio.h"

namespace marvessa {

void ImgCementerio::Scroll_Cambio() {
  // The control's own moves of the bars (bColocando) are not the user's.
  if (!bMapeado || bColocando) return;
  ColocarImagen(static_cast<float>(ScrollHor.Value()), static_cast<float>(ScrollVer.Value()));
  float ValorH = static_cast<float>(ScrollHor.Value());
  float ValorV = static_cast<float>(ScrollVer.Value());
  RaiseEvent("ScrollRealizado", ValorH, ValorV);
}

void ImgCementerio::ReenviarTeclas(forms::Control& Hijo) {
  Hijo.OnKeyDown = [this](std::int16_t& KeyCode, std::int16_t& Shift) { RaiseEvent("KeyDown", KeyCode, Shift); };
  // The host hears a release as KeyPress, with the key code and shift of the
  // release; KeyUp is never raised.
  Hijo.OnKeyUp = [this](std::int16_t& KeyCode, std::int16_t& Shift) { RaiseEvent("KeyPress", KeyCode, Shift); };
}

void ImgCementerio::UserControl_KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) {
  RaiseEvent("KeyDown", KeyCode, Shift);
}

}  // namespace marvessa
