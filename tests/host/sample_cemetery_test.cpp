/*
 * Checks the sample cemetery that WriteSampleCemetery generates: that its demo script runs, that
 * its layout holds together and that its files keep their exact contents. Tests that need files
 * write the sample into a temporary folder named after the process id, then read back or run what
 * was written and remove the folder. The layout test works on the boxes alone and touches no
 * files. Running the demo changes the working directory of the whole process, so that test has to
 * put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

#include "host/registration.h"
#include "host/runner/runner.h"
#include "host/sample/sample_cemetery.h"
#include "host/script/script.h"
#include "platform/gdi/codec/image.h"

namespace host::sample {
namespace {

namespace fs = std::filesystem;

// The EXPECT lines name the file but do not stop the test. If reading or decoding failed, std::get
// then throws, and the test fails there instead of going on with an empty picture.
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
  // The sample goes one level below the process's own folder, so the clean-up at the end removes
  // the parent.
  const fs::path folder = fs::temp_directory_path() / ("sample-demo-" + std::to_string(::getpid())) / "demo";
  const SampleResult result = WriteSampleCemetery(folder);
  ASSERT_TRUE(result.ok) << result.error;
  std::ifstream in(result.script);
  std::stringstream text;
  text << in.rdbuf();
  // The script must use relative paths, or the sample would stop working once its folder is moved.
  EXPECT_EQ(text.str().find(folder.string()), std::string::npos) << "the script names its folder";

  host::RegisterControlLibraries();
  const fs::path before = fs::current_path();
  // Relative paths in the script are looked up from the working directory, so it has to be the
  // sample's folder during the run. It is restored before the checks, and before the folder is
  // deleted.
  fs::current_path(folder);
  std::ostringstream out, err;
  const host::runner::Status status = host::runner::RunHeadless(text.str(), out, err, "demo.script");
  fs::current_path(before);
  EXPECT_EQ(status, host::runner::Status::Ok) << err.str();
  const std::string printed = out.str();
  for (const char* line : {"event M Consulta \"000045\"", "event M DatosMonitor", "event Z CementerioClickZoom",
                           "event Z CementerioCambioEscala", "M.AjustarEscalaZoom ok"})
    EXPECT_NE(printed.find(line), std::string::npos) << line;
  // Failed calls are printed as "name error number text", so this one search finds any of them.
  EXPECT_EQ(printed.find(" error "), std::string::npos) << printed;
  for (const char* shot : {"screenshot.bmp", "legend.bmp", "monitor.bmp", "zoomed.bmp"})
    EXPECT_TRUE(fs::exists(folder / shot)) << shot;
  fs::remove_all(folder.parent_path());
}

TEST(SampleCemetery, NoUnitStandsOnAPath) {
  const std::vector<Box> paths = SamplePaths();
  const std::vector<Box> ground = SampleUnitGround();
  // With an empty list the loop below would pass without comparing anything.
  ASSERT_GT(ground.size(), 300u);
  // The comparisons are strict, so boxes that only touch do not overlap: one from 0 with width 10
  // and one starting at 10 fail the test 10 < 10.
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
    // The loop uses one index for the pictures, so a difference in size must stop the test first.
    ASSERT_EQ(picture.pixels.size(), mask.pixels.size());
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
      // The top byte is masked off because only the colour counts. A white pixel must be black in
      // the mask and white in the inverse; a pixel of any other colour must be the reverse.
      const bool shape = (picture.pixels[i] & 0xFFFFFF) != 0xFFFFFF;
      EXPECT_EQ(mask.pixels[i] & 0xFFFFFF, shape ? 0xFFFFFFu : 0u) << code << " at " << i;
      EXPECT_EQ(inverse.pixels[i] & 0xFFFFFF, shape ? 0u : 0xFFFFFFu) << code << " at " << i;
    }
    // The state is the last digit of the name, so code 01 needs U010 to U014.
    for (int state = 0; state < 5; ++state)
      EXPECT_TRUE(fs::exists(folder / "tipos" / ("U" + std::string(code) + std::to_string(state) + ".bmp")));
  }
  EXPECT_EQ(Read(folder / "tipos" / "Intercambio.bmp").pixels.front() & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(Read(folder / "tipos" / "IntercambioNegro.bmp").pixels.front() & 0xFFFFFF, 0u);

  std::ifstream in(result.script);
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = script::Parse(text.str());
  // The message is built only if the check fails, so the parse error is fetched only when there is
  // one.
  ASSERT_TRUE(std::holds_alternative<script::Script>(parsed)) << std::get<script::ParseError>(parsed).reason;
  fs::remove_all(folder);
}

// The 64-bit FNV-1a hash of a file: each byte is mixed in by exclusive or before the
// multiplication, which wraps at 64 bits as the hash requires. A file that can't be opened gives
// the starting value.
std::uint64_t Fnv1a(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (auto it = std::istreambuf_iterator<char>(in); it != std::istreambuf_iterator<char>(); ++it) {
    // Without the cast, a byte from 0x80 up could be widened as a negative char and flip the upper
    // bits of the hash as well.
    hash ^= static_cast<unsigned char>(*it);
    hash *= 0x100000001b3u;
  }
  return hash;
}

// Every file the sample writes, byte for byte: the pictures are drawn by
// hand-written figures whose every pixel a rework of the drawing must keep.
TEST(SampleCemetery, WritesTheSameBytesEveryTime) {
  const fs::path folder = fs::temp_directory_path() / ("sample-bytes-" + std::to_string(::getpid()));
  ASSERT_TRUE(WriteSampleCemetery(folder).ok);
  std::map<std::string, std::uint64_t> written;
  // Keys are paths relative to the folder with forward slashes, so they do not depend on where the
  // sample was written.
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) written[fs::relative(entry.path(), folder).generic_string()] = Fnv1a(entry.path());
  const std::map<std::string, std::uint64_t> expected = {
      {"demo.script", 0xfe421c08cdba9c08u},
      {"plano.bmp", 0xc33e15f7d6d49c9fu},
      {"tipos/I01.bmp", 0x2a9ca4b2af21dc0eu},
      {"tipos/I02.bmp", 0xa07ccb15749299f1u},
      {"tipos/I03.bmp", 0xf68485af2e265091u},
      {"tipos/Intercambio.bmp", 0xf286684b8de29b95u},
      {"tipos/IntercambioNegro.bmp", 0x74a17388047b1095u},
      {"tipos/M01.bmp", 0x7cf4db45b2e8bdf1u},
      {"tipos/M02.bmp", 0x8bb1129748f990a1u},
      {"tipos/M03.bmp", 0xb8f9b57b0efddcb1u},
      {"tipos/S01.bmp", 0xb70b9c5feff6930du},
      {"tipos/S02.bmp", 0xe4ccedd8600581d9u},
      {"tipos/S03.bmp", 0xeb8bd81c6b45b8e1u},
      {"tipos/U010.bmp", 0x3ef84dad10092fb5u},
      {"tipos/U011.bmp", 0xa257d64da29280b3u},
      {"tipos/U012.bmp", 0x8327212dabf7308du},
      {"tipos/U013.bmp", 0x71080e5d15363afau},
      {"tipos/U014.bmp", 0xcc28e8b1e0d4dbbfu},
      {"tipos/U020.bmp", 0x3df3ce1296acab59u},
      {"tipos/U021.bmp", 0x1736bd6a6e1059d9u},
      {"tipos/U022.bmp", 0x7b2534a53b7758d9u},
      {"tipos/U023.bmp", 0xd6f6b01b75d59b59u},
      {"tipos/U024.bmp", 0x12adeee100d825d9u},
      {"tipos/U030.bmp", 0x42b1d7b4cd3d7121u},
      {"tipos/U031.bmp", 0x6c17905f6c5d72a1u},
      {"tipos/U032.bmp", 0x0ba3580d51518621u},
      {"tipos/U033.bmp", 0x45ec9bf9efb672f1u},
      {"tipos/U034.bmp", 0x648f03b310c898e1u},
      {"zoom.bmp", 0x380ab7527aededcau},
  };
  // Names are compared along with hashes, so a file too many or too few fails as surely as a
  // changed byte. An intended change to the drawing or the script needs new values in the table.
  EXPECT_EQ(written, expected);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace host::sample
