#include "platform/gdi/raster_ops.h"

#include <cstddef>
#include <cstring>

namespace gdi::detail {
namespace {

// One operation over a block of rows. Each row is its own loop the compiler
// turns into vector code; the destination never overlaps the source (a
// copy within one bitmap reads from a private copy), hence restrict.
template <typename Op>
void Block(std::uint32_t* dest, std::ptrdiff_t destStride, const std::uint32_t* source,
           std::ptrdiff_t sourceStride, std::uint32_t pattern, std::int32_t count, std::int32_t rows, Op op) {
  for (std::int32_t r = 0; r < rows; ++r) {
    std::uint32_t* __restrict d = dest + r * destStride;
    const std::uint32_t* __restrict s = source ? source + r * sourceStride : nullptr;
    for (std::int32_t i = 0; i < count; ++i) d[i] = op(pattern, s ? s[i] : 0u, d[i]);
  }
}

template <typename Op>
void SourceBlock(std::uint32_t* dest, std::ptrdiff_t destStride, const std::uint32_t* source,
                 std::ptrdiff_t sourceStride, std::int32_t count, std::int32_t rows, Op op) {
  for (std::int32_t r = 0; r < rows; ++r) {
    std::uint32_t* __restrict d = dest + r * destStride;
    const std::uint32_t* __restrict s = source + r * sourceStride;
    for (std::int32_t i = 0; i < count; ++i) d[i] = op(s[i], d[i]);
  }
}

template <typename Op>
void FillBlock(std::uint32_t* dest, std::ptrdiff_t destStride, std::int32_t count, std::int32_t rows, Op op) {
  for (std::int32_t r = 0; r < rows; ++r) {
    std::uint32_t* __restrict d = dest + r * destStride;
    for (std::int32_t i = 0; i < count; ++i) d[i] = op(d[i]);
  }
}

}  // namespace

void RopRows(std::uint8_t code, std::uint32_t* dest, std::ptrdiff_t destStride, const std::uint32_t* source,
             std::ptrdiff_t sourceStride, std::uint32_t pattern, std::int32_t count, std::int32_t rows) {
  if (count <= 0 || rows <= 0) return;
  switch (code) {
    case 0xCC:  // SRCCOPY
      for (std::int32_t r = 0; r < rows; ++r)
        std::memcpy(dest + r * destStride, source + r * sourceStride, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
      return;
    case 0xEE:  // SRCPAINT
      SourceBlock(dest, destStride, source, sourceStride, count, rows, [](std::uint32_t s, std::uint32_t d) { return d | s; });
      return;
    case 0x88:  // SRCAND
      SourceBlock(dest, destStride, source, sourceStride, count, rows, [](std::uint32_t s, std::uint32_t d) { return d & s; });
      return;
    case 0x66:  // SRCINVERT
      SourceBlock(dest, destStride, source, sourceStride, count, rows, [](std::uint32_t s, std::uint32_t d) { return d ^ s; });
      return;
    case 0x33:  // NOTSRCCOPY
      SourceBlock(dest, destStride, source, sourceStride, count, rows,
                  [](std::uint32_t s, std::uint32_t) { return ~s & 0xFFFFFFu; });
      return;
    case 0xF0:  // PATCOPY
      FillBlock(dest, destStride, count, rows, [pattern](std::uint32_t) { return pattern; });
      return;
    case 0x00:  // BLACKNESS
      FillBlock(dest, destStride, count, rows, [](std::uint32_t) { return 0u; });
      return;
    case 0xFF:  // WHITENESS
      FillBlock(dest, destStride, count, rows, [](std::uint32_t) { return 0xFFFFFFu; });
      return;
    case 0x55:  // DSTINVERT
      FillBlock(dest, destStride, count, rows, [](std::uint32_t d) { return d ^ 0xFFFFFFu; });
      return;
    case 0xAA:  // the destination unchanged
      return;
    default:
      // Every other code: the operation as the sum of its minterms.
      Block(dest, destStride, source, sourceStride, pattern, count, rows,
            [code](std::uint32_t p, std::uint32_t s, std::uint32_t d) { return ApplyRop(code, p, s, d); });
  }
}

}  // namespace gdi::detail
