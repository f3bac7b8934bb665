/*
 * Draws button faces and edges out of solid one-pixel rectangles. FillSolid ignores empty
 * rectangles, and the other drawing relies on that for sizes too small to hold an edge. The
 * graphical button goes from back to front: face, picture, caption, edge.
 */
#include "platform/forms/button_face.h"

#include "platform/gdi/gdi.h"

namespace forms::detail {
namespace {

// One ring of the edge: the top and left lines in one colour, the bottom
// and right lines in another (the corners they share go to the latter).
void Ring(gdi::HDC dc, const gdi::RECT& r, gdi::COLORREF topLeft, gdi::COLORREF bottomRight) {
  if (r.right - r.left <= 0 || r.bottom - r.top <= 0) return;
  // Right and bottom are exclusive. In a 1 by 1 rectangle both topLeft lines are empty and the
  // pixel gets bottomRight.
  FillSolid(dc, {r.left, r.top, r.right - 1, r.top + 1}, topLeft);
  FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
  FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  FillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

// Does not clamp: a rectangle 3 wide inset by 2 has width -1, which Ring and FillSolid skip.
gdi::RECT Inset(const gdi::RECT& r, std::int32_t by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }

}  // namespace

void FillSolid(gdi::HDC dc, const gdi::RECT& rect, gdi::COLORREF color) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  const gdi::HBRUSH brush = gdi::CreateSolidBrush(color);
  gdi::FillRect(dc, rect, brush);
  gdi::DeleteObject(brush);
}

void DrawEdge3D(gdi::HDC dc, const gdi::RECT& rect, bool sunken) {
  if (sunken) {
    Ring(dc, rect, kButtonShadow, kButtonHighlight);
    Ring(dc, Inset(rect, 1), kButtonDarkShadow, kButtonLight);
  } else {
    // The outer light colour equals the face colour, so the visible white line is the inner one.
    Ring(dc, rect, kButtonLight, kButtonDarkShadow);
    Ring(dc, Inset(rect, 1), kButtonHighlight, kButtonShadow);
  }
}

void DrawButtonFace(gdi::HDC dc, const gdi::RECT& rect, bool sunken) {
  FillSolid(dc, rect, kButtonFace);
  DrawEdge3D(dc, rect, sunken);
}

gdi::RECT InsideEdge(const gdi::RECT& rect) { return Inset(rect, 2); }

}  // namespace forms::detail

#include "platform/forms/picture.h"

namespace forms::detail {

void DrawGraphicalButton(gdi::HDC dc, const gdi::RECT& rect, const ole::StdPicture* picture,
                         const std::string& captionAnsi, bool sunken) {
  FillSolid(dc, rect, kButtonFace);
  const std::int32_t shift = sunken ? 1 : 0;
  const std::int32_t width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (picture != nullptr && picture->Handle() != 0) {
    const gdi::SIZE size = PicturePixels(*picture);
    // A picture 60 wide on a button 40 wide starts at -10, losing as much on each side.
    DrawPicture(dc, *picture, rect.left + (width - size.cx) / 2 + shift, rect.top + (height - size.cy) / 2 + shift);
  }
  if (!captionAnsi.empty()) {
    const auto length = static_cast<std::int32_t>(captionAnsi.size());
    gdi::SIZE extent;
    gdi::GetTextExtentPoint32A(dc, captionAnsi.c_str(), length, &extent);
    gdi::SetBkMode(dc, gdi::TRANSPARENT);
    gdi::SetTextColor(dc, 0x000000);
    // With a height of 30 and text 13 high the top is 14: the text fills rows 14 to 26, row 27
    // stays free and the edge has 28 and 29.
    gdi::TextOutA(dc, rect.left + (width - extent.cx) / 2 + shift, rect.bottom - 3 - extent.cy + shift,
                  captionAnsi.c_str(), length);
  }
  // Drawn last, so that a large picture or a long caption cannot cover the edge.
  DrawEdge3D(dc, rect, sunken);
}

}  // namespace forms::detail
