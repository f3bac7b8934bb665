// The child controls of the unit map with their design settings. The
// control and its plan surface measure in pixels; the layout places the
// visible children (layout.cpp), here they get their design sizes.
#include <array>
#include <tuple>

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

// Creates the child controls, gives each its design size, colours, pictures and tooltip, and hangs
// it on its parent. CrearControles drives the work and the small helpers before it hold the
// settings that several children share. Pictures are built in memory from the design pixel arrays,
// so no image file is needed at run time. The default unit pictures, the monitor button and the
// timers belong to ImgPatio; the other controls are added to the unit map itself, after the plan
// surface they must cover.
constexpr std::int32_t kFondoPatio = 0x00808000;
constexpr std::int32_t kBlanco = 0x00FFFFFF;
constexpr std::int32_t kNegro = 0x00000000;
// System colours: window background and window text.
constexpr std::int32_t kColorVentana = forms::vbWindowBackground;
constexpr std::int32_t kColorTextoVentana = forms::vbWindowText;

ole::ObjectPtr Dibujo(const design::Image& image) {
  return forms::PictureFromPixels(image.width, image.height, image.pixels.data());
}

// Only the picture's width and height are passed on, so the mask must have the same size. The hot
// spot is the pixel of the cursor that counts as the mouse position.
ole::ObjectPtr Cursor(const design::Cursor& c) {
  return forms::CursorPicture(c.picture.width, c.picture.height, c.picture.pixels.data(), c.mask.pixels.data(),
                              c.hotX, c.hotY);
}

// The position 0, 0 is provisional; only the 20 by 20 size matters until the layout places the
// button.
void Boton(forms::CommandButton& b, const design::Image& picture, const char16_t* toolTip) {
  b.Move(0, 0, 20, 20);
  b.SetPicture(Dibujo(picture));
  b.SetToolTipText(toolTip);
}

// A null picture leaves the surface blank, as for ImgFusion and the page buffer.
void Oculta(forms::PictureBox& p, float width, float height, const design::Image* picture) {
  p.SetVisible(false);
  p.Move(0, 0, width, height);
  if (picture) p.SetPicture(Dibujo(*picture));
}

// Disabled before the interval is set, so the timer does not start counting during setup. The
// interval is in milliseconds.
void Temporizador(forms::Timer& t, std::int32_t intervalo) {
  t.SetEnabled(false);
  t.SetInterval(intervalo);
}

void PrepararPatio(forms::PictureBox& patio) {
  patio.Move(0, 0, 371, 224);
  patio.SetScaleMode(forms::vbPixels);
  // Nothing drawn on the plan is kept for it, so the drawing has to be repeated at each repaint.
  patio.SetAutoRedraw(false);
  patio.SetBorderStyle(0);
  // Colours hold blue, green and red from the high byte down: 0x00808000 is blue 128, green 128,
  // red 0, a teal.
  patio.SetBackColor(kFondoPatio);
  patio.SetForeColor(kBlanco);
  patio.SetFillColor(kBlanco);
  patio.SetFillStyle(0);
  patio.SetFontName(u"Arial");
  // In points: at 96 dots per inch 26.25 comes to 35 pixels.
  patio.SetFontSize(26.25f);
  patio.SetMousePointer(forms::vbDefault);
  patio.SetPicture(Dibujo(design::PlanSurfacePicture()));
}

// The legend balloon, whose lines the picture loads write over it.
void PrepararLeyenda(forms::PictureBox& leyenda) {
  const design::Image globo = design::LegendBalloon();
  Oculta(leyenda, design::kLegendWidth, design::kLegendHeight, &globo);
  leyenda.SetFillStyle(0);
  leyenda.SetForeColor(kNegro);
  leyenda.SetFontName(u"Haettenschweiler");
  leyenda.SetFontSize(14.25f);
  // Weight is reached through the font object; 500 lies between normal (400) and bold (700).
  leyenda.Font()->SetWeight(500);
}

// The page buffer is sized when a page is composed.
void PrepararPagina(forms::PictureBox& pagina) {
  Oculta(pagina, 20, 20, nullptr);
  pagina.SetScaleMode(forms::vbPixels);
  pagina.SetBackColor(kColorVentana);
  pagina.SetForeColor(kColorTextoVentana);
  pagina.SetFontName(u"Arial");
  pagina.SetFontSize(12);
  pagina.SetFontBold(true);
}

void Barra(forms::ScrollBar& barra, float left, float top, float width, float height) {
  barra.Move(left, top, width, height);
  // Also the step of the corner buttons: Avance adds or subtracts SmallChange at each repeat, so
  // changing it here alters their speed too.
  barra.SetSmallChange(25);
  barra.SetLargeChange(80);
}

// A marking option shows the shaded picture while up, like the rest of the
// row, and the plain one while its mode is on.
void OpcionMarcar(forms::OptionButton& opcion, design::ZoomSign signo, const char16_t* toolTip) {
  opcion.Move(0, 0, 20, 20);
  opcion.SetToolTipText(toolTip);
  opcion.SetPicture(Dibujo(design::MarkZoomPicture(signo, design::MarkBackdrop::ShadedBlue)));
  opcion.SetDownPicture(Dibujo(design::MarkZoomPicture(signo, design::MarkBackdrop::Plain)));
}

void CargarCursores(forms::ImageList& cursores) {
  // The image size has to be set while the list is empty; an image list does not let it change
  // once it holds images.
  cursores.SetImageWidth(16);
  cursores.SetImageHeight(16);
  cursores.SetMaskColor(0x00C0C0C0);
  // The order is part of the contract, since images are numbered from 1 and the marking options
  // ask for them by number: zoom in must stay fourth and zoom out fifth.
  for (const design::Cursor& c : {design::ClosedHandCursor(), design::OpenHandCursor(), design::PointingHandCursor(),
                                  design::ZoomInCursor(), design::ZoomOutCursor()}) {
    cursores.Add(Cursor(c));
  }
}

}  // namespace

void ImgCementerio::CrearControles() {
  // Comes first so that the sizes below are taken as pixels. In twips, at 15 to the pixel, a 20 by
  // 20 button would be little more than one pixel wide.
  SetScaleMode(forms::vbPixels);

  // The plan surface lies underneath everything else.
  Add(ImgPatio, "ImgPatio");
  // Sets the plan to pixels before its own children are placed, because they are measured in the
  // plan's scale.
  PrepararPatio(ImgPatio);
  ImgPatio.Add(CmmMonitor, "CmmMonitor");
  Boton(CmmMonitor, design::MonitorIcon(), u" Pantalla Completa ");
  ImgPatio.Add(TimeLeyenda, "TimeLeyenda");
  Temporizador(TimeLeyenda, 1000);
  ImgPatio.Add(TimePropuesta, "TimePropuesta");
  Temporizador(TimePropuesta, 333);

  // Default unit pictures, for the types that bring none.
  const std::array<std::pair<forms::PictureBox*, design::Image>, 5> defectos{{
      {&ImgDefecto, design::DefaultUnitPicture()},
      {&ImgDefectoE, design::DefaultOtherStatePicture()},
      {&ImgDefectoS, design::DefaultSelectionPicture()},
      {&ImgDefectoMascara, design::DefaultUnitMask()},
      {&ImgDefectoMascaraInv, design::DefaultUnitInverseMask()},
  }};
  // Runs parallel to defectos: entry k names picture k, so both arrays must be changed together.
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
  PrepararLeyenda(ImgLeyenda);
  Add(ImgLeyendaMascara, "ImgLeyendaMascara");
  const design::Image mascara = design::LegendBalloonMask();
  Oculta(ImgLeyendaMascara, design::kLegendWidth, design::kLegendHeight, &mascara);
  Add(PcImpimir, "PcImpimir");
  PrepararPagina(PcImpimir);

  // Corner buttons and scroll bars, over the plan surface.
  const std::array<std::tuple<forms::CommandButton*, const char*, design::Corner>, 4> esquinas{{
      {&EsquinaSI, "EsquinaSI", design::Corner::UpLeft},
      {&EsquinaSD, "EsquinaSD", design::Corner::UpRight},
      {&EsquinaII, "EsquinaII", design::Corner::DownLeft},
      {&EsquinaID, "EsquinaID", design::Corner::DownRight},
  }};
  // Each arrow has to agree with the direction AsignarEventosBotones gives its button: EsquinaSI
  // moves both bars towards their start and shows the up-left arrow.
  for (const auto& [boton, nombre, esquina] : esquinas) {
    Add(*boton, nombre);
    Boton(*boton, design::CornerArrowPicture(esquina), u"");
  }
  Add(ScrollVer, "ScrollVer");
  // Spans 20 to 204 of the 224 pixel height, leaving a 20 pixel square above and below for the
  // corner buttons. Its left edge, 351, is where the horizontal bar ends (200 + 151).
  Barra(ScrollVer, 351, 20, 20, 184);
  Add(ScrollHor, "ScrollHor");
  Barra(ScrollHor, 200, 204, 151, 20);

  // The button row.
  Add(OptZoomMas, "OptZoomMas");
  OpcionMarcar(OptZoomMas, design::ZoomSign::Plus, u" Acercar marcando en la Imagen ");
  Add(OptZoomMenos, "OptZoomMenos");
  OpcionMarcar(OptZoomMenos, design::ZoomSign::Minus, u" Alejar marcando en la Imagen ");
  // The index decides what a button does: OptZoom_MouseDown takes 0 as zoom in, 1 as normal size
  // and the remaining one as zoom out, so pictures and texts must keep this order.
  const std::array<design::Image, 3> zoom{design::ZoomInPicture(), design::ActualSizePicture(),
                                          design::ZoomOutPicture()};
  const std::array<const char16_t*, 3> textosZoom{u" Acercar ", u" Restaurar tamaño Normal ", u" Alejar "};
  for (std::int16_t i = 0; i < 3; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // The three buttons share one name and are told apart by the index.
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
  CargarCursores(ListCursores);

  // Left until last, when every child has been added and has its design settings.
  AsignarEventos();
}

}  // namespace marvessa
