// Drawing requests passed straight to the plan surface, in its own device
// pixels: neither the scale nor the view origin applies.
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/ole/convert.h"
#include "platform/user/screen.h"
#include "unitmap/img_cementerio.h"

namespace marvessa {

void ImgCementerio::EscribirPixel(float x, float y, std::int32_t Color) {
  gdi::SetPixel(ImgPatio.hDC(), ole::CLng(x), ole::CLng(y), static_cast<gdi::COLORREF>(Color));
}

// -1 (the invalid colour) outside the surface.
std::int32_t ImgCementerio::LeerPixel(float x, float y) {
  return static_cast<std::int32_t>(gdi::GetPixel(ImgPatio.hDC(), ole::CLng(x), ole::CLng(y)));
}

void ImgCementerio::PonerTexto(float x, float y, const ole::String& Cadena) {
  const std::string ansi = ole::ToAnsi(Cadena);
  gdi::TextOutA(ImgPatio.hDC(), ole::CLng(x), ole::CLng(y), ansi.c_str(), ole::Len(Cadena));
}

void ImgCementerio::Rectangulo(float X1, float Y1, float X2, float Y2) {
  gdi::Rectangle(ImgPatio.hDC(), ole::CLng(X1), ole::CLng(Y1), ole::CLng(X2), ole::CLng(Y2));
}

void ImgCementerio::Arco(float X1, float Y1, float X2, float Y2, float X3, float Y3, float X4, float Y4) {
  gdi::Arc(ImgPatio.hDC(), ole::CLng(X1), ole::CLng(Y1), ole::CLng(X2), ole::CLng(Y2), ole::CLng(X3), ole::CLng(Y3),
           ole::CLng(X4), ole::CLng(Y4));
}

ole::Bool ImgCementerio::Pintar(float x, float y, std::int32_t Color, std::int32_t Tipo) {
  return ole::Bool(gdi::ExtFloodFill(ImgPatio.hDC(), ole::CLng(x), ole::CLng(y), static_cast<gdi::COLORREF>(Color),
                                     static_cast<unsigned>(Tipo)));
}

// In the surface's scale, unrounded, with its fore colour, width and style.
ole::Variant ImgCementerio::Linea(float X1, float Y1, float X2, float Y2) {
  ImgPatio.Line(X1, Y1, X2, Y2);
  return ole::Variant();
}

void ImgCementerio::MantenerImagen() { ImgPatio.SetPicture(ImgPatio.Image()); }

// Nothing here releases the lock: the host does, by locking another
// window or unlocking.
void ImgCementerio::BloquearImagen() { user::LockWindowUpdate(ImgPatio.hWnd()); }

}  // namespace marvessa
