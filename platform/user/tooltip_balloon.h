#pragma once
// Layout and drawing of a balloon. Internal to the tooltip class.
#include <string>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/gdi/types.h"
#include "platform/user/sys_color.h"
#include "platform/user/types.h"

namespace user::detail {

// The tip font until WM_SETFONT gives another: the default face at 9 points.
gdi::LOGFONT DefaultBalloonFont();

struct BalloonContent {
  std::string title;  // ANSI
  std::string text;   // ANSI
  int icon = 0;
  COLORREF backColor = GetSysColor(COLOR_INFOBK);
  COLORREF textColor = GetSysColor(COLOR_INFOTEXT);
  std::int32_t maxWidth = -1;  // -1: lines break only at line feeds
  gdi::LOGFONT font = DefaultBalloonFont();  // WM_SETFONT replaces it
};

struct BalloonLayout {
  SIZE size{};           // the whole window, stem included
  bool stemUp = true;    // the stem points up at the tip (the balloon lies below it)
  std::int32_t stemX = 0;  // where the stem meets the box, from the left
  RECT box{};            // the rounded box inside the window
  std::vector<std::string> lines;  // the text, wrapped
};

// The layout for a tip at `tip` on a screen of `screen`; `origin` receives
// the window's top-left corner on the screen.
BalloonLayout LayOutBalloon(const BalloonContent& content, POINT tip, SIZE screen, POINT& origin);
// The window's shape: the rounded box and the stem, one flag per pixel of
// layout.size, row by row.
std::vector<std::uint8_t> BalloonShape(const BalloonLayout& layout);
void DrawBalloon(const gdi::SurfaceView& surface, const BalloonContent& content, const BalloonLayout& layout);

// Text of the balloon in its font; the title is drawn in bold.
SIZE MeasureBalloonText(const gdi::LOGFONT& font, const std::string& ansi, bool bold);
void DrawBalloonText(const gdi::SurfaceView& surface, const gdi::LOGFONT& font, std::int32_t x, std::int32_t y,
                     const std::string& ansi, bool bold, COLORREF color);

}  // namespace user::detail
