#pragma once
// The zoom navigator: a small picture of the whole plan with a two-line
// frame around the part the unit map shows; a press or drag recentres the
// unit map, a right-button drag marks a zoom rectangle. It reaches the unit
// map only by member name, through the object the host hands it.
#include <array>
#include <cstdint>

#include "platform/forms/forms.h"
#include "platform/ole/object.h"
#include "platform/ole/property_bag.h"
#include "platform/ole/string.h"
#include "platform/ole/variant.h"

namespace tollwin {

class ImgZoom : public forms::UserControl {
 public:
  ImgZoom();
  ~ImgZoom() override;

  const ole::Interface& dispatchInterface() const override;
  const ole::EventInterface* eventInterface() const override;

  // Public variables.
  ole::Bool bActivoMoveZoom{true};
  std::int16_t nLeftMarco = 0;
  std::int16_t nTopMarco = 0;
  std::int16_t nAnchoMarco = 0;
  std::int16_t nAltoMarco = 0;
  std::int16_t nAnchoImg = 0;
  std::int16_t nAltoImg = 0;

  // Frame and picture.
  void ColocarMarco(std::int16_t nPosH, std::int16_t nPosV, std::int16_t nAncho, std::int16_t nAlto);
  void ColocarMarcoFOX();
  void CargarImagen(const ole::String& stImagen, float nAncho, float nAlto);
  void AsignaPatio(ole::Variant& ImagenPatio);
  void AsignaCementerio(ole::Variant& ImagenCementerio);
  void AsignaObjetoCementerio(ole::Variant& ObjetoCementerio);

  // Zoom rectangle.
  void DimensionarSelector(float X, float Y);

  // Members that do nothing.
  ole::Bool Pintar(float X, float Y, std::int32_t Color, std::int32_t Tipo);
  void ActivaDebug(ole::Bool bActiva);

  // Properties kept by the control itself, and the setters that record
  // their change for persistence.
  std::int32_t BorderColor() const { return m_BorderColor; }
  void SetBorderColor(std::int32_t value);
  std::int16_t BorderWidth() const { return m_BorderWidth; }
  void SetBorderWidth(std::int16_t value);
  ole::Bool bImgTroceada() const { return m_bImgTroceada; }
  void SetbImgTroceada(ole::Bool value);
  void SetPictureProperty(ole::ObjectPtr picture);
  void SetMouseIconProperty(ole::ObjectPtr picture);
  void SetMousePointerProperty(std::int16_t value);

 protected:
  void UserControl_InitProperties() override;
  void UserControl_ReadProperties(ole::PropertyBag& PropBag) override;
  void UserControl_WriteProperties(ole::PropertyBag& PropBag) override;
  void UserControl_Paint() override;
  void UserControl_Click() override;
  void UserControl_DblClick() override;
  void UserControl_MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void UserControl_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void UserControl_MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void UserControl_KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override;
  void UserControl_KeyPress(std::int16_t& KeyAscii) override;

 private:
  friend class ImgZoomTest;

  static const ole::Interface& Dispatch();
  static const ole::EventInterface& Events();

  // The shared step of a press and a drag: a frame of the present outer
  // size centred on the pointer, handed to the unit map and the host.
  void Recentrar(std::int16_t& Button, std::int16_t& Shift, float X, float Y);

  // Children.
  std::array<forms::Shape, 2> ShMarco;
  forms::Shape Selector;

  // Private state.
  ole::ObjectPtr oPatio;
  std::int32_t nCementerio = 0;
  ole::ObjectPtr oCementerio;
  float nXInicio = 0;
  float nYInicio = 0;
  std::int32_t m_BorderColor = 0;
  std::int16_t m_BorderWidth = 0;
  ole::Bool m_bImgTroceada;
  ole::Bool bImagenCambiada;
};

// Registers Tollwin.ImgZoom with the class registry.
void RegistrarTollwin();

}  // namespace tollwin
