#include "platform/user/tooltip_balloon.h"

namespace user::detail {

// Cell metrics of the default tip font at 96 dots per inch.
constexpr std::int32_t kLineHeight = 16;
constexpr std::int32_t kCharWidth = 7;
constexpr std::int32_t kBoldCharWidth = 8;

SIZE MeasureBalloonText(const std::string& ansi, bool bold) {
  const auto count = static_cast<std::int32_t>(ansi.size());
  return SIZE{count * (bold ? kBoldCharWidth : kCharWidth), kLineHeight};
}

// Left for the drawing layer's text output (TextOut through a device
// context on the balloon's pixels, with its font selected).
void DrawBalloonText(const gdi::SurfaceView&, std::int32_t, std::int32_t, const std::string&, bool, COLORREF) {}

}  // namespace user::detail
