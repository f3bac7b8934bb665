#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "host/registration.h"
#include "host/runner/runner.h"
#include "host/sample/sample_cemetery.h"
#include "host/script/script.h"
#include "platform/gdi/codec/image.h"

namespace host::sample {
namespace {

namespace fs = std::filesystem;

gdi::codec::Image Read(const fs::path& path) {
  auto bytes = gdi::codec::ReadFileBytes(path);
  EXPECT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(bytes)) << path;
  auto decoded = gdi::codec::DecodeBmp(std::get<std::vector<std::uint8_t>>(bytes));
  EXPECT_TRUE(std::holds_alternative<gdi::codec::Image>(decoded)) << path;
  return std::get<gdi::codec::Image>(decoded);
}

// The demo runs from the sample's own folder and shows every part at work:
// the balloon, the monitor with its title, the navigator wired both ways.
TEST(SampleCemetery, TheDemoRunsFromItsOwnFolderAndAnswersTheControls) {
  const fs::path folder = fs::temp_directory_path() / ("sample-demo-" + std::to_string(::getpid())) / "demo";
  const SampleResult result = WriteSampleCemetery(folder);
  ASSERT_TRUE(result.ok) << result.error;
  std::ifstream in(result.script);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().find(folder.string()), std::string::npos) << "the script names its folder";

  host::RegisterControlLibraries();
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  std::ostringstream out, err;
  const host::runner::Status status = host::runner::RunHeadless(text.str(), out, err, "demo.script");
  fs::current_path(before);
  EXPECT_EQ(status, host::runner::Status::Ok) << err.str();
  const std::string printed = out.str();
  for (const char* line : {"event M Consulta \"000045\"", "event M DatosMonitor", "event Z CementerioClickZoom",
                           "event Z CementerioCambioEscala", "M.AjustarEscalaZoom ok"})
    EXPECT_NE(printed.find(line), std::string::npos) << line;
  EXPECT_EQ(printed.find(" error "), std::string::npos) << printed;
  for (const char* shot : {"screenshot.bmp", "legend.bmp", "monitor.bmp", "zoomed.bmp"})
    EXPECT_TRUE(fs::exists(folder / shot)) << shot;
  fs::remove_all(folder.parent_path());
}

TEST(SampleCemetery, NoUnitStandsOnAPath) {
  const std::vector<Box> paths = SamplePaths();
  const std::vector<Box> ground = SampleUnitGround();
  ASSERT_GT(ground.size(), 300u);
  const auto overlap = [](const Box& a, const Box& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
  };
  for (std::size_t i = 0; i < ground.size(); ++i)
    for (const Box& path : paths) EXPECT_FALSE(overlap(ground[i], path)) << "unit " << i + 1;
}

TEST(SampleCemetery, WritesThePlanTypePicturesCanvasesAndAScriptThatParses) {
  const fs::path folder = fs::temp_directory_path() / ("sample-test-" + std::to_string(::getpid()));
  const SampleResult result = WriteSampleCemetery(folder);
  ASSERT_TRUE(result.ok) << result.error;

  const auto plan = Read(folder / "plano.bmp");
  EXPECT_EQ(plan.width, 1600);
  EXPECT_EQ(plan.height, 1200);
  EXPECT_EQ(Read(folder / "zoom.bmp").width, 240);

  // Every unit picture has a mask that covers exactly its non-white pixels.
  for (const char* code : {"01", "02", "03"}) {
    const auto picture = Read(folder / "tipos" / (std::string("S") + code + ".bmp"));
    const auto mask = Read(folder / "tipos" / (std::string("M") + code + ".bmp"));
    const auto inverse = Read(folder / "tipos" / (std::string("I") + code + ".bmp"));
    ASSERT_EQ(picture.pixels.size(), mask.pixels.size());
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
      const bool shape = (picture.pixels[i] & 0xFFFFFF) != 0xFFFFFF;
      EXPECT_EQ(mask.pixels[i] & 0xFFFFFF, shape ? 0xFFFFFFu : 0u) << code << " at " << i;
      EXPECT_EQ(inverse.pixels[i] & 0xFFFFFF, shape ? 0u : 0xFFFFFFu) << code << " at " << i;
    }
    for (int state = 0; state < 5; ++state)
      EXPECT_TRUE(fs::exists(folder / "tipos" / ("U" + std::string(code) + std::to_string(state) + ".bmp")));
  }
  EXPECT_EQ(Read(folder / "tipos" / "Intercambio.bmp").pixels.front() & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(Read(folder / "tipos" / "IntercambioNegro.bmp").pixels.front() & 0xFFFFFF, 0u);

  std::ifstream in(result.script);
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = script::Parse(text.str());
  ASSERT_TRUE(std::holds_alternative<script::Script>(parsed)) << std::get<script::ParseError>(parsed).reason;
  fs::remove_all(folder);
}

}  // namespace
}  // namespace host::sample
