// A unit map and a zoom navigator on one form, wired both ways as a host
// does: a click on the navigator moves the map's view, and the frame follows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "host/registration.h"
#include "host/sample/sample_cemetery.h"
#include "platform/gdi/codec/image.h"
#include "run_script.h"

namespace {

namespace fs = std::filesystem;

void Bmp(const fs::path& path, std::int32_t width, std::int32_t height, std::uint32_t rgb) {
  gdi::codec::Image image;
  image.width = width;
  image.height = height;
  image.bitsPerPixel = 24;
  image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), rgb);
  std::string error;
  ASSERT_TRUE(gdi::codec::WriteBmpFile(path, image, &error)) << error;
}

std::string Quote(const fs::path& p) { return "\"" + p.string() + "\""; }

TEST(NavigatorLink, AClickOnTheNavigatorMovesTheMapAndTheFrame) {
  const fs::path folder = fs::temp_directory_path() / ("navigator-link-" + std::to_string(::getpid()));
  fs::create_directories(folder / "tipos");
  // A plan of 400 x 300 and its navigator picture at half the size.
  Bmp(folder / "plano.bmp", 400, 300, 0x00FF00);
  Bmp(folder / "zoom.bmp", 200, 150, 0x0000FF);
  host::RegisterControlLibraries();
  const std::string zoom = Quote(folder / "zoom.bmp");
  const probe::ScriptRun run = probe::RunScript(
      "screen 800 400\n"
      "form F 800 400\n"
      "create M Marvessa.ImgCementerio on F at 0 0 size 200 150\n"
      "create Z Tollwin.ImgZoom on F at 300 0 size 200 150\n"
      "call M CargarImagen " + Quote(folder.string() + "/") + " \"plano.bmp\" " + Quote(folder / "tipos") + "\n" +
      "call Z CargarImagen " + zoom + " 200 150\n" +
      "call Z AsignaPatio M\n"
      "call Z AsignaCementerio 1\n"
      "call M AsignaObjetoZoom Z\n"
      "call M AsignaZoom Z.hdc " + zoom + "\n" +
      "call M AjustarEscala 1\n"
      "get Z nAnchoMarco\n"
      "click Z 100 75\n"
      "get Z nLeftMarco\n"
      "get Z nTopMarco\n"
      "pixel Z 54 42\n"
      "pixel Z 55 43\n"
      "pixel Z 10 10\n");
  fs::remove_all(folder);
  EXPECT_EQ(run.errors, "");
  const auto Tiene = [&](const std::string& line) {
    return std::find(run.lines.begin(), run.lines.end(), line) != run.lines.end();
  };
  // The view of 200 x 150 without the 20-pixel bars, at half the size.
  EXPECT_TRUE(Tiene("Z.nAnchoMarco = 90"));
  // The press centres a 91 x 66 frame on (100, 75): the map's view goes to
  // plan (109, 84), and the frame to (54, 42) before the host hears of it.
  const std::vector<std::string> esperadas = {
      "event M ScrollRealizado 109 84", "event Z CementerioClickZoom 1 0 54.5 42", "event Z MouseDown 1 0 100 75",
      "Z.nLeftMarco = 54", "Z.nTopMarco = 42",
      // The outer line red, the inner pale cyan, over the navigator picture
      // that the map copied in.
      "Z.pixel(54,42) = &H000000FF", "Z.pixel(55,43) = &H00FFFFC0", "Z.pixel(10,10) = &H00FF0000"};
  auto desde = run.lines.begin();
  for (const std::string& e : esperadas) {
    desde = std::find(desde, run.lines.end(), e);
    ASSERT_NE(desde, run.lines.end()) << "missing or out of order: " << e;
  }
}

TEST(NavigatorLink, TheSampleScriptRunsWithTheNavigatorWired) {
  const fs::path folder = fs::temp_directory_path() / ("navigator-sample-" + std::to_string(::getpid()));
  const host::sample::SampleResult result = host::sample::WriteSampleCemetery(folder);
  ASSERT_TRUE(result.ok) << result.error;
  std::ifstream in(result.script);
  std::stringstream text;
  text << in.rdbuf();
  host::RegisterControlLibraries();
  // The script names its files relative to its own folder.
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  const probe::ScriptRun run = probe::RunScript(text.str());
  fs::current_path(before);
  fs::remove_all(folder);
  EXPECT_EQ(run.errors, "");
  for (const std::string& line : run.lines) {
    EXPECT_EQ(line.find(" error "), std::string::npos) << line;
    EXPECT_NE(line.rfind("unhandled", 0), 0u) << line;
  }
  for (const char* line : {"Z.CargarImagen ok", "M.AsignaZoom ok", "event Z CambiaTamañoImagen 240 180"})
    EXPECT_NE(std::find(run.lines.begin(), run.lines.end(), line), run.lines.end()) << line;
}

}  // namespace
