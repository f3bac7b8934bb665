// Stand-ins for the auxiliary windows' routines still being written.
#include "auxwin/proc_tooltip_text.h"

namespace marvessa {

std::uintptr_t IniciarTimerCtrl(user::HWND, std::uintptr_t, std::uint32_t) { return 0; }

}  // namespace marvessa
