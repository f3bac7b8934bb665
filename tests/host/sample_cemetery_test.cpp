/*
 * Writes the sample cemetery into a temporary folder and checks what landed on disk. The pictures
 * are decoded again through Read, so sizes and pixels are those of the saved files and not of
 * anything in memory. The script is only parsed here, not run, and the folder is removed at the
 * end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "host/sample/sample_cemetery.h"
#include "host/script/script.h"
#include "platform/gdi/codec/image.h"

namespace host::sample {
namespace {

namespace fs = std::filesystem;

gdi::codec::Image Read(const fs::path& path) {
  auto bytes = gdi::codec::ReadFileBytes(path);
  // The function returns a value, so the fatal ASSERT macros cannot be used. On a failed read
  // std::get then throws, which ends the test.
  EXPECT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(bytes)) << path;
  auto decoded = gdi::codec::DecodeBmp(std::get<std::vector<std::uint8_t>>(bytes));
  EXPECT_TRUE(std::holds_alternative<gdi::codec::Image>(decoded)) << path;
  return std::get<gdi::codec::Image>(decoded);
}

TEST(SampleCemetery, WritesTilesTypePicturesCanvasesAndAScriptThatParses) {
  // The process id keeps test processes that run at the same time out of each other's files.
  const fs::path folder = fs::temp_directory_path() / ("sample-test-" + std::to_string(::getpid()));
  const SampleResult result = WriteSampleCemetery(folder);
  ASSERT_TRUE(result.ok) << result.error;

  for (const char* tile : {"plano0000.bmp", "plano0001.bmp", "plano0100.bmp", "plano0101.bmp"}) {
    const auto image = Read(folder / tile);
    EXPECT_EQ(image.width, 800) << tile;
    EXPECT_EQ(image.height, 600) << tile;
  }
  EXPECT_FALSE(fs::exists(folder / "plano.bmp"));  // the plan comes only as tiles
  EXPECT_EQ(Read(folder / "zoom.bmp").width, 240);

  // Every unit picture has a mask that covers exactly its non-white pixels.
  for (const char* code : {"01", "02", "03"}) {
    const auto picture = Read(folder / "tipos" / (std::string("S") + code + ".bmp"));
    const auto mask = Read(folder / "tipos" / (std::string("M") + code + ".bmp"));
    const auto inverse = Read(folder / "tipos" / (std::string("I") + code + ".bmp"));
    // The loop indexes the mask by the picture's pixel count, so a size mismatch has to stop the
    // test first.
    ASSERT_EQ(picture.pixels.size(), mask.pixels.size());
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
      // The top byte is masked off and only the colour counts. A red picture pixel FF0000 needs
      // FFFFFF in the mask and 000000 in the inverse; a white one needs the reverse.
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
  // The message is evaluated only when the assertion fails, so std::get on the error cannot throw
  // after a good parse.
  ASSERT_TRUE(std::holds_alternative<script::Script>(parsed)) << std::get<script::ParseError>(parsed).reason;
  fs::remove_all(folder);
}

}  // namespace
}  // namespace host::sample
