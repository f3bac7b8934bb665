#pragma once
// The live backend: an SDL2 window that is the screen, the real clock, and
// the real pointer and keys fed into the input path (input.h).
//
// The window shows the composed screen (screen.h) at the screen's size and
// follows it when it changes. Pump is what an idle source calls: it shows
// what changed, then waits for the user's input for at most the time given
// and injects what came. The cursor follows ShowCursor's count and the
// current cursor: standard cursors as the system's own, custom cursors
// from their colour and mask bitmaps.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/user/types.h"

namespace backend::live {

// A fresh run (user::ResetThreadState) on the real clock with a window of
// this size; false with the reason when no window can be opened.
bool Start(std::int32_t width, std::int32_t height, std::string* error = nullptr);
// Closes the window.
void Stop();

// Presents the screen if it changed, then waits up to waitMs for input
// (0: takes only what is there; -1: until some comes) and injects it.
// False once the user has closed the window.
bool Pump(std::int64_t waitMs);
// Shows the composed screen now when it differs from what the window shows.
void Present();

// What the window shows, read back from it: 0x00RRGGBB, top-down.
struct WindowPixels {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> pixels;
};
WindowPixels ReadWindowPixels();

// Where the window's client area lies on the display, and the display's
// usable area, in display pixels.
struct Placement {
  user::RECT window{};
  user::RECT display{};
};
Placement WindowPlacement();

}  // namespace backend::live
