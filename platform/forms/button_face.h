#pragma once
// The three-dimensional look shared by the graphical buttons and the scroll
// bars: a face in the button colour with a two-pixel edge, raised (light
// above and to the left, dark below and to the right) or sunken (the
// reverse), as the system draws its edges.
#include <string>

#include "platform/gdi/types.h"
#include "platform/user/sys_color.h"

namespace forms::detail {

constexpr gdi::COLORREF kButtonFace = user::GetSysColor(user::COLOR_BTNFACE);
constexpr gdi::COLORREF kButtonHighlight = user::GetSysColor(user::COLOR_BTNHIGHLIGHT);
constexpr gdi::COLORREF kButtonLight = user::GetSysColor(user::COLOR_3DLIGHT);
constexpr gdi::COLORREF kButtonShadow = user::GetSysColor(user::COLOR_BTNSHADOW);
constexpr gdi::COLORREF kButtonDarkShadow = user::GetSysColor(user::COLOR_3DDKSHADOW);

void FillSolid(gdi::HDC dc, const gdi::RECT& rect, gdi::COLORREF color);
// The edge alone, inside the rectangle.
void DrawEdge3D(gdi::HDC dc, const gdi::RECT& rect, bool sunken);
// The face filled, then its edge.
void DrawButtonFace(gdi::HDC dc, const gdi::RECT& rect, bool sunken);
// The rectangle inside the edge.
gdi::RECT InsideEdge(const gdi::RECT& rect);

}  // namespace forms::detail

namespace ole {
class StdPicture;
}

namespace forms::detail {

// A graphical button: the face, the picture centred (its middle shows when
// it is larger than the button), the caption centred along the bottom, and
// the edge; pressed, it is sunken and its content one pixel down and right.
void DrawGraphicalButton(gdi::HDC dc, const gdi::RECT& rect, const ole::StdPicture* picture,
                         const std::string& captionAnsi, bool sunken);

}  // namespace forms::detail
