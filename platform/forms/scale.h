#pragma once
// Scale modes: the units in which a container measures its surface and
// places its children, and their size in twips.
#include <cstdint>

namespace forms {

// Twips per pixel of the screen (96 dots per inch).
constexpr std::int32_t kTwipsPerPixel = 15;

// ScaleMode values.
constexpr std::int16_t vbUser = 0;
constexpr std::int16_t vbTwips = 1;
constexpr std::int16_t vbPoints = 2;
constexpr std::int16_t vbPixels = 3;
constexpr std::int16_t vbCharacters = 4;
constexpr std::int16_t vbInches = 5;
constexpr std::int16_t vbMillimeters = 6;
constexpr std::int16_t vbCentimeters = 7;

// Twips in one unit of a fixed scale mode (1 to 7), across or down (a
// character cell is 120 x 240 twips). Other modes: error 380.
double TwipsPerUnit(std::int16_t scaleMode, bool vertical);

// A 64-bit value to the nearest pixel (half to even), pulled into 32 bits.
std::int32_t RoundPixels(double pixels);

}  // namespace forms
