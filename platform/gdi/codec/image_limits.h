#pragma once
// The one place that decides whether a picture of a given size may be
// allocated, so that every reader refuses hostile sizes the same way.
#include <cstdint>
#include <optional>

#include "platform/gdi/codec/image.h"

namespace gdi::codec {

// An error, its message starting with format, when width x height is empty
// or beyond the limits.
std::optional<DecodeError> CheckImageSize(const char* format, std::int64_t width,
                                          std::int64_t height, const Limits& limits);

// An image of that size with every pixel set to fill; call CheckImageSize first.
Image NewImage(std::int32_t width, std::int32_t height, std::uint16_t bitsPerPixel,
               std::uint32_t fill = 0);

}  // namespace gdi::codec
