#pragma once
// A memory device context that owns the one bitmap selected into it: the
// pictures of the thread's tables. Replacing or dropping the owner releases
// both, so emptying or redimensioning a table frees what it held.
#include <utility>

#include "platform/gdi/types.h"

namespace marvessa {

class DCPropio {
 public:
  DCPropio() = default;
  // Takes over hDC and the bitmap selected into it (0: owns nothing).
  explicit DCPropio(gdi::HDC hDC) : hDC_(hDC) {}
  DCPropio(DCPropio&& otro) noexcept : hDC_(std::exchange(otro.hDC_, 0)) {}
  DCPropio& operator=(DCPropio&& otro) noexcept {
    if (this != &otro) {
      Liberar();
      hDC_ = std::exchange(otro.hDC_, 0);
    }
    return *this;
  }
  DCPropio(const DCPropio&) = delete;
  DCPropio& operator=(const DCPropio&) = delete;
  ~DCPropio() { Liberar(); }

  // The handle for a call; the owner keeps it.
  gdi::HDC get() const { return hDC_; }

 private:
  void Liberar() noexcept;

  gdi::HDC hDC_ = 0;
};

// A device context someone else owns and releases: used, never released.
using DCPrestado = gdi::HDC;

}  // namespace marvessa
