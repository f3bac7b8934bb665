#pragma once
// Just enough drawing on a pixel buffer to paint the sample pictures.
#include <cstdint>

#include "platform/gdi/codec/image.h"

namespace host::sample {

using gdi::codec::Image;

Image MakeImage(std::int32_t width, std::int32_t height, std::uint32_t fill);

void FillRect(Image& image, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
              std::uint32_t pixel);
void FrameRect(Image& image, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
               std::uint32_t pixel);
// The ellipse inscribed in the box, filled; shade darkens towards the lower
// right by up to that many levels per channel.
void FillEllipse(Image& image, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                 std::uint32_t pixel, int shade = 0);
// Copies the shape of a picture (pixels other than `outside`) as white on
// black, or black on white when inverse.
Image MaskOf(const Image& picture, std::uint32_t outside, bool inverse);
// A smaller copy, each pixel the average of the block it covers.
Image Shrink(const Image& image, std::int32_t width, std::int32_t height);

std::uint32_t Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b);

}  // namespace host::sample
