#pragma once
// The few figures the sample pictures need beyond the unit map's raster
// kit, which draws everything else.
#include <cstdint>

#include "unitmap/design/raster.h"

namespace host::sample {

using marvessa::design::Blank;
using marvessa::design::FillRect;
using marvessa::design::FrameRect;
using marvessa::design::Image;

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
