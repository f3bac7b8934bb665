#include "unitmap/dc_propio.h"

#include "platform/gdi/gdi.h"

namespace marvessa {

void DCPropio::Liberar() noexcept {
  if (hDC_ == 0) return;
  const gdi::HGDIOBJ bitmap = gdi::GetCurrentObject(hDC_, gdi::OBJ_BITMAP);
  gdi::DeleteDC(hDC_);
  // A memory device context's own one-pixel bitmap is a stock object, which
  // deleting leaves alone.
  if (bitmap != 0) gdi::DeleteObject(bitmap);
  hDC_ = 0;
}

}  // namespace marvessa
