// Stand-ins for routines of the unit map still being written: each does
// nothing and returns the empty value. Delete a stand-in when its routine
// lands in its own file.
#include "unitmap/img_cementerio.h"

namespace marvessa {

// Navigator frame step.
void ImgCementerio::EnviarMarcoZoom(bool) {}

}  // namespace marvessa
