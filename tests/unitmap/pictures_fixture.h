#pragma once
// Helpers of the picture, rotated-set and drawing tests: folders of BMP
// files, the host's calls that register types and load pictures, and a
// count of the drawing objects alive.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gdi/gdi.h"
#include "tests/unitmap/fixture.h"

namespace unitmap_test {

inline ole::String RutaDe(const std::filesystem::path& p) { return ole::FromUtf8(p.string()); }

// A file that is no picture.
inline void Basura(const std::filesystem::path& file) { std::ofstream(file) << "not a picture"; }

// The drawing objects made since `desde` (a handle taken earlier) that are
// still alive: handles are numbered in order and never reused.
inline std::int32_t VivosDesde(gdi::HGDIOBJ desde) {
  const gdi::HBRUSH sonda = gdi::CreateSolidBrush(0);
  std::int32_t vivos = 0;
  for (gdi::HGDIOBJ h = desde + 1; h < sonda; ++h) vivos += gdi::GetObjectType(h) != 0 ? 1 : 0;
  gdi::DeleteObject(sonda);
  return vivos;
}
inline gdi::HGDIOBJ MarcaDeObjetos() {
  const gdi::HBRUSH marca = gdi::CreateSolidBrush(0);
  gdi::DeleteObject(marca);
  return marca;
}

// Size of the bitmap a device context holds.
inline gdi::SIZE TamañoDC(gdi::HDC dc) {
  gdi::BITMAP bm;
  if (!gdi::GetObject(gdi::GetCurrentObject(dc, gdi::OBJ_BITMAP), sizeof bm, &bm)) return {};
  return {bm.bmWidth, bm.bmHeight};
}

class PicturesTest : public UnitMapTest {
 protected:
  std::filesystem::path Sub(const std::string& name) {
    const std::filesystem::path p = carpeta.path() / name;
    std::filesystem::create_directories(p);
    return p;
  }
  // The host's ImagenesAsociadas with its number style and legend text.
  void Tipo(bool primero, std::int16_t indice, std::int16_t tamaño = 8, bool negrita = false,
            std::int32_t color = 0, const char16_t* texto = u"") {
    Llamar("ImagenesAsociadas", {ole::Bool(primero), indice, tamaño, ole::Bool(negrita), color, u"Arial", texto});
  }
  // The host's CargarImagen; it always answers true.
  void Cargar(const std::filesystem::path& plano, const ole::String& imagen, const std::filesystem::path& tipos,
              float ancho = 0, float alto = 0) {
    const ole::Variant r = Llamar("CargarImagen", {RutaDe(plano), imagen, RutaDe(tipos), ancho, alto});
    EXPECT_EQ(r, ole::Variant(ole::VbTrue));
  }
};

}  // namespace unitmap_test
