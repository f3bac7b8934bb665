// The handlers of the children's events, by group.
#include "unitmap/img_cementerio.h"

namespace marvessa {

void ImgCementerio::AsignarEventos() {
  // View painting.
  ImgPatio.OnPaint = [this] { ImgPatio_Paint(); };
  AsignarEventosPlano();
  AsignarEventosBotones();
  AsignarEventosMonitor();
  AsignarEventosImpresion();
}

}  // namespace marvessa
