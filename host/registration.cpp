#include "host/registration.h"

// The libraries' registration functions, weak until every library defines
// its own: a library still without one registers nothing. A weak reference
// does not pull a member out of a static library, so once a library defines
// its function, call it through the library's own header instead.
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
