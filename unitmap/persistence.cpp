// The settings kept in the container's property bag: what first placement
// sets, what a load reads back and what a save writes, and the plan
// surface's picture and image behind the Picture and Image properties.
#include "platform/ole/convert.h"
#include "unitmap/img_cementerio.h"

namespace marvessa {

namespace {

ole::Variant Entero(std::int16_t n) { return ole::Variant(n); }

}  // namespace

// Straight into the fields: first placement records no change. The scroll
// steps keep their design values, which the first save then stores.
void ImgCementerio::UserControl_InitProperties() {
  bCrearUnidad = ole::VbTrue;
  Escala = 1;
  bMapeado = ole::VbFalse;
  bAcumular = ole::VbFalse;
}

// A value that does not convert ends the read at its key; the keys after
// it keep what they had.
void ImgCementerio::UserControl_ReadProperties(ole::PropertyBag& PropBag) {
  SetMouseIcon(ole::CObj(PropBag.ReadProperty("MouseIcon", ole::Variant::Nothing())));
  ScrollVer.SetSmallChange(ole::CInt(PropBag.ReadProperty("PasoCortoV", Entero(10))));
  ScrollHor.SetSmallChange(ole::CInt(PropBag.ReadProperty("PasoCortoH", Entero(10))));
  ScrollVer.SetLargeChange(ole::CInt(PropBag.ReadProperty("PasoLargoV", Entero(50))));
  ScrollHor.SetLargeChange(ole::CInt(PropBag.ReadProperty("PasoLargoH", Entero(50))));
  SetScaleLeft(ole::CSng(PropBag.ReadProperty("ScaleLeft", Entero(0))));
  SetScaleTop(ole::CSng(PropBag.ReadProperty("ScaleTop", Entero(0))));
  SetPicture(ole::CObj(PropBag.ReadProperty("Picture", ole::Variant::Nothing())));
  SetPicture(ole::CObj(PropBag.ReadProperty("Picture", ole::Variant::Nothing())));
  bMapeado = ole::CBool(PropBag.ReadProperty("bMapeado", ole::Variant(ole::VbFalse)));
  bAcumular = ole::CBool(PropBag.ReadProperty("bAcumular", ole::Variant(ole::VbFalse)));
  Escala = ole::CDbl(PropBag.ReadProperty("Escala", Entero(1)));
  bCrearUnidad = ole::CBool(PropBag.ReadProperty("bCrearUnidad", ole::Variant(ole::VbTrue)));
}

// The live values; the plan surface's size and the control's scale size
// are saved but never read back.
void ImgCementerio::UserControl_WriteProperties(ole::PropertyBag& PropBag) {
  PropBag.WriteProperty("MouseIcon", ole::Variant(MouseIcon()), ole::Variant::Nothing());
  PropBag.WriteProperty("PasoCortoV", ole::Variant(ScrollVer.SmallChange()), Entero(10));
  PropBag.WriteProperty("PasoCortoH", ole::Variant(ScrollHor.SmallChange()), Entero(10));
  PropBag.WriteProperty("PasoLargoV", ole::Variant(ScrollVer.LargeChange()), Entero(50));
  PropBag.WriteProperty("PasoLargoH", ole::Variant(ScrollHor.LargeChange()), Entero(50));
  PropBag.WriteProperty("ImagenWidth", ole::Variant(ImgPatio.Width()), Entero(257));
  PropBag.WriteProperty("ImagenHeight", ole::Variant(ImgPatio.Height()), Entero(193));
  PropBag.WriteProperty("Picture", ole::Variant(Picture()), ole::Variant::Nothing());
  PropBag.WriteProperty("Picture", ole::Variant(Picture()), ole::Variant::Nothing());
  PropBag.WriteProperty("bMapeado", ole::Variant(bMapeado), ole::Variant(ole::VbFalse));
  PropBag.WriteProperty("bAcumular", ole::Variant(bAcumular), ole::Variant(ole::VbFalse));
  PropBag.WriteProperty("ScaleHeight", ole::Variant(ScaleHeight()), Entero(269));
  PropBag.WriteProperty("ScaleLeft", ole::Variant(ScaleLeft()), Entero(0));
  PropBag.WriteProperty("ScaleTop", ole::Variant(ScaleTop()), Entero(0));
  PropBag.WriteProperty("ScaleWidth", ole::Variant(ScaleWidth()), Entero(351));
  PropBag.WriteProperty("Escala", ole::Variant(Escala), Entero(1));
  PropBag.WriteProperty("bCrearUnidad", ole::Variant(bCrearUnidad), ole::Variant(ole::VbTrue));
}

ole::ObjectPtr ImgCementerio::Picture() const { return ImgPatio.Picture(); }

void ImgCementerio::SetPicture(ole::ObjectPtr value) {
  ImgPatio.SetPicture(std::move(value));
  PropertyChanged("Picture");
}

// A new picture of what the plan surface shows; reading records nothing.
ole::ObjectPtr ImgCementerio::Image() { return ImgPatio.Image(); }

}  // namespace marvessa
