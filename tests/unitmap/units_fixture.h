#pragma once
// Helpers of the unit list, state, scale and painting tests: tiles put
// straight into the shared table, the nine list strings built from rows of
// fields, and the view state set and read.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/ole/interface_builder.h"
#include "tests/unitmap/fixture.h"

namespace unitmap_test {

// One unit of a list, each field as the text the host puts in its string.
struct FilaUnidad {
  std::u16string codigo, texto, x, y, angulo, ancho, alto, imagen, estado;
};

// The nine strings of a list, in the order MapeaExistencia takes them.
using Lista = std::array<ole::String, 9>;

// Each field padded on the right to its width (the code is taken as given).
Lista ListaDe(const std::vector<FilaUnidad>& filas);

// A list of `n` units with codes U001... (width 4), each at (x0 + 30 i, y0),
// 10 x 10, type 1, angle 0, state `estado`.
Lista ListaSimple(std::int32_t n, std::int32_t x0 = 5, std::int32_t y0 = 5, char16_t estado = u'1');

// A navigator that only records the calls the unit map makes on it.
struct NavegadorFalso : ole::Object {
  std::vector<std::string> llamadas;
  void Refresh() { llamadas.push_back("Refresh"); }
  void Cls() { llamadas.push_back("Cls"); }
  const ole::Interface& dispatchInterface() const override;
};

// The colour of the state pictures of every type: one per state.
constexpr std::uint32_t ColorEstado(std::int32_t e) {
  return static_cast<std::uint32_t>(0x1000 * (e + 1)) | 0x800000u;
}

class UnidadesTest : public UnitMapTest {
 protected:
  // Starts with the unit-type pictures in place (TiposDeUnidad).
  void SetUp() override;

  // Types 0 to nTipos, states 0 to nEstados, straight into the shared
  // tables: every picture 10 x 10, the state pictures filled with
  // ColorEstado, the masks white, the selection backgrounds yellow.
  static void TiposDeUnidad(std::int16_t nTipos = 3, std::int16_t nEstados = 9);
  // MapeaExistencia by name with the nine strings.
  ole::Variant Mapear(const Lista& l);
  int ErrorAlMapear(const Lista& l) {
    return ErrorOf([&] { Mapear(l); });
  }

  // Tiles straight into the shared table: anchos are the column widths,
  // altos the row heights; tile (i, j) is anchos[j] x altos[i], filled with
  // `rgb`, placed as the picture loading places them. The plan size
  // follows.
  static void Trozos(const std::vector<std::int16_t>& anchos, const std::vector<std::int16_t>& altos,
                     std::uint32_t rgb = 0xFFFFFF);
  // One tile holding `imagen` as the whole plan.
  static void Plano(const gdi::codec::Image& imagen);
  // Every loaded tile painted with colour(x, y) of the plan point each of
  // its pixels shows (0xRRGGBB).
  static void PintarTrozos(const std::function<std::uint32_t(int x, int y)>& colour);

  // The control's insides.
  const marvessa::DatosUnidad& Unidad(std::int32_t i) const;
  std::int32_t NumeroUnidades() const;
  void PonerEscala(double e);
  forms::ScrollBar& ScrollHor() const { return dynamic_cast<forms::ScrollBar&>(Hijo("ScrollHor")); }
  forms::ScrollBar& ScrollVer() const { return dynamic_cast<forms::ScrollBar&>(Hijo("ScrollVer")); }
  // A pixel of the plan surface's device context.
  gdi::COLORREF PixelPatio(std::int32_t x, std::int32_t y) const;
  // Fills the plan surface with a colour, to see what a paint covers.
  void PintarPatio(std::uint32_t rgb) const;
  // A navigator picture loaded and `navegador` as the navigator object.
  std::shared_ptr<NavegadorFalso> Navegador();
};

}  // namespace unitmap_test
