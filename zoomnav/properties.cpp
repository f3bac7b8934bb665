// The navigator's own properties and their persistence in the host's
// property bag. Surface properties are set on the surface as they come;
// pictures go through the control's own setters.
#include "platform/forms/color.h"
#include "platform/ole/convert.h"
#include "zoomnav/img_zoom.h"

namespace tollwin {

namespace {

constexpr std::int32_t kForeDefecto = forms::vbButtonText;
constexpr std::int32_t kBackDefecto = forms::vbButtonFace;

// These fix the Variant's integer width, which a bare literal would leave to overload choice.
ole::Variant I16(std::int16_t v) { return ole::Variant(v); }
ole::Variant I32(std::int32_t v) { return ole::Variant(v); }
ole::Variant Ninguna() { return ole::Variant::Nothing(); }

}  // namespace

void ImgZoom::SetBorderColor(std::int32_t value) {
  m_BorderColor = value;
  PropertyChanged("BorderColor");
}

void ImgZoom::SetBorderWidth(std::int16_t value) {
  m_BorderWidth = value;
  PropertyChanged("BorderWidth");
}

void ImgZoom::SetbImgTroceada(ole::Bool value) {
  m_bImgTroceada = value;
  PropertyChanged("bImgTroceada");
}

void ImgZoom::SetPictureProperty(ole::ObjectPtr picture) {
  SetPicture(std::move(picture));
  PropertyChanged("Picture");
}

void ImgZoom::SetMouseIconProperty(ole::ObjectPtr picture) {
  SetMouseIcon(std::move(picture));
  PropertyChanged("MouseIcon");
}

// A press that recentres while bActivoMoveZoom is set, and every button release, also come through
// here, so they report a change just as a host's assignment does.
void ImgZoom::SetMousePointerProperty(std::int16_t value) {
  SetMousePointer(value);
  PropertyChanged("MousePointer");
}

// Only the control's own fields are set; the surface keeps what the constructor gave it, such as
// kFondo and the pixel scale.
void ImgZoom::UserControl_InitProperties() {
  m_BorderColor = 0;
  m_BorderWidth = 0;
  m_bImgTroceada = ole::VbFalse;
}

// A value the bag cannot give as the property's type ends the reading; the
// later properties keep what they had.
void ImgZoom::UserControl_ReadProperties(ole::PropertyBag& PropBag) {
  const auto Leer = [&](const char* nombre, const ole::Variant& defecto) {
    return PropBag.ReadProperty(nombre, defecto);
  };
  SetBorderStyle(ole::CInt(Leer("BorderStyle", I16(0))));
  SetMouseIconProperty(ole::CObj(Leer("MouseIcon", Ninguna())));
  SetPictureProperty(ole::CObj(Leer("Picture", Ninguna())));
  SetPictureProperty(ole::CObj(Leer("Picture", Ninguna())));
  m_bImgTroceada = ole::CBool(Leer("bImgTroceada", I16(0)));
  SetForeColor(ole::CLng(Leer("ForeColor", I32(kForeDefecto))));
  SetScaleLeft(ole::CSng(Leer("ScaleLeft", I16(0))));
  SetScaleTop(ole::CSng(Leer("ScaleTop", I16(0))));
  SetScaleMode(ole::CInt(Leer("ScaleMode", I16(forms::vbTwips))));
  SetDrawWidth(ole::CInt(Leer("DrawWidth", I16(1))));
  SetFillStyle(ole::CInt(Leer("FillStyle", I16(1))));
  SetFillColor(ole::CLng(Leer("FillColor", I32(0))));
  SetPictureProperty(ole::CObj(Leer("Picture", Ninguna())));
  SetBorderStyle(ole::CInt(Leer("BorderStyle", I16(0))));
  SetAutoRedraw(static_cast<bool>(ole::CBool(Leer("AutoRedraw", ole::Variant(ole::VbFalse)))));
  SetBackColor(ole::CLng(Leer("BackColor", I32(kBackDefecto))));
  SetBackStyle(ole::CInt(Leer("BackStyle", I16(1))));
  m_BorderColor = ole::CLng(Leer("BorderColor", I32(0)));
  m_BorderWidth = ole::CInt(Leer("BorderWidth", I16(0)));
  SetDrawMode(ole::CInt(Leer("DrawMode", I16(13))));
  SetDrawStyle(ole::CInt(Leer("DrawStyle", I16(0))));
  SetMouseIconProperty(ole::CObj(Leer("MouseIcon", Ninguna())));
  SetMousePointer(ole::CInt(Leer("MousePointer", I16(forms::vbDefault))));
  m_bImgTroceada = ole::CBool(Leer("bImgTroceada", I16(0)));
}

void ImgZoom::UserControl_WriteProperties(ole::PropertyBag& PropBag) {
  const auto Escribir = [&](const char* nombre, const ole::Variant& valor, const ole::Variant& defecto) {
    PropBag.WriteProperty(nombre, valor, defecto);
  };
  Escribir("BorderStyle", I16(BorderStyle()), I16(0));
  Escribir("MouseIcon", ole::Variant(MouseIcon()), Ninguna());
  Escribir("Picture", ole::Variant(Picture()), Ninguna());
  Escribir("Picture", ole::Variant(Picture()), Ninguna());
  Escribir("bImgTroceada", ole::Variant(m_bImgTroceada), I16(0));
  Escribir("ForeColor", I32(ForeColor()), I32(kForeDefecto));
  Escribir("ScaleLeft", ole::Variant(ScaleLeft()), I16(0));
  Escribir("ScaleTop", ole::Variant(ScaleTop()), I16(0));
  Escribir("ScaleWidth", ole::Variant(ScaleWidth()), I16(3840));
  Escribir("ScaleHeight", ole::Variant(ScaleHeight()), I16(2880));
  Escribir("ScaleMode", I16(ScaleMode()), I16(forms::vbTwips));
  Escribir("DrawWidth", I16(DrawWidth()), I16(1));
  Escribir("FillStyle", I16(FillStyle()), I16(1));
  Escribir("FillColor", I32(FillColor()), I32(0));
  Escribir("Picture", ole::Variant(Picture()), Ninguna());
  Escribir("BorderStyle", I16(BorderStyle()), I16(0));
  Escribir("AutoRedraw", ole::Variant(ole::Bool(AutoRedraw())), ole::Variant(ole::VbFalse));
  Escribir("BackColor", I32(BackColor()), I32(kBackDefecto));
  Escribir("BackStyle", I16(BackStyle()), I16(1));
  Escribir("BorderColor", I32(m_BorderColor), I32(0));
  Escribir("BorderWidth", I16(m_BorderWidth), I16(0));
  Escribir("DrawMode", I16(DrawMode()), I16(13));
  Escribir("DrawStyle", I16(DrawStyle()), I16(0));
  Escribir("MouseIcon", ole::Variant(MouseIcon()), Ninguna());
  Escribir("MousePointer", I16(MousePointer()), I16(forms::vbDefault));
  Escribir("bImgTroceada", ole::Variant(m_bImgTroceada), I16(0));
}

}  // namespace tollwin
