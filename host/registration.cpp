#include "host/registration.h"

#include "unitmap/img_cementerio.h"

namespace host {

// The control libraries the host can create controls from.
void RegisterControlLibraries() { marvessa::RegistrarMarvessa(); }

}  // namespace host
