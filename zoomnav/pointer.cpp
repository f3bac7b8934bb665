// The navigator under the pointer: a press or drag recentres the unit map,
// a right-button drag marks a zoom rectangle; mouse, click and key events
// go on to the host.
#include "platform/forms/scale.h"
#include "platform/ole/convert.h"
#include "platform/ole/invoke.h"
#include "zoomnav/img_zoom.h"

namespace tollwin {

namespace {
constexpr std::int16_t kDerecho = 2;
// The zoom rectangle keeps this far from the right and bottom edges.
constexpr float kMargenSelector = 6;
}  // namespace

void ImgZoom::Recentrar(std::int16_t& Button, std::int16_t& Shift, float X, float Y) {
  const float PosH = X - ShMarco[0].Width() / 2;
  const float PosV = Y - ShMarco[0].Height() / 2;
  ole::Variant vButton(Button);
  ole::Variant vShift(Shift);
  ole::Variant vPosH(PosH);
  ole::Variant vPosV(PosV);
  // The unit map answers by placing the frame before the call returns. A
  // failure ends the handling of this event; the platform's guard contains
  // it, so the host goes on.
  if (oPatio) {
    ole::Invoke(oPatio, "ClickZoom", ole::Kind::Method,
                {ole::ByRef(vButton), ole::ByRef(vShift), ole::ByRef(vPosH), ole::ByRef(vPosV)});
    Button = ole::CInt(vButton);
    Shift = ole::CInt(vShift);
  }
  if (nCementerio != 0) RaiseEvent("CementerioClickZoom", Button, Shift, ole::CSng(vPosH), ole::CSng(vPosV));
}

void ImgZoom::UserControl_MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  nXInicio = X;
  nYInicio = Y;
  if (Button == kDerecho && nCementerio != 0) {
    Selector.SetWidth(0);
    Selector.SetHeight(0);
    Selector.SetVisible(true);
  } else {
    if (bActivoMoveZoom) SetMousePointerProperty(forms::vbSizeAll);
    Recentrar(Button, Shift, X, Y);
  }
  RaiseEvent("MouseDown", Button, Shift, X, Y);
}

void ImgZoom::UserControl_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  if (Button == kDerecho && nCementerio != 0) {
    // The upper bound wins on a control narrower than the margin.
    if (X < 0) X = 0;
    const float maxX = ole::CSng(double{ScaleWidth()} - kMargenSelector);
    if (X > maxX) X = maxX;
    if (Y < 0) Y = 0;
    const float maxY = ole::CSng(double{ScaleHeight()} - kMargenSelector);
    if (Y > maxY) Y = maxY;
    DimensionarSelector(X, Y);
  } else if (Button != 0 && bActivoMoveZoom) {
    Recentrar(Button, Shift, X, Y);
  }
  RaiseEvent("MouseMove", Button, Shift, X, Y);
}

void ImgZoom::DimensionarSelector(float X, float Y) {
  const float dx = X - nXInicio;
  const float dy = Y - nYInicio;
  float top = 0, left = 0, width = 0, height = 0;
  if (dx > 0 && dy > 0) {
    top = nYInicio, left = nXInicio, width = dx, height = dy;
  } else if (dx < 0 && dy < 0) {
    top = Y, left = X, width = -dx, height = -dy;
  } else if (dx > 0 && dy < 0) {
    top = Y, left = nXInicio, width = dx, height = -dy;
  } else if (dx < 0 && dy > 0) {
    top = nYInicio, left = X, width = -dx, height = dy;
  }
  // Only the height goes through a whole number.
  height = static_cast<float>(ole::CLng(double{height}));
  Selector.SetTop(top);
  Selector.SetLeft(left);
  Selector.SetWidth(width);
  Selector.SetHeight(height);
  Selector.SetVisible(true);
}

void ImgZoom::UserControl_MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  Selector.SetVisible(false);
  if (Selector.Width() > 5 && Selector.Height() > 5 && nCementerio != 0 && Button == kDerecho) {
    const std::int16_t PosH = ole::CInt(double{Selector.Left()});
    const std::int16_t PosV = ole::CInt(double{Selector.Top()});
    const std::int16_t Ancho = ole::CInt(double{Selector.Width()});
    const std::int16_t Alto = ole::CInt(double{Selector.Height()});
    // The control's outer size: twips in twips scale, else pixels.
    double padreAncho = Width();
    double padreAlto = Height();
    if (ScaleMode() != forms::vbTwips) {
      padreAncho = ScaleX(Width(), forms::vbTwips, forms::vbPixels);
      padreAlto = ScaleY(Height(), forms::vbTwips, forms::vbPixels);
    }
    const std::int32_t AnchoPadre = ole::CLng(padreAncho);
    const std::int32_t AltoPadre = ole::CLng(padreAlto);
    RaiseEvent("CementerioCambioEscala", PosH, PosV, Ancho, Alto, AnchoPadre, AltoPadre);
  }
  SetMousePointerProperty(forms::vbDefault);
  RaiseEvent("MouseUp", Button, Shift, X, Y);
}

void ImgZoom::UserControl_Click() { RaiseEvent("Click"); }
void ImgZoom::UserControl_DblClick() { RaiseEvent("DblClick"); }
void ImgZoom::UserControl_KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) { RaiseEvent("KeyDown", KeyCode, Shift); }
void ImgZoom::UserControl_KeyPress(std::int16_t& KeyAscii) { RaiseEvent("KeyPress", KeyAscii); }

}  // namespace tollwin
