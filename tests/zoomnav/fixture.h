#pragma once
// Helpers of the navigator tests: a navigator created through the class
// registry and sited on a headless host form in run mode, the events its
// host receives, a stand-in unit map that records what the navigator asks
// of it, and picture files written by the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/ole/invoke.h"
#include "zoomnav/img_zoom.h"
#include "support/error_of.h"

namespace tollwin {

// Reaches the navigator's insides.
class ImgZoomTest {
 public:
  static forms::Shape& ShMarco(ImgZoom& z, int i) { return z.ShMarco[static_cast<std::size_t>(i)]; }
  static forms::Shape& Selector(ImgZoom& z) { return z.Selector; }
  static std::int32_t nCementerio(const ImgZoom& z) { return z.nCementerio; }
  static const ole::ObjectPtr& oPatio(const ImgZoom& z) { return z.oPatio; }
  static ole::Bool bImagenCambiada(const ImgZoom& z) { return z.bImagenCambiada; }
  static void MouseDown(ImgZoom& z, std::int16_t b, std::int16_t s, float x, float y) {
    z.UserControl_MouseDown(b, s, x, y);
  }
  static void MouseMove(ImgZoom& z, std::int16_t b, std::int16_t s, float x, float y) {
    z.UserControl_MouseMove(b, s, x, y);
  }
  static void MouseUp(ImgZoom& z, std::int16_t b, std::int16_t s, float x, float y) {
    z.UserControl_MouseUp(b, s, x, y);
  }
  static void KeyDown(ImgZoom& z, std::int16_t& k, std::int16_t& s) { z.UserControl_KeyDown(k, s); }
  static void KeyPress(ImgZoom& z, std::int16_t& k) { z.UserControl_KeyPress(k); }
  static void Click(ImgZoom& z) { z.UserControl_Click(); }
  static void DblClick(ImgZoom& z) { z.UserControl_DblClick(); }
};

}  // namespace tollwin

namespace zoomnav_test {

struct Evento {
  std::string nombre;
  std::vector<ole::Variant> args;
};

// A unit map as the navigator sees it: an object with ClickZoom. It records
// each call and may answer, as the real one does, before returning.
class PatioFalso : public ole::Object {
 public:
  struct Llamada {
    std::int16_t Button, Shift;
    float PosH, PosV;
  };
  const ole::Interface& dispatchInterface() const override;
  std::vector<Llamada> llamadas;
  std::function<void()> alLlamar;
};

class ZoomTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A navigator of width x height pixels on the form.
  void Nuevo(std::int32_t width = 256, std::int32_t height = 192);
  ole::Variant Llamar(std::string_view member, ole::Args args = {});
  int ErrorDe(std::string_view member, ole::Args args = {}) {
    return ErrorOf([&] { Llamar(member, std::move(args)); });
  }
  // Opens the frame's guard with a stand-in unit map.
  void Enlazar();
  std::vector<std::string> NombresEventos() const;
  std::string Ruta(const std::string& name) const { return (carpeta / name).string(); }
  void Bmp(const std::string& name, std::int32_t width, std::int32_t height);
  void Jpeg(const std::string& name, std::int32_t width, std::int32_t height);

  forms::Shape& Exterior() { return tollwin::ImgZoomTest::ShMarco(*zoom, 0); }
  forms::Shape& Interior() { return tollwin::ImgZoomTest::ShMarco(*zoom, 1); }
  forms::Shape& Selector() { return tollwin::ImgZoomTest::Selector(*zoom); }

  std::filesystem::path carpeta;
  std::shared_ptr<forms::Form> form;
  std::shared_ptr<tollwin::ImgZoom> zoom;
  ole::ObjectPtr extensor;
  std::shared_ptr<PatioFalso> patio;
  std::vector<Evento> eventos;
  std::vector<std::int32_t> contenidos;
};

}  // namespace zoomnav_test
