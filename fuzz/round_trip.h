#pragma once
// What every fuzz target checks of a picture a reader accepted: a sound
// pixel buffer that survives the BMP writer and reader unchanged.
#include <cstdlib>
#include <variant>

#include "platform/gdi/codec/image.h"

namespace fuzz {

// Small enough that every accepted picture fits the fuzzer's memory limit.
inline gdi::codec::Limits FuzzLimits() {
  gdi::codec::Limits limits;
  limits.maxPixels = std::int64_t{1} << 18;
  limits.maxSide = 1 << 14;
  return limits;
}

inline void Check(bool ok) {
  if (!ok) std::abort();
}

inline void CheckDecoded(const gdi::codec::Decoded& decoded) {
  using gdi::codec::Image;
  const auto* image = std::get_if<Image>(&decoded);
  if (!image) {
    Check(!std::get<gdi::codec::DecodeError>(decoded).message.empty());
    return;
  }
  Check(image->width > 0 && image->height > 0);
  Check(image->pixels.size() ==
        static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height));
  if (!image->hasAlpha) {
    for (std::uint32_t p : image->pixels) Check((p >> 24) == 0);
  }
  const auto bytes = gdi::codec::EncodeBmp24(*image);
  const auto back = gdi::codec::DecodeBmp(bytes, FuzzLimits());
  const auto* copy = std::get_if<Image>(&back);
  Check(copy && copy->width == image->width && copy->height == image->height);
  for (std::size_t i = 0; i < image->pixels.size(); ++i) {
    Check(copy->pixels[i] == (image->pixels[i] & 0x00FFFFFFu));
  }
}

}  // namespace fuzz
