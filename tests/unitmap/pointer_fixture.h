#pragma once
// Helpers of the pointer and selection tests: a plan with a unit list on a
// sited map, the user's pointer through the headless driver, the plan
// surface's handlers called with exact control coordinates, and the events
// the host received, by name.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/headless.h"
#include "platform/forms/option_button.h"
#include "platform/user/event_loop.h"
#include "platform/user/window.h"
#include "tests/unitmap/units_fixture.h"

namespace unitmap_test {

class UnitMapPointerTest : public UnidadesTest {
 protected:
  // A plan of ancho x alto with `filas` listed and drawn (Mapea), at scale
  // 1 with the origin at the plan's corner (the default plan fills the view
  // exactly, so no scroll bar shows).
  void Preparar(const std::vector<FilaUnidad>& filas, std::int16_t ancho = 371, std::int16_t alto = 224,
                bool bMapear = true) {
    Trozos({ancho}, {alto});
    Llamar("AjustarEscala", {1.0});
    Mapear(ListaDe(filas));
    if (bMapear) Llamar("Mapea");
    eventos.clear();
  }
  // Units of 10 x 10, type 1, state 1, at (x, y).
  static FilaUnidad U(std::u16string codigo, std::int32_t x, std::int32_t y, std::int32_t angulo = 0,
                      std::int32_t ancho = 10, std::int32_t alto = 10, char16_t estado = u'1',
                      std::u16string imagen = u"1") {
    const auto t = [](std::int32_t v) { return ole::FromUtf8(std::to_string(v)); };
    return {codigo, u"T" + codigo, t(x), t(y), t(angulo), t(ancho), t(alto), imagen, std::u16string(1, estado)};
  }

  forms::PictureBox& Patio() const { return marvessa::ImgCementerioTest::ImgPatio(*mapa); }
  // A point of the plan surface on the screen.
  gdi::POINT Pantalla(std::int32_t x, std::int32_t y) const {
    user::POINT p{x, y};
    user::ClientToScreen(Patio().hWnd(), &p);
    return {p.x, p.y};
  }
  // The pointer is moved there first; the events of that move are dropped.
  void Click(std::int32_t x, std::int32_t y, user::MouseButton b = user::MouseButton::Left) {
    Mover(x, y);
    eventos.clear();
    backend::headless::Click(Pantalla(x, y), b);
    backend::headless::Flush();
  }
  void Mover(std::int32_t x, std::int32_t y) {
    backend::headless::MoveTo(Pantalla(x, y));
    backend::headless::Flush();
  }

  // The handlers with exact control coordinates, as the platform calls them.
  void Abajo(float x, float y, std::int16_t button = 1) {
    std::int16_t s = 0;
    Patio().OnMouseDown(button, s, x, y);
  }
  void Arriba(float x, float y, std::int16_t button = 1) {
    std::int16_t s = 0;
    Patio().OnMouseUp(button, s, x, y);
  }
  void Movido(float x, float y, std::int16_t button = 1) {
    std::int16_t s = 0;
    Patio().OnMouseMove(button, s, x, y);
  }

  forms::OptionButton& Opcion(std::string_view nombre) const {
    return dynamic_cast<forms::OptionButton&>(Hijo(nombre));
  }
  forms::Timer& TimePropuesta() const { return dynamic_cast<forms::Timer&>(Hijo("TimePropuesta")); }

  // The last event of that name (a failure when there is none).
  const Evento& Ultimo(const std::string& nombre) const {
    const auto it = std::find_if(eventos.rbegin(), eventos.rend(), [&](const Evento& e) { return e.nombre == nombre; });
    EXPECT_NE(it, eventos.rend()) << "no " << nombre;
    static const Evento vacio{};
    return it == eventos.rend() ? vacio : *it;
  }
  std::int32_t Cuantos(const std::string& nombre) const {
    return static_cast<std::int32_t>(
        std::count_if(eventos.begin(), eventos.end(), [&](const Evento& e) { return e.nombre == nombre; }));
  }
  bool Seleccionada(std::int32_t i) const { return static_cast<bool>(Unidad(i).bSeleccionada); }
};

inline float Sng(const ole::Variant& v) { return ole::CSng(v); }
inline std::string Str(const ole::Variant& v) { return ole::ToUtf8(ole::CStr(v)); }

}  // namespace unitmap_test
