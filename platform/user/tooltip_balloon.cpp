/*
 * Turns a balloon's content into wrapped lines, a box with a stem, a per-pixel shape and finally
 * pixels. LayOutBalloon comes first; BalloonShape and DrawBalloon take its result and share one
 * inside test, so the mask and the outline agree. The layout is in window coordinates, and only
 * the origin is a screen position. DrawBalloon measures the text again, so it needs the title,
 * icon and font that the layout was made with.
 */
#include <algorithm>

#include "platform/user/tooltip_balloon.h"

namespace user::detail {
namespace {

constexpr std::int32_t kPadding = 8;
constexpr std::int32_t kIcon = 16;
constexpr std::int32_t kGap = 6;
constexpr std::int32_t kStemHeight = 12;
constexpr std::int32_t kStemWidth = 12;
constexpr std::int32_t kStemOffset = 16;  // from the box's left edge to the stem
constexpr std::int32_t kRadius = 8;
constexpr COLORREF kOutline = 0x00000000;

// Lines break at line feeds and, with a maximum width, between words; a
// word wider than the width stands on a line of its own.
std::vector<std::string> Wrap(const gdi::LOGFONT& font, const std::string& text, std::int32_t width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The test includes the end of the text, so empty text still gives one empty line, and "a\n"
  // gives "a" and an empty line.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    std::string line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
      std::size_t next = paragraph.find(' ', at);
      if (next == std::string::npos) next = paragraph.size();
      const std::string word = paragraph.substr(at, next - at);
      // Leading spaces vanish because an empty line takes the next word as it is; runs of spaces
      // between words are kept.
      const std::string joined = line.empty() ? word : line + " " + word;
      if (width > 0 && !line.empty() && MeasureBalloonText(font, joined, false).cx > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = joined;
      }
      at = next + 1;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Measures the distance to the nearest point of the box shrunk by the radius. In a box at (0, 0),
// pixel (3, 2) is nearest to (8, 8): 25 + 36 = 61 is within 64, while (0, 0) gives 128 and is cut
// off. The clamps need a box at least 2 * 8 + 1 = 17 pixels each way.
bool InRoundedBox(const RECT& box, std::int32_t x, std::int32_t y) {
  if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) return false;
  const std::int32_t cx = std::clamp(x, box.left + kRadius, box.right - 1 - kRadius);
  const std::int32_t cy = std::clamp(y, box.top + kRadius, box.bottom - 1 - kRadius);
  const std::int32_t dx = x - cx, dy = y - cy;
  return dx * dx + dy * dy <= kRadius * kRadius;
}

bool InStem(const BalloonLayout& layout, std::int32_t x, std::int32_t y) {
  // A triangle from the box edge to the tip at the stem's left end.
  const std::int32_t depth = layout.stemUp ? layout.box.top - 1 - y : y - layout.box.bottom;
  if (depth < 0 || depth >= kStemHeight) return false;
  const std::int32_t left = layout.stemX;
  // depth is 0 on the row next to the box and 11 at the tip, so the right edge runs from left + 12
  // to left + 1 while the left edge stays upright.
  const std::int32_t right = layout.stemX + kStemWidth * (kStemHeight - depth) / kStemHeight;
  return x >= left && x <= right;
}

bool InBalloon(const BalloonLayout& layout, std::int32_t x, std::int32_t y) {
  return InRoundedBox(layout.box, x, y) || InStem(layout, x, y);
}

}  // namespace

BalloonLayout LayOutBalloon(const BalloonContent& content, POINT tip, SIZE screen, POINT& origin) {
  BalloonLayout layout;
  // A width of 0 tells Wrap not to break between words.
  layout.lines = Wrap(content.font, content.text, content.maxWidth > 0 ? content.maxWidth : 0);
  std::int32_t width = 0, height = 0;
  if (!content.title.empty()) {
    const SIZE t = MeasureBalloonText(content.font, content.title, true);
    // The icon counts only beside a title; DrawBalloon draws it under the same condition.
    width = t.cx + (content.icon ? kIcon + kGap : 0);
    height = std::max(t.cy, content.icon ? kIcon : 0) + kGap;
  }
  for (const std::string& line : layout.lines) {
    const SIZE s = MeasureBalloonText(content.font, line, false);
    width = std::max(width, s.cx);
    height += s.cy;
  }
  const SIZE box{width + 2 * kPadding, height + 2 * kPadding};
  // At least 16 + 12 + 8 = 36 wide, which leaves room for the stem between the rounded corners and
  // keeps the stemX clamp below in order.
  layout.size = SIZE{std::max(box.cx, kStemOffset + kStemWidth + kRadius), box.cy + kStemHeight};
  // Below the tip if it fits there whole, else above. On a 768 high screen a balloon 60 high goes
  // below a tip at 708, but for one at 709 it starts at 649.
  layout.stemUp = tip.y + layout.size.cy <= screen.cy;
  // The inner max keeps the clamp's bounds in order when the balloon is wider than the screen; it
  // then starts at 0.
  origin.x = std::clamp(tip.x - kStemOffset, 0, std::max(screen.cx - layout.size.cx, 0));
  origin.y = layout.stemUp ? tip.y : tip.y - layout.size.cy;
  // Usually 16; near a screen edge the box stops and the stem moves along it. With a screen 1024
  // wide and a balloon of 200, a tip at 1000 gives origin 824 and stem 176; at 1020 the stem stops
  // at 180.
  layout.stemX = std::clamp(tip.x - origin.x, kRadius, layout.size.cx - kRadius - kStemWidth);
  layout.box = layout.stemUp ? RECT{0, kStemHeight, layout.size.cx, layout.size.cy}
                             : RECT{0, 0, layout.size.cx, layout.size.cy - kStemHeight};
  return layout;
}

std::vector<std::uint8_t> BalloonShape(const BalloonLayout& layout) {
  std::vector<std::uint8_t> shape;
  shape.reserve(static_cast<std::size_t>(layout.size.cx) * static_cast<std::size_t>(layout.size.cy));
  for (std::int32_t y = 0; y < layout.size.cy; ++y) {
    for (std::int32_t x = 0; x < layout.size.cx; ++x) shape.push_back(InBalloon(layout, x, y) ? 1 : 0);
  }
  return shape;
}

void DrawBalloon(const gdi::SurfaceView& surface, const BalloonContent& content, const BalloonLayout& layout) {
  // The colour is kept as given, so its high byte is masked off before conversion.
  const std::uint32_t back = gdi::PixelFromColor(content.backColor & 0xFFFFFF);
  const std::uint32_t outline = gdi::PixelFromColor(kOutline);
  auto inside = [&](std::int32_t x, std::int32_t y) { return InBalloon(layout, x, y); };
  for (std::int32_t y = 0; y < surface.height; ++y) {
    std::uint32_t* row = surface.row(y);
    for (std::int32_t x = 0; x < surface.width; ++x) {
      if (!inside(x, y)) continue;  // the corners keep what was there
      // A pixel is outline when one of its four neighbours lies outside. Where the stem joins the
      // box both sides are inside, so no line divides them.
      const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
      row[x] = edge ? outline : back;
    }
  }
  std::int32_t x = layout.box.left + kPadding, y = layout.box.top + kPadding;
  if (!content.title.empty()) {
    if (content.icon) {
      // The icon mark: a disc in the icon's colour.
      static constexpr COLORREF kIconColors[] = {0, 0x00D77800, 0x0000C0FF, 0x000000E0};
      const std::uint32_t mark = gdi::PixelFromColor(kIconColors[std::clamp(content.icon, 0, 3)]);
      for (std::int32_t dy = 0; dy < kIcon; ++dy) {
        for (std::int32_t dx = 0; dx < kIcon; ++dx) {
          // Distances are doubled to measure from pixel centres in whole numbers: columns 0 to 15
          // give -15 to 15, and the corner's 225 + 225 exceeds 256.
          const std::int32_t ex = 2 * dx + 1 - kIcon, ey = 2 * dy + 1 - kIcon;
          const std::int32_t px = x + dx, py = y + dy;
          if (ex * ex + ey * ey <= kIcon * kIcon && px < surface.width && py < surface.height) {
            surface.row(py)[px] = mark;
          }
        }
      }
      x += kIcon + kGap;
    }
    DrawBalloonText(surface, content.font, x, y, content.title, true, content.textColor);
    // Must advance by the title height LayOutBalloon counted, or the text would no longer fit the
    // box.
    y += std::max(MeasureBalloonText(content.font, content.title, true).cy, content.icon ? kIcon : 0) + kGap;
    x = layout.box.left + kPadding;
  }
  for (const std::string& line : layout.lines) {
    DrawBalloonText(surface, content.font, x, y, line, false, content.textColor);
    y += MeasureBalloonText(content.font, line, false).cy;
  }
}

}  // namespace user::detail
