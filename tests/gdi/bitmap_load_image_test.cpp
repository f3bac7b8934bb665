// LoadImageA: bitmap files become DIB sections of their own size and colours.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "gdi_fixture.h"
#include "platform/gdi/codec/image.h"

namespace gdi {
namespace {

// Writes small bitmap files into a folder of its own and loads them by name through LoadImageA.
// Success is judged by selecting the result into a memory DC and reading its pixels; failure is a
// zero handle. The folder name comes from the seed and the test name, which keeps the tests apart,
// and TearDown removes it with its files.
class LoadImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("gdi_load_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

constexpr unsigned kFlags = LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_DEFAULTSIZE;

TEST_F(LoadImageTest, KeepsSizeAndColours) {
  codec::Image image;
  image.width = 3;
  image.height = 2;
  image.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0x000000, 0xFFFFFF};
  // A Latin-1 name, given in the ANSI code page as the "A" call takes it.
  ASSERT_TRUE(codec::WriteBmpFile(dir_ / "plan\xC3\xA9.bmp", image));
  // The same letter is the two UTF-8 bytes C3 A9 in the name on disk and the single byte E9 here,
  // so the file is found only if the call converts its argument.
  const std::string name = (dir_ / "plan").string() + "\xE9.bmp";
  const HANDLE bitmap = LoadImageA(0, name.c_str(), IMAGE_BITMAP, 0, 0, kFlags);
  ASSERT_NE(bitmap, 0u);
  BITMAP record;
  ASSERT_NE(GetObject(bitmap, sizeof record, &record), 0);
  EXPECT_EQ(record.bmWidth, 3);
  EXPECT_EQ(record.bmHeight, 2);
  EXPECT_EQ(record.bmBitsPixel, 32);
  const HDC dc = CreateCompatibleDC(0);
  SelectObject(dc, bitmap);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
  // Red and blue are both checked because a swap of the two channels would leave green looking
  // right.
  EXPECT_EQ(GetPixel(dc, 2, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(255, 255, 255));
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST_F(LoadImageTest, FailuresGiveZero) {
  { std::ofstream(dir_ / "text.bmp") << "not a picture"; }
  { std::ofstream(dir_ / "cut.bmp") << "BM\x10\x00"; }
  // A sound 1 x 1 file. The cases that use it can fail only through their other arguments, and the
  // load at the end proves that the file itself is good.
  codec::Image image;
  image.width = image.height = 1;
  image.pixels = {0};
  ASSERT_TRUE(codec::WriteBmpFile(dir_ / "ok.bmp", image));
  const std::string ok = (dir_ / "ok.bmp").string();
  struct Case {
    const char* what;
    HANDLE instance;
    std::string name;
    unsigned type;
    std::int32_t size;
    unsigned flags;
  };
  const Case cases[] = {
      {"missing file", 0, (dir_ / "none.bmp").string(), IMAGE_BITMAP, 0, kFlags},
      {"not a picture", 0, (dir_ / "text.bmp").string(), IMAGE_BITMAP, 0, kFlags},
      {"cut short", 0, (dir_ / "cut.bmp").string(), IMAGE_BITMAP, 0, kFlags},
      {"a folder", 0, dir_.string(), IMAGE_BITMAP, 0, kFlags},
      {"from resources", 1, ok, IMAGE_BITMAP, 0, kFlags},
      {"not from a file", 0, ok, IMAGE_BITMAP, 0, LR_CREATEDIBSECTION},
      {"an icon", 0, ok, IMAGE_ICON, 0, kFlags},
      {"resized", 0, ok, IMAGE_BITMAP, 8, kFlags},
  };
  // The size is used for width and height alike; 8 asks for scaling, which is refused, while 0
  // means the file's own size.
  for (const Case& c : cases) {
    EXPECT_EQ(LoadImageA(c.instance, c.name.c_str(), c.type, c.size, c.size, c.flags), 0u) << c.what;
  }
  // Kept apart from the table because a std::string cannot hold a null pointer.
  EXPECT_EQ(LoadImageA(0, nullptr, IMAGE_BITMAP, 0, 0, kFlags), 0u);
  const HANDLE loaded = LoadImageA(0, ok.c_str(), IMAGE_BITMAP, 0, 0, kFlags);
  EXPECT_NE(loaded, 0u);
  DeleteObject(loaded);
}

}  // namespace
}  // namespace gdi
