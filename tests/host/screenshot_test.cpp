// Screenshots from host scripts, headless and in a live window (which needs
// an X server and skips without one).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "host/runner/live_run.h"
#include "platform/gdi/codec/image.h"
#include "probe.h"
#include "run_script.h"

namespace {

namespace fs = std::filesystem;
using host::runner::Status;

// kProbeColour keeps red in the low byte, image pixels keep it in the high one, so 1E140A turns
// into 0A141E.
constexpr std::uint32_t kProbePixel = 0x0A141E;  // the probe's colour as 0x00RRGGBB

// A missing or unreadable file gives an empty image instead of an exception, and the size checks
// in ExpectShots then fail before a pixel is touched.
gdi::codec::Image ReadShot(const fs::path& path) {
  auto bytes = gdi::codec::ReadFileBytes(path);
  if (!std::holds_alternative<std::vector<std::uint8_t>>(bytes)) return {};
  auto decoded = gdi::codec::DecodeBmp(std::get<std::vector<std::uint8_t>>(bytes));
  return std::holds_alternative<gdi::codec::Image>(decoded) ? std::get<gdi::codec::Image>(decoded)
                                                             : gdi::codec::Image{};
}

// There is no bounds check, so callers must have asserted the size first.
std::uint32_t At(const gdi::codec::Image& image, int x, int y) {
  return image.pixels[static_cast<std::size_t>(y * image.width + x)] & 0xFFFFFFu;
}

class Screenshots : public ::testing::Test {
 protected:
  // Named after the running test, so the tests in this fixture do not see each other's pictures.
  fs::path folder = fs::temp_directory_path() /
                    ("host-shots-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  void SetUp() override { fs::create_directories(folder); }
  void TearDown() override { fs::remove_all(folder); }

  // The headless and the live test share this script and ExpectShots, so both ways of running must
  // produce the same pixels.
  std::string Script() const {
    return "screen 320 240\n"
           "form F 200 100\n"
           "create P Test.Probe on F at 10 20 size 60 40\n"
           "screenshot \"" + (folder / "screen.bmp").string() + "\"\n"
           "screenshot P \"" + (folder / "probe.bmp").string() + "\"\n";
  }

  void ExpectShots() const {
    const gdi::codec::Image screen = ReadShot(folder / "screen.bmp");
    ASSERT_EQ(screen.width, 320);
    ASSERT_EQ(screen.height, 240);
    // The control starts at (10, 20) and is 60 x 40, so its last pixel is (69, 59); x 70 and x 9
    // lie just outside it.
    EXPECT_EQ(At(screen, 10, 20), kProbePixel);
    EXPECT_EQ(At(screen, 69, 59), kProbePixel);
    EXPECT_NE(At(screen, 70, 20), kProbePixel);  // the form around the control
    EXPECT_NE(At(screen, 9, 20), kProbePixel);

    // The second shot is cut to the control, so its coordinates start at the control's own corner.
    const gdi::codec::Image probe = ReadShot(folder / "probe.bmp");
    ASSERT_EQ(probe.width, 60);
    ASSERT_EQ(probe.height, 40);
    EXPECT_EQ(At(probe, 0, 0), kProbePixel);
    EXPECT_EQ(At(probe, 59, 39), kProbePixel);
  }
};

TEST_F(Screenshots, HeadlessScreenAndTheControlsPart) {
  const probe::ScriptRun run = probe::RunScript(Script());
  ASSERT_EQ(run.status, Status::Ok) << run.errors;
  // A screenshot that succeeds prints no line.
  EXPECT_TRUE(run.lines.empty());
  ExpectShots();
}

TEST_F(Screenshots, AnUnwritablePathStopsTheHost) {
  // The folder "none" is never created, so the save must fail. The script itself is valid, which
  // is why the status is HostFailure and not Malformed.
  const probe::ScriptRun run = probe::RunScript("screenshot \"" + (folder / "none" / "x.bmp").string() + "\"\n");
  EXPECT_EQ(run.status, Status::HostFailure);
  EXPECT_NE(run.errors.find("test.script:1: cannot save the screenshot"), std::string::npos) << run.errors;
}

TEST_F(Screenshots, LiveWindowShowsTheForm) {
  // RunLive is called directly and not through RunScript, so the probe has to be registered here.
  probe::RegisterProbe();
  std::ostringstream out, err;
  const Status status = host::runner::RunLive(Script(), out, err, "live.script", host::runner::AfterScript::Close);
  // Only the failure to open a window skips the test; any other host failure reaches the assertion
  // below and fails it.
  if (status == Status::HostFailure && err.str().find("cannot open a window") != std::string::npos)
    GTEST_SKIP() << err.str();
  ASSERT_EQ(status, Status::Ok) << err.str();
  EXPECT_EQ(out.str(), "");
  ExpectShots();
}

}  // namespace
