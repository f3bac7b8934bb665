#pragma once
// Helpers of the printing and saving tests: a plan in tile (0, 0) and a
// loaded list, the host's answer to DatosImpresion, the dialogs answered
// and recorded, the printer writing into the test's folder, and saved
// pictures read back.
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/dialog_answers.h"
#include "platform/gdi/codec/image.h"
#include "tests/unitmap/units_fixture.h"

namespace unitmap_test {

// A plan pixel that tells where it came from: x and y in two bytes.
constexpr std::uint32_t ColorPlano(int x, int y) {
  return (static_cast<std::uint32_t>(x & 0xFF) << 16) | (static_cast<std::uint32_t>(y & 0xFF) << 8) | 0x40u;
}

class PageTest : public UnidadesTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A plan of w x h pixels (ColorPlano), a list marked as loaded, and the
  // view at (x, y) of the plan, vw x vh pixels.
  void PlanoYVista(std::int32_t w, std::int32_t h, float x = 0, float y = 0, float vw = 0, float vh = 0);
  // What the host answers in DatosImpresion.
  void Datos(std::u16string sFichero, std::u16string sTexto, bool bEntero);
  void ClickGuardar() { Hijo("CmmGuardar").OnClick(); }
  void ClickImprimir() { Hijo("CmmImprimir").OnClick(); }

  // A saved picture; fails the test when it is no BMP.
  static gdi::codec::Image LeerBmp(const std::filesystem::path& file);
  // The printed documents, in order.
  std::vector<std::filesystem::path> impresos;
  // The control's mouse pointer while each was being printed.
  std::vector<std::int16_t> punteros;

  // The dialogs shown, and the answers the user gives, in order (none
  // left: Cancel).
  std::vector<forms::DialogRequest> dialogos;
  std::deque<std::optional<std::string>> respuestas;
};

}  // namespace unitmap_test
