// The navigator's start, its frame, its picture and the unit map it is
// handed.
#include "zoomnav/img_zoom.h"

#include "platform/forms/picture.h"
#include "platform/forms/scale.h"
#include "platform/forms/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/ole/arith.h"
#include "platform/ole/convert.h"
#include "platform/ole/error.h"
#include "platform/ole/skip_errors.h"

namespace tollwin {

namespace {

constexpr std::int32_t kFondo = 0x00808000;
constexpr std::int32_t kRojo = 0x000000FF;
constexpr std::int32_t kCianPalido = 0x00FFFFC0;
constexpr std::int32_t kNegro = 0x00000000;
constexpr std::int16_t kBordeSolido = 1;
constexpr std::int16_t kBordePunteado = 3;
constexpr unsigned kCargaMedida = gdi::LR_LOADFROMFILE | gdi::LR_CREATEDIBSECTION | gdi::LR_DEFAULTSIZE;  // 0x2050

void Marco(forms::Shape& s, std::int32_t color, float left, float top, float width, float height) {
  s.SetBorderStyle(kBordeSolido);
  s.SetBorderColor(color);
  s.Move(left, top, width, height);
  s.SetVisible(false);
}

}  // namespace

ImgZoom::ImgZoom() {
  // The design places the shapes in twips; the surface then measures in
  // pixels.
  SetBackColor(kFondo);
  Add(ShMarco[0], "ShMarco", 0);
  Add(ShMarco[1], "ShMarco", 1);
  Add(Selector, "Selector");
  Marco(ShMarco[0], kRojo, 0, 0, 528, 492);
  Marco(ShMarco[1], kCianPalido, 12, 12, 492, 456);
  Marco(Selector, kNegro, 0, 0, 0, 0);
  Selector.SetBorderStyle(kBordePunteado);
  SetScaleMode(forms::vbPixels);

  bActivoMoveZoom = ole::VbTrue;
  bImagenCambiada = ole::VbFalse;
}

ImgZoom::~ImgZoom() = default;

void ImgZoom::ColocarMarco(std::int16_t nPosH, std::int16_t nPosV, std::int16_t nAncho, std::int16_t nAlto) {
  if (!oPatio && nCementerio == 0) return;
  forms::Shape& exterior = ShMarco[0];
  forms::Shape& interior = ShMarco[1];
  exterior.SetTop(nPosV);
  exterior.SetLeft(nPosH);
  // A size below 2 ends the call with only the corner moved; a negative one
  // keeps the size.
  if (nAncho >= 0 && nAncho < 2) return;
  if (nAncho >= 2) exterior.SetWidth(ole::Add16(nAncho, 1));
  if (nAlto >= 0 && nAlto < 2) return;
  if (nAlto >= 2) exterior.SetHeight(ole::Add16(nAlto, 1));
  interior.SetTop(exterior.Top() + 1);
  interior.SetLeft(exterior.Left() + 1);
  interior.SetWidth(exterior.Width() - 2);
  interior.SetHeight(exterior.Height() - 2);
  Refresh();
}

void ImgZoom::ColocarMarcoFOX() { ColocarMarco(nLeftMarco, nTopMarco, nAnchoMarco, nAltoMarco); }

void ImgZoom::CargarImagen(const ole::String& stImagen, float nAncho, float nAlto) {
  ole::SkipErrors skip;
  const ole::String fichero = ole::Trim(stImagen);
  // The picture, or none when it cannot be read.
  if (!skip([&] { SetPicture(forms::LoadPicture(ole::ToUtf8(fichero))); }))
    skip([&] { SetPicture(forms::LoadPicture("")); });
  // The control becomes w x h pixels.
  float w = 0;
  float h = 0;
  skip([&] { w = nAncho > 0 ? nAncho : ScaleWidth(); });
  skip([&] { h = nAlto > 0 ? nAlto : ScaleHeight(); });
  skip([&] { SetHeight(h * forms::Screen::TwipsPerPixelY()); });
  skip([&] { SetWidth(w * forms::Screen::TwipsPerPixelX()); });
  // Both lines of the frame show.
  skip([&] { ShMarco[0].SetVisible(true); });
  skip([&] { ShMarco[1].SetVisible(ShMarco[0].Visible()); });
  bImagenCambiada = ole::VbTrue;
  // The bitmap's size; a file that is no BMP measures 0 x 0.
  gdi::BITMAP bm{};
  const gdi::HANDLE hBmp = gdi::LoadImageA(0, ole::ToAnsi(fichero).c_str(), gdi::IMAGE_BITMAP, 0, 0, kCargaMedida);
  gdi::GetObject(hBmp, sizeof bm, &bm);
  skip([&] { nAnchoImg = ole::CInt(static_cast<double>(bm.bmWidth)); });
  skip([&] { nAltoImg = ole::CInt(static_cast<double>(bm.bmHeight)); });
  if (hBmp != 0) gdi::DeleteObject(hBmp);
}

void ImgZoom::UserControl_Paint() {
  if (!bImagenCambiada) return;
  bImagenCambiada = ole::VbFalse;
  RaiseEvent("CambiaTamañoImagen", static_cast<float>(nAnchoImg), static_cast<float>(nAltoImg));
}

// Any automation object stands for the unit map: only its ClickZoom is
// called, by name.
void ImgZoom::AsignaPatio(ole::Variant& ImagenPatio) {
  if (!ImagenPatio.isObject()) throw ole::RuntimeError(ole::err::TypeMismatch);
  oPatio = ole::CObj(ImagenPatio);
}

void ImgZoom::AsignaCementerio(ole::Variant& ImagenCementerio) { nCementerio = ole::CLng(ImagenCementerio); }

void ImgZoom::AsignaObjetoCementerio(ole::Variant& ObjetoCementerio) {
  if (!ObjetoCementerio.isObject()) throw ole::RuntimeError(ole::err::ObjectRequired);
  oCementerio = ole::CObj(ObjetoCementerio);
}

ole::Bool ImgZoom::Pintar(float, float, std::int32_t, std::int32_t) { return ole::VbFalse; }

void ImgZoom::ActivaDebug(ole::Bool) {}

}  // namespace tollwin
