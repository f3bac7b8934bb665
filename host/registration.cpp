#include "host/registration.h"

#include "platform/ole/std_font.h"
#include "unitmap/img_cementerio.h"
#include "zoomnav/img_zoom.h"

namespace host {

// The runtime's standard objects and the control libraries the host can
// create objects from.
void RegisterControlLibraries() {
  ole::RegisterStandardClasses();
  marvessa::RegistrarMarvessa();
  tollwin::RegistrarTollwin();
}

}  // namespace host
