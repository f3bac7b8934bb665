#include "host/registration.h"

#include "unitmap/img_cementerio.h"
#include "zoomnav/img_zoom.h"

namespace host {

// The control libraries the host can create controls from.
void RegisterControlLibraries() {
  marvessa::RegistrarMarvessa();
  tollwin::RegistrarTollwin();
}

}  // namespace host
