/*
 * Builds the surroundings of each navigator test and takes them down again. SetUp starts the
 * headless screen and registers the classes before it creates the form, and only then can Nuevo
 * create and site a navigator; a test may call Nuevo again for a fresh one. Calls made by name go
 * through the extender, events collect in eventos, and errors that reach the platform's handler
 * collect in contenidos, which must be empty when TearDown begins. Picture files go to a temporary
 * folder that lives as long as the test.
 */
#include "tests/zoomnav/fixture.h"

#include <jpeglib.h>

#include <cstdio>
#include <stdexcept>

#include "platform/backend/headless.h"
#include "platform/gdi/codec/image.h"
#include "platform/ole/class_registry.h"
#include "platform/ole/convert.h"
#include "platform/ole/interface_builder.h"
#include "platform/user/event_loop.h"
#include "platform/user/guard.h"

namespace zoomnav_test {

const ole::Interface& PatioFalso::dispatchInterface() const {
  // Built on the first call and shared by all instances; the object called arrives in the lambda
  // as p.
  static const ole::Interface face = [] {
    ole::InterfaceBuilder<PatioFalso> b("_PatioFalso", ole::Guid::From("{5B0C6E31-2B7A-4C41-9E55-0D7F7C6A1E01}"));
    b.method("ClickZoom", 1,
             [](PatioFalso& p, ole::Variant& Button, ole::Variant& Shift, ole::Variant& PosH, ole::Variant& PosV) {
               // The call is recorded before alLlamar runs, so a callback that calls back into the
               // navigator already finds it in the list.
               p.llamadas.push_back({ole::CInt(Button), ole::CInt(Shift), ole::CSng(PosH), ole::CSng(PosV)});
               if (p.alLlamar) p.alLlamar();
             },
             {ole::P("Button"), ole::P("Shift"), ole::P("PosH"), ole::P("PosV")});
    return b.build();
  }();
  return face;
}

void ZoomTest::SetUp() {
  backend::headless::Start(1024, 768);
  tollwin::RegistrarTollwin();
  // The handler captures this, so TearDown has to remove it before the fixture goes away.
  user::SetUnhandledErrorHandler([this](user::HWND, const ole::RuntimeError& e) { contenidos.push_back(e.number()); });
  // mkdtemp writes the final name over the X's, so this must be a writable array.
  char pattern[] = "/tmp/zoomnav-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder");
  carpeta = pattern;
  form = forms::Form::CreateHostForm("Host", 800, 600);
  user::ProcessPending();
  Nuevo();
}

void ZoomTest::TearDown() {
  // The streamed text is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(contenidos.empty()) << "errors reached the platform's guard, the first " << contenidos.front();
  form->Unload();
  form.reset();
  extensor.reset();
  zoom.reset();
  user::SetUnhandledErrorHandler(nullptr);
  // With an error code passed in, a folder that can't be removed doesn't throw.
  std::error_code ignored;
  std::filesystem::remove_all(carpeta, ignored);
  backend::headless::Start(1024, 768);
}

void ZoomTest::Nuevo(std::int32_t width, std::int32_t height) {
  const ole::ObjectPtr object = ole::CreateObject("Tollwin.ImgZoom");
  zoom = std::dynamic_pointer_cast<tollwin::ImgZoom>(object);
  if (!zoom) throw std::logic_error("Tollwin.ImgZoom made something else");
  zoom->Advise([this](const ole::EventDecl& event, std::span<ole::Variant> args) {
    // The arguments are copied because the span is only a view of them.
    eventos.push_back(Evento{event.name, std::vector<ole::Variant>(args.begin(), args.end())});
  });
  extensor = forms::SiteControl(*form, object, "Z", 0, 0, width, height, true, nullptr);
  user::ProcessPending();
  // Events raised while siting are dropped, so each test starts from an empty list.
  eventos.clear();
}

ole::Variant ZoomTest::Llamar(std::string_view member, ole::Args args) {
  return ole::Invoke(extensor, member, ole::Kind::Method, std::move(args));
}

void ZoomTest::Enlazar() {
  patio = std::make_shared<PatioFalso>();
  // ByRef needs a named variant to refer to; a temporary wouldn't do.
  ole::Variant v{ole::ObjectPtr(patio)};
  Llamar("AsignaPatio", {ole::ByRef(v)});
}

std::vector<std::string> ZoomTest::NombresEventos() const {
  std::vector<std::string> names;
  for (const Evento& e : eventos) names.push_back(e.nombre);
  return names;
}

void ZoomTest::Bmp(const std::string& name, std::int32_t width, std::int32_t height) {
  gdi::codec::Image image;
  image.width = width;
  image.height = height;
  image.bitsPerPixel = 24;
  // One flat colour, one element per pixel, is enough, as the tests look at the picture's size
  // only.
  image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0x3366CCu);
  std::string error;
  ASSERT_TRUE(gdi::codec::WriteBmpFile(carpeta / name, image, &error)) << error;
}

void ZoomTest::Jpeg(const std::string& name, std::int32_t width, std::int32_t height) {
  std::FILE* out = std::fopen(Ruta(name).c_str(), "wb");
  ASSERT_NE(out, nullptr);
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, out);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so it has to be set first.
  jpeg_set_defaults(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3, 200);
  // jpeg_write_scanlines advances next_scanline; the same grey row is written every time.
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  // Writes out the rest of the data, so it must come before the file is closed.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(out);
}

}  // namespace zoomnav_test
