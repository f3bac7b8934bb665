#pragma once
// Helpers of the button, bar, key and legend tests: a unit map of 500 x 400
// with a unit list over a plan of 1000 x 800 at scale 1, so that both bars
// show (Max 520 and 420) and step by 1; screen points of its children; and
// a held press played as a user's script, the control's loop running
// nested inside it.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/user/input.h"
#include "tests/unitmap/units_fixture.h"

namespace unitmap_test {

inline constexpr std::uint32_t kColorPlano = 0x00FF00;

class UnitMapButtonsTest : public UnidadesTest {
 protected:
  void SetUp() override;

  // Something done at a moment of a held press, in ms after the press.
  struct Momento {
    std::int64_t ms;
    std::function<void()> hacer;
  };
  // Presses `boton` on `punto`, holds it `ms` of virtual time and releases
  // it; each of `durante` runs at its moment, inside the control's loop.
  // Returns once the release has been handled and the loop has ended.
  void Mantener(gdi::POINT punto, std::int64_t ms, std::vector<Momento> durante = {},
                user::MouseButton boton = user::MouseButton::Left);

  // Screen pixels of a child: its middle, and its rectangle.
  gdi::POINT Centro(std::string_view nombre, std::int16_t index = -1) const;
  gdi::RECT Rect(std::string_view nombre, std::int16_t index = -1) const;

  void Colocar(float h, float v) { Llamar("ColocarImagen", {h, v}); }
  void Ajustar(double escala) { Llamar("AjustarEscala", {escala, -1.0f, -1.0f, ole::VbFalse}); }
  void SinLista() { marvessa::ImgCementerioTest::PonerMapeado(*mapa, ole::VbFalse); }
  double Escala() const { return ole::CDbl(ole::GetProperty(Extensor(), "Escala")); }
  forms::PictureBox& Patio() const { return marvessa::ImgCementerioTest::ImgPatio(*mapa); }
};

}  // namespace unitmap_test
