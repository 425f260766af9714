// Colours as the pictures of the program pass them around: 24 bits packed
// red in the low byte, green in the middle, blue high (what IndexColor and
// the colour ramp give).  Only the canvases turn them into device colours.
#pragma once

#include <cstdint>

using Color = std::int32_t;
constexpr Color Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
constexpr int RedOf(Color c) { return c & 0xFF; }
constexpr int GreenOf(Color c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(Color c) { return (c >> 16) & 0xFF; }
