#pragma once
// Shared helpers of the unit map tests: a fresh temporary folder, BMP files
// written by the test, a unit map created through the class registry and
// sited on a headless host form in run mode, calls by member name as a
// host makes them, the events the host receives, and pixels of the tiles
// and of the screen. Every test starts on a fresh thread state: windows,
// timers, input, clock and the library's shared tables.
//
//   TEST_F(UnitMapTest, Something) {
//     Bmp(carpeta.Ruta("plano.bmp"), 40, 30, 0xFF0000);
//     EXPECT_EQ(ErrorDe("GetIndice", {u"X"}), 0);
//     ole::Variant r = Llamar("Mapea");
//     EXPECT_EQ(PixelTrozo(3, 4), 0x0000FF);  // a COLORREF: blue in the high byte
//   }
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/gdi/codec/image.h"
#include "platform/gdi/types.h"
#include "platform/ole/invoke.h"
#include "unitmap/img_cementerio.h"
#include "support/error_of.h"

namespace unitmap_test {

// A fresh folder, removed with everything in it when the test ends.
class CarpetaTemporal {
 public:
  CarpetaTemporal();
  ~CarpetaTemporal();
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // A file or folder name inside it, as a string a control takes.
  std::string Ruta(std::string_view name) const { return (path_ / name).string(); }
  ole::String RutaOle(std::string_view name) const { return ole::FromUtf8(Ruta(name)); }
  // The folder itself, ending in a separator, as the controls join paths.
  ole::String Carpeta() const { return ole::FromUtf8(path_.string() + "/"); }

 private:
  std::filesystem::path path_;
};

// Pictures for BMP files: colours are 0x00RRGGBB.
gdi::codec::Image Imagen(std::int32_t width, std::int32_t height, const std::function<std::uint32_t(int x, int y)>& colour);
gdi::codec::Image Imagen(std::int32_t width, std::int32_t height, std::uint32_t rgb);
// Writes a 24-bit BMP file; a failure fails the test.
void Bmp(const std::filesystem::path& file, const gdi::codec::Image& image);
inline void Bmp(const std::filesystem::path& file, std::int32_t width, std::int32_t height, std::uint32_t rgb) {
  Bmp(file, Imagen(width, height, rgb));
}
// A 0x00RRGGBB colour as the COLORREF GetPixel answers (0x00BBGGRR).
constexpr gdi::COLORREF Ref(std::uint32_t rgb) {
  return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

// One event as the host received it.
struct Evento {
  std::string nombre;
  std::vector<ole::Variant> args;
};

// Returns the thread to a fresh run: the windowing layer, the headless
// screen (1024 x 768) and clock, and the library's shared tables, whose
// device contexts are released.
void ReiniciarHilo();

class UnitMapTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new unit map from the class registry, sited on the form at (left,
  // top) with size width x height pixels; connected to the event record.
  // The fixture keeps it until the test ends.
  std::shared_ptr<marvessa::ImgCementerio> NuevoMapa(bool modoEjecucion = true, std::int32_t width = 371,
                                                     std::int32_t height = 224, std::int32_t left = 0,
                                                     std::int32_t top = 0);
  // The extender by which the host holds `mapa`.
  ole::ObjectPtr Extensor() const { return extensor; }
  // New size of `mapa` in pixels; the control lays itself out.
  void Redimensionar(std::int32_t width, std::int32_t height);
  // Ends a map as its host does (Terminate).
  void Quitar(marvessa::ImgCementerio& m) { forms::RemoveControl(m); }

  // Calls on `mapa` through its extender, as a host does.
  ole::Variant Llamar(std::string_view member, ole::Args args = {});
  ole::Variant Leer(std::string_view property) { return ole::GetProperty(extensor, property); }
  void Escribir(std::string_view property, ole::Arg value) { ole::PutProperty(extensor, property, std::move(value)); }
  // The error number of a call by name, 0 when it succeeds.
  int ErrorDe(std::string_view member, ole::Args args = {}) {
    return ErrorOf([&] { Llamar(member, std::move(args)); });
  }

  // A child of `mapa` by name (those of the plan surface too).
  forms::Control& Hijo(std::string_view name, std::int16_t index = -1) const;

  // Pixels: of tile (0, 0) through GetImagen, of any tile, of the screen.
  gdi::COLORREF PixelTrozo(std::int32_t x, std::int32_t y);
  static gdi::COLORREF PixelTrozo(std::int32_t i, std::int32_t j, std::int32_t x, std::int32_t y);
  static gdi::COLORREF PixelPantalla(std::int32_t x, std::int32_t y);

  // The events received, in order, and their names alone.
  std::vector<std::string> NombresEventos() const;
  // Runs inside the host's handler after recording, so a test can write a
  // by-reference argument back.
  std::function<void(const ole::EventDecl&, std::span<ole::Variant>)> alRecibir;

  CarpetaTemporal carpeta;
  std::shared_ptr<forms::Form> form;
  std::shared_ptr<marvessa::ImgCementerio> mapa;
  ole::ObjectPtr extensor;
  std::vector<Evento> eventos;
  // Run-time errors the platform's guard contained (should stay empty).
  std::vector<std::int32_t> contenidos;

 private:
  std::vector<std::shared_ptr<marvessa::ImgCementerio>> mapas_;
};

}  // namespace unitmap_test

namespace marvessa {

// Reaches the control's insides for the tests. Add accessors at its end.
class ImgCementerioTest {
 public:
  // Raises an event as the control does, by-reference arguments coming back.
  template <class... A>
  static void Raise(ImgCementerio& c, std::string_view name, A&&... args) {
    c.RaiseEvent(name, std::forward<A>(args)...);
  }
  static forms::PictureBox& ImgPatio(ImgCementerio& c) { return c.ImgPatio; }
  static std::int32_t nUnidadBajoRaton(const ImgCementerio& c) { return c.nUnidadBajoRaton; }
  static forms::ImageList& ListCursores(ImgCementerio& c) { return c.ListCursores; }
  // Pictures and unit drawing.
  static forms::PictureBox& ImgLeyenda(ImgCementerio& c) { return c.ImgLeyenda; }
  static Tabla<DatosUnidad>& aUnidades(ImgCementerio& c) { return c.aUnidades; }
  static void PintarUnidad(ImgCementerio& c, std::int32_t nIndice, bool bImagen, bool bNumero) {
    c.PintarUnidad(nIndice, bImagen, bNumero);
  }
  static std::int32_t ObtenerImagenRotada(ImgCementerio& c, std::int16_t nImagen, std::int16_t nAngulo,
                                          std::int16_t nAncho, std::int16_t nAlto) {
    return c.ObtenerImagenRotada(nImagen, nAngulo, nAncho, nAlto);
  }
  // Unit list, states, scale and painting.
  static bool bUnidadesCreadas(const ImgCementerio& c) { return c.bUnidadesCreadas; }
  static bool bColocando(const ImgCementerio& c) { return c.bColocando; }
  static void PonerMapeado(ImgCementerio& c, ole::Bool b) { c.bMapeado = b; }
  static void PonerEscala(ImgCementerio& c, double e) { c.Escala = e; }
  static void PonerImagen(ImgCementerio& c, ole::String s) { c.sImagen = std::move(s); }
  static void PonerZoom(ImgCementerio& c, ole::ObjectPtr zoom) { c.oZoom = std::move(zoom); }
  static forms::PictureBox& ImgFusion(ImgCementerio& c) { return c.ImgFusion; }
  static bool TrozoVisible(ImgCementerio& c, std::int16_t i, std::int16_t j, std::array<double, 8>& r) {
    return c.TrozoVisible(i, j, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]);
  }
  static void Pintar(ImgCementerio& c) { c.ImgPatio_Paint(); }
  // Printing, saving and persistence.
  static forms::PictureBox& PcImpimir(ImgCementerio& c) { return c.PcImpimir; }
  static forms::CommonDialog& CDCarga(ImgCementerio& c) { return c.CDCarga; }
  // Pointer on the plan, selection and blink.
  static bool bPulsado(const ImgCementerio& c) { return c.bPulsado; }
  // Buttons, scroll bars, keys and the legend.
  static bool bEsquinaPulsada(const ImgCementerio& c) { return c.bEsquinaPulsada; }
  static bool bZoomPulsado(const ImgCementerio& c) { return c.bZoomPulsado; }
  static bool bLeyendaVisible(const ImgCementerio& c) { return c.bLeyendaVisible; }
  static gdi::POINT ptLeyenda(const ImgCementerio& c) { return c.ptLeyenda; }
  static forms::Timer& TimeLeyenda(ImgCementerio& c) { return c.TimeLeyenda; }
  // Unit tooltip and monitor.
  static void CrearToolTip(ImgCementerio& c, std::int32_t i) { c.CrearToolTip(i); }
  static void LiberarToolTip(ImgCementerio& c) { c.LiberarToolTip(); }
  static std::shared_ptr<TooltipCla> oToolTip(const ImgCementerio& c) { return c.oToolTip; }
  static const ole::String& sTextoToolTip(const ImgCementerio& c) { return c.sTextoToolTip; }
  static void PonerUnidadBajoRaton(ImgCementerio& c, std::int32_t i) { c.nUnidadBajoRaton = i; }
  static bool bMonitorActivo(const ImgCementerio& c) { return c.bMonitorActivo; }
  static bool bHayEspectaculo(const ImgCementerio& c) { return c.bHayEspectaculo; }
  static void PintarMonitor(ImgCementerio& c) { c.PintarMonitor(); }
  static forms::CommandButton& CmmMonitor(ImgCementerio& c) { return c.CmmMonitor; }
  // The hit test.
  static bool BuscarUnidad(ImgCementerio& c, float X, float Y, std::int32_t& nIndice) {
    ole::String sUnidad;
    std::uint8_t nEstado = 0;
    return c.BuscarUnidad(X, Y, sUnidad, nIndice, nEstado);
  }
};

}  // namespace marvessa
