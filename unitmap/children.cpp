// The child controls of the unit map with their design settings. The
// control and its plan surface measure in pixels; the layout places the
// visible children (layout.cpp), here they get their design sizes.
#include <array>

#include "platform/forms/color.h"
#include "unitmap/design/button_icons.h"
#include "unitmap/design/corner_arrows.h"
#include "unitmap/design/cursors.h"
#include "unitmap/design/default_units.h"
#include "unitmap/design/legend_balloon.h"
#include "unitmap/design/plan_surface.h"
#include "unitmap/design/zoom_pictures.h"
#include "unitmap/img_cementerio.h"

namespace marvessa {

namespace {

constexpr std::int32_t kFondoPatio = 0x00808000;
constexpr std::int32_t kBlanco = 0x00FFFFFF;
constexpr std::int32_t kNegro = 0x00000000;
// System colours: window background and window text.
constexpr std::int32_t kColorVentana = forms::vbWindowBackground;
constexpr std::int32_t kColorTextoVentana = forms::vbWindowText;

ole::ObjectPtr Dibujo(const design::Image& image) {
  return forms::PictureFromPixels(image.width, image.height, image.pixels.data());
}

ole::ObjectPtr Cursor(const design::Cursor& c) {
  return forms::CursorPicture(c.picture.width, c.picture.height, c.picture.pixels.data(), c.mask.pixels.data(),
                              c.hotX, c.hotY);
}

void Boton(forms::CommandButton& b, const design::Image& picture, const char16_t* toolTip) {
  b.Move(0, 0, 20, 20);
  b.SetPicture(Dibujo(picture));
  b.SetToolTipText(toolTip);
}

void Oculta(forms::PictureBox& p, float width, float height, const design::Image* picture) {
  p.SetVisible(false);
  p.Move(0, 0, width, height);
  if (picture) p.SetPicture(Dibujo(*picture));
}

}  // namespace

void ImgCementerio::CrearControles() {
  SetScaleMode(forms::vbPixels);

  // The plan surface lies underneath everything else.
  Add(ImgPatio, "ImgPatio");
  ImgPatio.Move(0, 0, 371, 224);
  ImgPatio.SetScaleMode(forms::vbPixels);
  ImgPatio.SetAutoRedraw(false);
  ImgPatio.SetBorderStyle(0);
  ImgPatio.SetBackColor(kFondoPatio);
  ImgPatio.SetForeColor(kBlanco);
  ImgPatio.SetFillColor(kBlanco);
  ImgPatio.SetFillStyle(0);
  ImgPatio.SetFontName(u"Arial");
  ImgPatio.SetFontSize(26.25f);
  ImgPatio.SetMousePointer(forms::vbDefault);
  ImgPatio.SetPicture(Dibujo(design::PlanSurfacePicture()));

  ImgPatio.Add(CmmMonitor, "CmmMonitor");
  CmmMonitor.Move(0, 0, 20, 20);
  CmmMonitor.SetPicture(Dibujo(design::MonitorIcon()));
  CmmMonitor.SetToolTipText(u" Pantalla Completa ");

  ImgPatio.Add(TimeLeyenda, "TimeLeyenda");
  TimeLeyenda.SetEnabled(false);
  TimeLeyenda.SetInterval(1000);
  ImgPatio.Add(TimePropuesta, "TimePropuesta");
  TimePropuesta.SetEnabled(false);
  TimePropuesta.SetInterval(333);

  // Default unit pictures, for the types that bring none.
  const std::array<std::pair<forms::PictureBox*, design::Image>, 5> defectos{{
      {&ImgDefecto, design::DefaultUnitPicture()},
      {&ImgDefectoE, design::DefaultOtherStatePicture()},
      {&ImgDefectoS, design::DefaultSelectionPicture()},
      {&ImgDefectoMascara, design::DefaultUnitMask()},
      {&ImgDefectoMascaraInv, design::DefaultUnitInverseMask()},
  }};
  const std::array<const char*, 5> nombres{"ImgDefecto", "ImgDefectoE", "ImgDefectoS", "ImgDefectoMascara",
                                           "ImgDefectoMascaraInv"};
  for (std::size_t k = 0; k < defectos.size(); ++k) {
    ImgPatio.Add(*defectos[k].first, nombres[k]);
    Oculta(*defectos[k].first, design::kDefaultUnitWidth, design::kDefaultUnitHeight, &defectos[k].second);
  }

  // Hidden work surfaces of the control.
  Add(ImgFusion, "ImgFusion");
  Oculta(ImgFusion, 371, 224, nullptr);
  ImgFusion.SetBackColor(kNegro);

  Add(ImgLeyenda, "ImgLeyenda");
  const design::Image globo = design::LegendBalloon();
  Oculta(ImgLeyenda, design::kLegendWidth, design::kLegendHeight, &globo);
  ImgLeyenda.SetFillStyle(0);
  ImgLeyenda.SetForeColor(kNegro);
  ImgLeyenda.SetFontName(u"Haettenschweiler");
  ImgLeyenda.SetFontSize(14.25f);
  ImgLeyenda.Font()->SetWeight(500);

  Add(ImgLeyendaMascara, "ImgLeyendaMascara");
  const design::Image mascara = design::LegendBalloonMask();
  Oculta(ImgLeyendaMascara, design::kLegendWidth, design::kLegendHeight, &mascara);

  // The page buffer is sized when a page is composed.
  Add(PcImpimir, "PcImpimir");
  Oculta(PcImpimir, 20, 20, nullptr);
  PcImpimir.SetScaleMode(forms::vbPixels);
  PcImpimir.SetBackColor(kColorVentana);
  PcImpimir.SetForeColor(kColorTextoVentana);
  PcImpimir.SetFontName(u"Arial");
  PcImpimir.SetFontSize(12);
  PcImpimir.SetFontBold(true);

  // Corner buttons and scroll bars, over the plan surface.
  Add(EsquinaSI, "EsquinaSI");
  Boton(EsquinaSI, design::CornerArrowPicture(design::Corner::UpLeft), u"");
  Add(EsquinaSD, "EsquinaSD");
  Boton(EsquinaSD, design::CornerArrowPicture(design::Corner::UpRight), u"");
  Add(EsquinaII, "EsquinaII");
  Boton(EsquinaII, design::CornerArrowPicture(design::Corner::DownLeft), u"");
  Add(EsquinaID, "EsquinaID");
  Boton(EsquinaID, design::CornerArrowPicture(design::Corner::DownRight), u"");

  Add(ScrollVer, "ScrollVer");
  ScrollVer.Move(351, 20, 20, 184);
  ScrollVer.SetSmallChange(25);
  ScrollVer.SetLargeChange(80);
  Add(ScrollHor, "ScrollHor");
  ScrollHor.Move(200, 204, 151, 20);
  ScrollHor.SetSmallChange(25);
  ScrollHor.SetLargeChange(80);

  // The button row. The marking options show the shaded picture while up,
  // like the rest of the row, and the plain one while their mode is on.
  Add(OptZoomMas, "OptZoomMas");
  OptZoomMas.Move(0, 0, 20, 20);
  OptZoomMas.SetToolTipText(u" Acercar marcando en la Imagen ");
  OptZoomMas.SetPicture(Dibujo(design::MarkZoomPicture(design::ZoomSign::Plus, design::MarkBackdrop::ShadedBlue)));
  OptZoomMas.SetDownPicture(Dibujo(design::MarkZoomPicture(design::ZoomSign::Plus, design::MarkBackdrop::Plain)));
  Add(OptZoomMenos, "OptZoomMenos");
  OptZoomMenos.Move(0, 0, 20, 20);
  OptZoomMenos.SetToolTipText(u" Alejar marcando en la Imagen ");
  OptZoomMenos.SetPicture(
      Dibujo(design::MarkZoomPicture(design::ZoomSign::Minus, design::MarkBackdrop::ShadedBlue)));
  OptZoomMenos.SetDownPicture(Dibujo(design::MarkZoomPicture(design::ZoomSign::Minus, design::MarkBackdrop::Plain)));

  const std::array<design::Image, 3> zoom{design::ZoomInPicture(), design::ActualSizePicture(),
                                          design::ZoomOutPicture()};
  const std::array<const char16_t*, 3> textosZoom{u" Acercar ", u" Restaurar tamaño Normal ", u" Alejar "};
  for (std::int16_t i = 0; i < 3; ++i) {
    const auto k = static_cast<std::size_t>(i);
    Add(OptZoom[k], "OptZoom", i);
    Boton(OptZoom[k], zoom[k], textosZoom[k]);
  }

  Add(CmmImprimir, "CmmImprimir");
  Boton(CmmImprimir, design::PrinterIcon(), u" Imprime la Imagen ");
  Add(CmmGuardar, "CmmGuardar");
  Boton(CmmGuardar, design::DiskIcon(), u" Guarda la Imagen en un Fichero .bmp ");
  Add(CmmLeyenda, "CmmLeyenda");
  Boton(CmmLeyenda, design::InfoBalloonIcon(), u" Leyenda ");

  // Components without a window.
  ListCursores.SetImageWidth(16);
  ListCursores.SetImageHeight(16);
  ListCursores.SetMaskColor(0x00C0C0C0);
  for (const design::Cursor& c : {design::ClosedHandCursor(), design::OpenHandCursor(), design::PointingHandCursor(),
                                  design::ZoomInCursor(), design::ZoomOutCursor()}) {
    ListCursores.Add(Cursor(c));
  }

  AsignarEventos();
}

}  // namespace marvessa
