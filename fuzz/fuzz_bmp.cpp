// BMP reader, then the writer on whatever it accepts.
#include <cstddef>
#include <cstdint>

#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::CheckDecoded(gdi::codec::DecodeBmp({data, size}, fuzz::FuzzLimits()));
  return 0;
}
