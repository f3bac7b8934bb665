/*
 * Gives each test a fresh thread state, a host form and a control made by its registered class
 * name, then records the events and contained errors that follow. SetUp resets, registers,
 * installs the error handler and only then creates the form and the first map; TearDown releases
 * them and resets again. mapa and extensor refer to the newest map, and Llamar goes through the
 * extender as a host would. Hijo and the pixel helper with tile indexes reach past it, into the
 * control and the shared tables.
 */
#include "tests/unitmap/fixture.h"

#include <stdexcept>
#include <string>

#include "platform/backend/headless.h"
#include "platform/gdi/gdi.h"
#include "platform/ole/class_registry.h"
#include "platform/user/event_loop.h"
#include "platform/user/guard.h"
#include "auxwin/frm_monitor.h"

namespace unitmap_test {

CarpetaTemporal::CarpetaTemporal() {
  std::string pattern = (std::filesystem::temp_directory_path() / "unitmap-XXXXXX").string();
  // mkdtemp writes the real name over the X characters in place, so pattern holds the created
  // folder afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  path_ = pattern;
}

CarpetaTemporal::~CarpetaTemporal() {
  std::error_code ignored;
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

gdi::codec::Image Imagen(std::int32_t width, std::int32_t height,
                         const std::function<std::uint32_t(int x, int y)>& colour) {
  gdi::codec::Image image;
  image.width = width;
  image.height = height;
  image.bitsPerPixel = 24;
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          colour(x, y) & 0xFFFFFFu;
    }
  }
  return image;
}

gdi::codec::Image Imagen(std::int32_t width, std::int32_t height, std::uint32_t rgb) {
  return Imagen(width, height, [rgb](int, int) { return rgb; });
}

void Bmp(const std::filesystem::path& file, const gdi::codec::Image& image) {
  std::string error;
  // A fatal assertion returns from this function only, and works only where the return type is
  // void; the calling test runs on.
  ASSERT_TRUE(gdi::codec::WriteBmpFile(file, image, &error)) << file << ": " << error;
}

void ReiniciarHilo() {
  // The shared tables first: the remembered control may still hold windows.
  marvessa::ReiniciarTablas();
  marvessa::Modulo() = marvessa::BasUnidad{};
  marvessa::ReiniciarVentanasAuxiliares();
  backend::headless::Start(1024, 768);
}

void UnitMapTest::SetUp() {
  ReiniciarHilo();
  marvessa::RegistrarMarvessa();
  // Installed before the form exists, so errors during creation are recorded too. It captures
  // this, so TearDown must remove it before the fixture dies.
  user::SetUnhandledErrorHandler([this](user::HWND, const ole::RuntimeError& e) { contenidos.push_back(e.number()); });
  form = forms::Form::CreateHostForm("Host", 800, 600);
  user::ProcessPending();
  NuevoMapa();
}

void UnitMapTest::TearDown() {
  // The streamed text is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(contenidos.empty()) << "errors reached the platform's guard, the first " << contenidos.front();
  // The test's locals are gone by now, and a handler that captured them must not run if unloading
  // raises events.
  alRecibir = nullptr;
  form->Unload();
  form.reset();
  extensor.reset();
  mapa.reset();
  mapas_.clear();
  user::SetUnhandledErrorHandler(nullptr);
  ReiniciarHilo();
}

std::shared_ptr<marvessa::ImgCementerio> UnitMapTest::NuevoMapa(bool modoEjecucion, std::int32_t width,
                                                                std::int32_t height, std::int32_t left,
                                                                std::int32_t top) {
  const ole::ObjectPtr object = ole::CreateObject("Marvessa.ImgCementerio");
  auto nuevo = std::dynamic_pointer_cast<marvessa::ImgCementerio>(object);
  if (!nuevo) throw std::logic_error("Marvessa.ImgCementerio made something else");
  // Connected before siting, so events raised while the control is being sited are recorded as
  // well.
  nuevo->Advise([this](const ole::EventDecl& event, std::span<ole::Variant> args) {
    eventos.push_back(Evento{event.name, std::vector<ole::Variant>(args.begin(), args.end())});
    if (alRecibir) alRecibir(event, args);
  });
  // mapas_ keeps each map until TearDown, so its size gives unused names: ImgCementerio1, then
  // ImgCementerio2.
  const std::string name = "ImgCementerio" + std::to_string(mapas_.size() + 1);
  extensor = forms::SiteControl(*form, object, name, left, top, width, height, modoEjecucion, nullptr);
  user::ProcessPending();
  mapa = nuevo;
  mapas_.push_back(nuevo);
  return nuevo;
}

void UnitMapTest::Redimensionar(std::int32_t width, std::int32_t height) {
  mapa->Size(static_cast<float>(width * forms::kTwipsPerPixel), static_cast<float>(height * forms::kTwipsPerPixel));
  user::ProcessPending();
}

ole::Variant UnitMapTest::Llamar(std::string_view member, ole::Args args) {
  return ole::Invoke(extensor, member, ole::Kind::Method, std::move(args));
}

forms::Control& UnitMapTest::Hijo(std::string_view name, std::int16_t index) const {
  if (forms::Control* c = mapa->FindControl(name, index)) return *c;
  // The control is searched before its plan surface, and a missing name throws, so the reference
  // is valid.
  if (forms::Control* c = marvessa::ImgCementerioTest::ImgPatio(*mapa).FindControl(name, index)) return *c;
  throw std::logic_error("the unit map has no child " + std::string(name));
}

gdi::COLORREF UnitMapTest::PixelTrozo(std::int32_t x, std::int32_t y) {
  const auto hdc = static_cast<gdi::HDC>(ole::CLng(Llamar("GetImagen")));
  return gdi::GetPixel(hdc, x, y);
}

gdi::COLORREF UnitMapTest::PixelTrozo(std::int32_t i, std::int32_t j, std::int32_t x, std::int32_t y) {
  return gdi::GetPixel(marvessa::Modulo().aTrozos(i, j).hDC.get(), x, y);
}

gdi::COLORREF UnitMapTest::PixelPantalla(std::int32_t x, std::int32_t y) {
  // Pending paints run first, or the pixel could be an old one.
  user::ProcessPending();
  return backend::headless::Pixel(gdi::POINT{x, y});
}

std::vector<std::string> UnitMapTest::NombresEventos() const {
  std::vector<std::string> names;
  for (const Evento& e : eventos) names.push_back(e.nombre);
  return names;
}

}  // namespace unitmap_test
