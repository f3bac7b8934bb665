#include "host/registration.h"

// The libraries' registration functions, weak until every library defines
// its own: a library still without one registers nothing.
namespace marvessa {
[[gnu::weak]] void RegistrarMarvessa();
}  // namespace marvessa
namespace tollwin {
[[gnu::weak]] void RegistrarTollwin();
}  // namespace tollwin

namespace host {

void RegisterControlLibraries() {
  if (marvessa::RegistrarMarvessa) marvessa::RegistrarMarvessa();
  if (tollwin::RegistrarTollwin) tollwin::RegistrarTollwin();
}

}  // namespace host
