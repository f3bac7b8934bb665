#pragma once
// The unit map control: the plan of an area as a picture, every unit drawn
// over it by type and state, scroll, zoom, selection, tooltips, legend,
// full-screen monitor, print and save. Its routines are spread over files
// named after what they do; this header holds the control's state and
// children.
#include <array>
#include <cstdint>

#include "platform/forms/command_button.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/forms.h"
#include "platform/forms/image_list.h"
#include "platform/forms/option_button.h"
#include "platform/forms/scroll_bar.h"
#include "platform/ole/object.h"
#include "platform/ole/property_bag.h"
#include "platform/ole/string.h"
#include "platform/ole/variant.h"
#include "unitmap/bas_unidad.h"
#include "unitmap/datos_unidad.h"
#include "unitmap/dc_propio.h"
#include "unitmap/indice_codigos.h"
#include "unitmap/indice_posiciones.h"
#include "unitmap/tabla.h"

namespace marvessa {

class TooltipCla;

class ImgCementerio : public forms::UserControl {
 public:
  ImgCementerio();
  ~ImgCementerio() override;

  const ole::Interface& dispatchInterface() const override;
  const ole::EventInterface* eventInterface() const override;

  // Public variables: settings the host reads and writes freely.
  ole::String Cementerio;
  ole::String Corte;
  ole::Bool bMonitorExterno{true};
  ole::ObjectPtr FrmMonitorExt;
  ole::String MensajePantalla;
  float nAnchoVisible = 0;
  float nAltoVisible = 0;
  float nAnchoMarco = 0;
  float nAltoMarco = 0;
  float nLeftControl = 0;
  float nTopControl = 0;
  float nAnchoFormulario = 0;
  float nAltoFormulario = 0;
  double PrecisionEscala = 0.05;
  ole::Bool bBloqueado;
  ole::Bool bSeleccionMultiple;
  ole::Bool bSeleccionBotonDrcho;
  ole::Bool bDifuminarBloqueoVta;
  ole::Bool bActivoMoveZoom{true};
  ole::Bool bMostrarDatos{true};
  ole::Bool bBuscar{true};
  ole::Bool bDebugActivo;

  // Plan and unit-type pictures.
  ole::Bool CargarImagen(const ole::String& PathImagen, const ole::String& Imagen,
                         const ole::String& PathImgTpUnidad, float Ancho, float Alto, float PosH, float PosV);
  void ImagenesAsociadas(ole::Bool PbPriVez, std::int16_t PnIndice, std::int16_t PnTamañoNum,
                         ole::Bool PbBoldNum, std::int32_t PbColorNum, const ole::String& PcFuente,
                         const ole::String& PcTexto);
  std::int32_t GetImagen();
  ole::Bool CargarImagenOld(const ole::String& PathImagen, const ole::String& Imagen, float Ancho, float Alto,
                            float PosH, float PosV);

  // Unit list.
  ole::Bool MapeaExistencia(ole::String& PcMapaUnidad, ole::String& PcMapaTexto, ole::String& PcMapaX,
                            ole::String& PcMapaY, ole::String& PcMapaAngulo, ole::String& PcMapaAncho,
                            ole::String& PcMapaAlto, ole::String& PcMapaImagen, ole::String& PcMapaEstado);
  ole::Bool Mapea();

  // Unit states.
  ole::Bool MapeaEstadosByte(ole::String& MapaEstados, ole::Bool bCargarFondo);
  ole::Bool MapeaEstadosFiltro(ole::Variant& MapaEstadosFiltro);
  std::int16_t PonEstados(ole::String& sUnidades, std::uint8_t Estado);
  ole::Bool CambiaEstados(const ole::String& PcUNIDAD, const ole::String& PcESTADO);
  std::int32_t GetIndice(const ole::String& nUnidad);

  // Scale and view position. AjustarEscala's anchor: kAnclaCentro (as x or
  // y) is the middle of the control; kAjusteSilencioso as x recomputes the
  // view for a new plan or control size without storing the scale, raising
  // CambiaEscala or repainting, and anchors at the middle.
  static constexpr float kAnclaCentro = -1;
  static constexpr float kAjusteSilencioso = -2;
  void AjustarEscala(double NewEscala, float x, float y, ole::Bool bNoMover);
  void ColocarImagen(float PosH, float PosV);
  void CentraPatio(const ole::String& sUnidad);
  void VisualizarControles(ole::Bool bVisibleHor, ole::Bool bVisibleVer);

  // Link to the zoom navigator.
  void AsignaZoom(ole::Variant& ImagenZoom, ole::String& sFicheroZoom);
  void AsignaObjetoZoom(ole::Variant& ObjetoZoom);
  void ClickZoom(std::int16_t Button, std::int16_t Shift, float x, float y, ole::Bool& bMostrarZona);
  void AjustarEscalaZoom(std::int16_t PosH, std::int16_t PosV, std::int16_t Ancho, std::int16_t Alto,
                         std::int32_t AnchoPadre, std::int32_t AltoPadre);
  void RefrescarZoom();

  // Selection.
  void LimpiaSolicitudes(std::int32_t IndiceExcluido, ole::Bool& bPararTimer);
  ole::Variant HayPropuesta();
  ole::Bool SeleccionarUnidad(const ole::String& sUnidad, ole::Bool bSeleccionar, ole::Bool bForzarColocar);

  // Tooltip, monitor, release.
  void PresentarToolTipText();
  void ActivarMonitor(ole::Bool bActivar);
  void DescargarImagenes();

  // Persisted properties and drawing pass-throughs (Refresh and Cls are
  // bound in the interface table to the painting and to the plan surface;
  // the getters of Escala, bMapeado, bCrearUnidad and bAcumular read the
  // fields, those of the control's scale read its own surface).
  std::int16_t PasoCortoV() const;
  void SetPasoCortoV(std::int16_t value);
  std::int16_t PasoCortoH() const;
  void SetPasoCortoH(std::int16_t value);
  std::int16_t PasoLargoV() const;
  void SetPasoLargoV(std::int16_t value);
  std::int16_t PasoLargoH() const;
  void SetPasoLargoH(std::int16_t value);
  // Setters of the persisted fields Escala, bCrearUnidad, bMapeado and
  // bAcumular: they store and record the change (the getters read the
  // fields).
  void SetbAcumular(ole::Bool value);
  void SetEscala(double value);
  void SetbCrearUnidad(ole::Bool value);
  void SetbMapeado(ole::Bool value);
  std::int32_t hdc();
  void EscribirPixel(float x, float y, std::int32_t Color);
  std::int32_t LeerPixel(float x, float y);
  void PonerTexto(float x, float y, const ole::String& Cadena);
  void Rectangulo(float X1, float Y1, float X2, float Y2);
  void Arco(float X1, float Y1, float X2, float Y2, float X3, float Y3, float X4, float Y4);
  ole::Bool Pintar(float x, float y, std::int32_t Color, std::int32_t Tipo);
  ole::Variant Linea(float X1, float Y1, float X2, float Y2);
  void MantenerImagen();
  void BloquearImagen();
  // The plan surface's picture (set by reference) and its persistent image.
  ole::ObjectPtr Picture() const;
  void SetPicture(ole::ObjectPtr value);
  ole::ObjectPtr Image();

 protected:
  // Container events.
  void UserControl_InitProperties() override;
  void UserControl_ReadProperties(ole::PropertyBag& PropBag) override;
  void UserControl_WriteProperties(ole::PropertyBag& PropBag) override;
  void UserControl_Resize() override;
  void UserControl_Show() override;
  void UserControl_Terminate() override;
  void UserControl_KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override;

 private:
  friend class ImgCementerioTest;

  // Children, in the order of the design.
  forms::PictureBox ImgPatio;
  forms::CommandButton EsquinaSI, EsquinaSD, EsquinaII, EsquinaID;
  forms::VScrollBar ScrollVer;
  forms::HScrollBar ScrollHor;
  forms::OptionButton OptZoomMas, OptZoomMenos;
  std::array<forms::CommandButton, 3> OptZoom;
  forms::CommandButton CmmImprimir, CmmGuardar, CmmLeyenda, CmmMonitor;
  forms::Timer TimeLeyenda, TimePropuesta;
  forms::PictureBox ImgFusion, ImgLeyenda, ImgLeyendaMascara;
  forms::PictureBox ImgDefecto, ImgDefectoE, ImgDefectoS, ImgDefectoMascara, ImgDefectoMascaraInv;
  forms::PictureBox PcImpimir;
  forms::CommonDialog CDCarga;
  forms::ImageList ListCursores;

  // Start: the children with their design settings, their handlers, then
  // the instance's and the thread's start values.
  void CrearControles();
  void AsignarEventos();
  void UserControl_Initialize();

  // Layout: the nine buttons of the bottom row, left to right.
  std::array<forms::Control*, 9> BotonesFila();

  static const ole::Interface& Dispatch();
  static const ole::EventInterface& Events();

  // Pictures.
  std::int32_t ObtenerImagenRotada(std::int16_t nImagen, std::int16_t nAngulo, std::int16_t nAncho,
                                   std::int16_t nAlto);
  // Unit list and drawing.
  void AsignaTrozo(std::int32_t nIndice, std::int16_t k, std::int16_t nTrozoI, std::int16_t nTrozoJ,
                   std::int16_t nLeft, std::int16_t nTop);
  void PintarUnidad(std::int32_t nIndice, bool bImagen, bool bNumero);
  void PintarUnidadRotada(std::int32_t nIndice, std::int16_t k);
  void PintarNumero(std::int32_t nIndice, std::int16_t k);
  void CambiaEstadoUnidad(std::int32_t nIndice, std::uint8_t nEstado, bool bForzar);
  // Unit list and states: helpers.
  std::int32_t UltimaUnidad() const;  // upper bound of aUnidades; error 9 when never built
  // Builds aUnidades from the nine list strings, unit by unit; the first bad
  // field ends it with its error.
  void LeerUnidades(const ole::String& PcMapaUnidad, const ole::String& PcMapaTexto, const ole::String& PcMapaX,
                    const ole::String& PcMapaY, const ole::String& PcMapaAngulo, const ole::String& PcMapaAncho,
                    const ole::String& PcMapaAlto, const ole::String& PcMapaImagen, const ole::String& PcMapaEstado,
                    std::int16_t w, std::int32_t nUltima);
  void SituarUnidad(std::int32_t nIndice, std::int16_t X, std::int16_t Y);
  void RecargarFondo();  // tile (0, 0) reloaded from sImagen
  // Painting.
  void ImgPatio_Paint();
  bool TrozoVisible(std::int16_t i, std::int16_t j, double& dLeft, double& dTop, double& dWidth, double& dHeight,
                    double& sLeft, double& sTop, double& sWidth, double& sHeight);
  void DifuminarBloqueo();
  // Painting: helpers and the overlay steps.
  void CopiarTrozo(gdi::HDC hDCTrozo, double dLeft, double dTop, double dWidth, double dHeight, double sLeft,
                   double sTop, double sWidth, double sHeight);
  void PintarImagenZoom();  // the navigator picture copied to the navigator, then its Refresh
  void PintarLeyenda();
  void PintarMonitor();
  // Scale: positive, finite, and giving a visible size of finite numbers.
  bool EscalaValida(double e) const;
  // Navigator frame step of ColocarImagen and AjustarEscala.
  void EnviarMarcoZoom(bool bDesdeAjustarEscala);

  // Pointer on the plan, selection and blink.
  void AsignarEventosPlano();
  void ImgPatio_MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
  void ImgPatio_MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
  void ImgPatio_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
  void ImgPatio_DblClick();
  // Control coordinates of the plan surface to plan coordinates, in place.
  void APlano(float& X, float& Y) const;
  bool ModoMarcarZoom() const;  // OptZoomMas or OptZoomMenos is down
  bool BuscarUnidad(float X, float Y, ole::String& sUnidad, std::int32_t& nIndice, std::uint8_t& nEstado);
  // The unit's current picture and its mask are both loaded.
  static bool ImagenesCargadas(const DatosUnidad& u);
  void TimePropuesta_Timer();
  void PintarPropuesta();
  void ResaltarPropuesta();
  forms::PictureBox ImgAuxiliar;

  // Buttons, scroll bars, keys and the legend.
  void AsignarEventosBotones();
  // The four corners share one press: nSentidoH and nSentidoV are -1
  // (left, up) or +1 (right, down).
  void Esquina_MouseDown(std::int16_t Button, std::int16_t nSentidoH, std::int16_t nSentidoV);
  void Esquina_MouseUp();
  void Esquina_Click();
  void OptZoom_MouseDown(std::int16_t& Index, std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
  void OptZoom_MouseUp(std::int16_t& Index, std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
  void OptZoom_Click(std::int16_t& Index);
  void SoltarBotonZoom(std::int16_t& Index, std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
  // The repeat of a held button: sets bSostenido and makes Paso at once, again
  // only once the clock is more than 0.4 s past the press, then on every
  // pass, until a release clears bSostenido.
  void RepetirPulsado(bool& bSostenido, const std::function<void()>& Paso);
  void OptZoomMas_Click();
  void OptZoomMenos_Click();
  // The zoom-by-marking buttons' releases, also handed a right-button
  // release on the plan.
  void OptZoomMas_MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
  void OptZoomMenos_MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
  // The body both zoom-by-marking options share; nCursor is the image of
  // ListCursores shown over the plan while the option is on.
  void MarcarZoom_Click(forms::OptionButton& Opcion);
  void MarcarZoom_MouseUp(forms::OptionButton& Opcion, std::int16_t nCursor);
  // Change and Scroll of both bars.
  void Scroll_Cambio();
  // Key events of the children passed on to the host.
  void ReenviarTeclas(forms::Control& Hijo);
  // The legend balloon.
  void CmmLeyenda_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
  void TimeLeyenda_Timer();

  // Unit tooltip: the balloon made for unit i when the pointer enters it,
  // and its release.
  void CrearToolTip(std::int32_t i);
  void LiberarToolTip();

  // Monitor, printing and saving.
  void AsignarEventosMonitor();
  void CmmMonitor_Click();
  void AsignarEventosImpresion();
  void CmmImprimir_Click();
  void CmmGuardar_Click();
  // The page composed in PcImpimir, then saved (nAccion 0) or printed (1).
  void ImprimirGuardar(std::int16_t nAccion);
  // Its save and print steps; false when the user kept the existing file.
  bool GuardarPagina(ole::String& sFichero);
  void ImprimirPagina(float sWidth, float sHeight);
  // Between pages the buffer is 1 x 1 without persistent drawing.
  void VaciarPagina();

  // Private fields.
  Tabla<DatosUnidad> aUnidades;
  // Beside the unit array, following it: the units by code and by place.
  IndiceCodigos aPorCodigo;
  IndicePosiciones aPorPosicion;
  // The navigator's own device context, the copy destination of its picture.
  DCPrestado hDCZoom = 0;
  ole::ObjectPtr oZoom;
  bool bMonitorActivo = false;
  bool bHayEspectaculo = false;
  ole::String sEspectaculoActual;
  std::int32_t nUnidadBajoRaton = -1;
  ole::String sImagen;
  float nXPulsado = 0;
  float nYPulsado = 0;
  bool bUnidadesCreadas = false;
  bool bArrastrado = false;
  bool bPulsado = false;
  bool bLeyendaVisible = false;
  gdi::POINT ptLeyenda;
  bool bEsquinaPulsada = false;
  bool bColocando = false;
  bool bZoomPulsado = false;
  std::shared_ptr<TooltipCla> oToolTip;
  ole::String sTextoToolTip;
  ole::Bool bCrearUnidad{true};
  double Escala = 1;
  ole::Bool bMapeado;
  ole::Bool bAcumular;
};

// Registers Marvessa.ImgCementerio (and the library's other classes) with
// the class registry.
void RegistrarMarvessa();

}  // namespace marvessa
