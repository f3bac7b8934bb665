/*
 * Turns away a picture size that is empty or over the limits, and builds the filled pixel buffer
 * for a size that has passed.
 */
#include "platform/gdi/codec/image_limits.h"

#include <string>

namespace gdi::codec {

std::optional<DecodeError> CheckImageSize(const char* format, std::int64_t width,
                                          std::int64_t height, const Limits& limits) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (width <= 0 || height <= 0) {
    return DecodeError{std::string(format) + ": the picture has no pixels (" + size + ")"};
  }
  // The product is formed only once both sides are within maxSide. With the default limits, 65536
  // x 65536 passes the side tests but its 2^32 pixels exceed 2^28.
  if (width > limits.maxSide || height > limits.maxSide || width * height > limits.maxPixels) {
    return DecodeError{std::string(format) + ": the picture is too large (" + size + " pixels)"};
  }
  return std::nullopt;
}

Image NewImage(std::int32_t width, std::int32_t height, std::uint16_t bitsPerPixel,
               std::uint32_t fill) {
  Image image;
  image.width = width;
  image.height = height;
  image.bitsPerPixel = bitsPerPixel;
  image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
  return image;
}

}  // namespace gdi::codec
