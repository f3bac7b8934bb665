// A host script hovering a unit of the sample cemetery with the debug lines
// on: the balloon asks for its text once per rest after mouse activity, and
// the host sees the text the previous request left.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "host/registration.h"
#include "host/sample/sample_cemetery.h"
#include "run_script.h"

namespace {

namespace fs = std::filesystem;

std::string Quote(const fs::path& p) { return "\"" + p.string() + "\""; }

TEST(UnitTooltip, EveryRestOnTheUnitAfterMouseActivityAsksAgainWithTheTextSoFar) {
  const fs::path folder = fs::temp_directory_path() / ("unit-tooltip-" + std::to_string(::getpid()));
  const host::sample::SampleResult sample = host::sample::WriteSampleCemetery(folder);
  ASSERT_TRUE(sample.ok) << sample.error;
  host::RegisterControlLibraries();
  // Two units of type 1 at plan (110, 110) and (159, 110); the view at scale 1.
  const probe::ScriptRun run = probe::RunScript(
      "screen 1280 800\n"
      "form F 1280 800\n"
      "create M Marvessa.ImgCementerio on F at 0 0 size 1000 800\n"
      "call M ImagenesAsociadas True 1 8 False 0 \"Arial\" \"Sepultura\"\n"
      "call M ImagenesAsociadas False 2 8 False 0 \"Arial\" \"Nicho\"\n"
      "call M ImagenesAsociadas False 3 8 True 1 \"Arial\" \"Panteon\"\n"
      "call M CargarImagen " + Quote(folder) + " \"plano.bmp\" " + Quote(folder / "tipos") + "\n" +
      "call M MapeaExistencia \"000001000002\" \"    1    2\" \"  110  159\" \"  110  110\" \"  0  0\" \"  0  0\" "
      "\"  0  0\" \"0101\" \"11\"\n"
      "call M Mapea\n"
      "set M bDebugActivo True\n"
      "print enter\n"
      "mouse move M 115 115\n"
      "wait 600\n"
      "print move\n"
      "mouse move M 116 115\n"
      "wait 600\n"
      "print rest\n"
      "wait 2000\n");
  fs::remove_all(folder);
  EXPECT_EQ(run.errors, "");
  EXPECT_NE(std::find(run.lines.begin(), run.lines.end(), "M.Mapea = True"), run.lines.end());
  // Resting after entering asks once; a move within the unit and a rest ask
  // again, and the second request carries the first one's lines.
  const std::string bloque =
      "{10}Unidad:000001{10}TextoUnidad:1{10}nTop:110{10}nLeft:110{10}nAncho:27{10}nAlto:15{10}Estado:1"
      "{10}nImagen:1{10}nImagenRotada:0{10}nAngulo:0{10}bMostrarNumero:True";
  const std::vector<std::string> expected = {"enter",
                                             "event M MouseMove 0 0 115 115",
                                             "event M Consulta \"000001\" \"\" \"\"",
                                             "move",
                                             "event M Consulta \"000001\" \"\" \"" + bloque + "\"",
                                             "rest"};
  const auto first = std::find(run.lines.begin(), run.lines.end(), "enter");
  ASSERT_NE(first, run.lines.end());
  EXPECT_EQ(std::vector<std::string>(first, run.lines.end()), expected);
}

}  // namespace
