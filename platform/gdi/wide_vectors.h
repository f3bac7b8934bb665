#pragma once
// Whether the processor has 256-bit integer vectors (AVX2), for the kernels
// that keep a wide variant beside their portable one.

namespace gdi::detail {

#if defined(__x86_64__)
inline bool HasWideVectors() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace gdi::detail
