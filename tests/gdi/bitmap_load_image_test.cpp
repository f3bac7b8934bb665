// LoadImageA: bitmap files become DIB sections of their own size and colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "codec_fixtures.h"
#include "gdi_fixture.h"
#include "platform/gdi/codec/image.h"
#include "platform/gdi/codec/mapped_file.h"
#include "platform/gdi/target_dc.h"
#include "support/process_memory.h"

namespace gdi {
namespace {

// Writes BMP files into a folder of the test's own, loads them with LoadImageA and compares the
// pixels that come back. Small files come from codec::WriteBmpFile. Large ones are built byte by
// byte in BmpFile from a formula, Colour, which the check works out again for each pixel, so no
// reference picture is needed. The last two tests look below that: at the memory a load takes, and
// at a mapped file that shrinks while it is being read.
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

// The loads that should succeed pass these flags with a size of 0, which keeps the file's own
// size.
constexpr unsigned kFlags = LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_DEFAULTSIZE;

TEST_F(LoadImageTest, BackslashSeparatesFolders) {
  codec::Image image;
  image.width = 1;
  image.height = 1;
  image.pixels = {0x00FF00};
  std::filesystem::create_directory(dir_ / "tipos");
  ASSERT_TRUE(codec::WriteBmpFile(dir_ / "tipos" / "U011.bmp", image));
  // Only the last part of the path has backslashes. Where a backslash is an ordinary character in
  // a file name, the file is found only if the loader turns it into a separator.
  const std::string name = dir_.string() + "\\tipos\\U011.bmp";
  const HANDLE bitmap = LoadImageA(0, name.c_str(), IMAGE_BITMAP, 0, 0, kFlags);
  EXPECT_NE(bitmap, 0u);
  DeleteObject(bitmap);
}

TEST_F(LoadImageTest, KeepsSizeAndColours) {
  codec::Image image;
  image.width = 3;
  image.height = 2;
  image.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0x000000, 0xFFFFFF};
  // A Latin-1 name, given in the ANSI code page as the "A" call takes it.
  ASSERT_TRUE(codec::WriteBmpFile(dir_ / "plan\xC3\xA9.bmp", image));
  // On disk the name holds the letter as the two UTF-8 bytes C3 A9, while the call passes the
  // single byte E9, so the loader has to convert the name to find the file.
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
  EXPECT_EQ(GetPixel(dc, 2, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(255, 255, 255));
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST_F(LoadImageTest, FailuresGiveZero) {
  { std::ofstream(dir_ / "text.bmp") << "not a picture"; }
  { std::ofstream(dir_ / "cut.bmp") << "BM\x10\x00"; }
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
  // The last four rows name a valid file, so they can fail only for the one argument that differs
  // from a good call.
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
  for (const Case& c : cases) {
    EXPECT_EQ(LoadImageA(c.instance, c.name.c_str(), c.type, c.size, c.size, c.flags), 0u) << c.what;
  }
  EXPECT_EQ(LoadImageA(0, nullptr, IMAGE_BITMAP, 0, 0, kFlags), 0u);
  // The file that those rows were refused does load with the usual arguments.
  const HANDLE loaded = LoadImageA(0, ok.c_str(), IMAGE_BITMAP, 0, 0, kFlags);
  EXPECT_NE(loaded, 0u);
  DeleteObject(loaded);
}

// Large files, so that the decode goes through many stretches of the file,
// read in bands side by side, with records of the compressed one split
// between stretches.
enum class Layout { BottomUp24, TopDown24, Palette8, Rle8 };

// The index wraps at 256 and shifts by 3 from one row to the next, so a row read from the wrong
// place shows: (10, 100) gives 310, stored as 54.
std::uint8_t Index(std::int32_t x, std::int32_t y) { return static_cast<std::uint8_t>(x + 3 * y); }
// Index 54 becomes red 54, green 201, blue 27. Red alone already tells the 256 entries apart.
std::uint32_t PaletteColour(std::uint8_t i) { return (std::uint32_t{i} << 16) | (std::uint32_t(255 - i) << 8) | i / 2u; }
// Without a palette, red and green hold the low bytes of x and y, and blue mixes their high bytes,
// so a shift of 256 pixels shows as well. (300, 600) gives red 44, green 88, blue 1 ^ 2 = 3.
std::uint32_t Colour(Layout layout, std::int32_t x, std::int32_t y) {
  if (layout == Layout::Palette8 || layout == Layout::Rle8) return PaletteColour(Index(x, y));
  return (static_cast<std::uint32_t>(x & 0xFF) << 16) | (static_cast<std::uint32_t>(y & 0xFF) << 8) |
         static_cast<std::uint32_t>(((x >> 8) ^ (y >> 8)) & 0xFF);
}

// A BMP file whose pixel (x, y) is Colour(layout, x, y).
codec_test::Buffer BmpFile(Layout layout, std::int32_t width, std::int32_t height) {
  using codec_test::PutU16;
  using codec_test::PutU32;
  const bool indexed = layout == Layout::Palette8 || layout == Layout::Rle8;
  // The pixels start after both headers, at 54, or at 54 + 1024 = 1078 when a palette of 256
  // entries of four bytes stands between.
  const std::size_t pixelsAt = 14 + 40 + (indexed ? 256 * 4 : 0);
  codec_test::Buffer b(pixelsAt, 0);
  b[0] = 'B';
  b[1] = 'M';
  PutU32(b, 10, static_cast<std::uint32_t>(pixelsAt));
  PutU32(b, 14, 40);
  PutU32(b, 18, static_cast<std::uint32_t>(width));
  // A negative height marks a file whose first row is the top one.
  PutU32(b, 22, static_cast<std::uint32_t>(layout == Layout::TopDown24 ? -height : height));
  PutU16(b, 26, 1);
  PutU16(b, 28, indexed ? 8 : 24);
  // Compression 1 is the run-length form for 8 bits; 0 means plain rows.
  PutU32(b, 30, layout == Layout::Rle8 ? 1 : 0);
  if (indexed) {
    PutU32(b, 46, 256);
    for (std::uint32_t i = 0; i < 256; ++i) PutU32(b, 54 + 4 * i, PaletteColour(static_cast<std::uint8_t>(i)));
  }
  // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits take 9 bytes, stored as 12.
  const std::size_t stride = (static_cast<std::size_t>(width) * (indexed ? 1 : 3) + 3) / 4 * 4;
  for (std::int32_t r = 0; r < height; ++r) {
    // In a bottom-up file the first stored row is the lowest line: with a height of 1500, r 0
    // holds y 1499.
    const std::int32_t y = layout == Layout::TopDown24 ? r : height - 1 - r;
    if (layout == Layout::Rle8) {
      // Stored as they are, in runs of up to 254.
      for (std::int32_t x = 0; x < width;) {
        // A zero followed by a count introduces that many literal bytes. Counts of 0, 1 and 2 mean
        // something else there, so the width must not leave a last run of 1 or 2; 2000 is seven
        // runs of 254 and one of 222.
        const std::int32_t run = std::min(254, width - x);
        b.push_back(0);
        b.push_back(static_cast<std::uint8_t>(run));
        for (std::int32_t k = 0; k < run; ++k) b.push_back(Index(x + k, y));
        // Literal runs are padded to an even number of bytes.
        if (run % 2) b.push_back(0);
        x += run;
      }
      // Two zeros end the line.
      b.push_back(0);
      b.push_back(0);
      continue;
    }
    const std::size_t at = b.size();
    b.resize(at + stride, 0);
    for (std::int32_t x = 0; x < width; ++x) {
      if (indexed) {
        b[at + static_cast<std::size_t>(x)] = Index(x, y);
      } else {
        const std::uint32_t c = Colour(layout, x, y);
        // The low byte goes first, which gives the order blue, green, red that the format uses.
        for (std::size_t k = 0; k < 3; ++k) b[at + 3 * static_cast<std::size_t>(x) + k] = static_cast<std::uint8_t>(c >> (8 * k));
      }
    }
  }
  if (layout == Layout::Rle8) {
    // Zero and one end the whole bitmap.
    b.push_back(0);
    b.push_back(1);
  }
  return b;
}

void WriteFile(const std::filesystem::path& path, const codec_test::Buffer& bytes) {
  // The stream is a temporary, so it is closed, and the bytes handed over, before the function
  // returns.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

TEST_F(LoadImageTest, LargeFilesKeepEveryPixel) {
  constexpr std::int32_t kWidth = 2000, kHeight = 1500;
  const struct {
    const char* what;
    Layout layout;
  } cases[] = {{"24 bits, bottom-up", Layout::BottomUp24},
               {"24 bits, top-down", Layout::TopDown24},
               {"8 bits with a palette", Layout::Palette8},
               {"8 bits, run-length encoded", Layout::Rle8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path path = dir_ / "large.bmp";
    WriteFile(path, BmpFile(c.layout, kWidth, kHeight));
    const HANDLE bitmap = LoadImageA(0, path.string().c_str(), IMAGE_BITMAP, 0, 0, kFlags);
    ASSERT_NE(bitmap, 0u);
    const HDC dc = CreateCompatibleDC(0);
    SelectObject(dc, bitmap);
    SurfaceView view;
    POINT origin;
    RECT clip;
    // The rows are read straight from the surface, which spares three million GetPixel calls for
    // each layout.
    ASSERT_TRUE(GetDCSurface(dc, view, origin, clip));
    ASSERT_EQ(view.width, kWidth);
    ASSERT_EQ(view.height, kHeight);
    // All wrong pixels are counted but only the first is reported, so a bad decode does not flood
    // the log.
    std::int64_t wrong = 0;
    for (std::int32_t y = 0; y < kHeight; ++y)
      for (std::int32_t x = 0; x < kWidth; ++x)
        if (view.row(y)[x] != Colour(c.layout, x, y) && wrong++ == 0) ADD_FAILURE() << "first wrong at " << x << "," << y;
    EXPECT_EQ(wrong, 0);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
}

TEST_F(LoadImageTest, ALargeFileIsNotResidentWholeBesideThePixelsItBecomes) {
  constexpr std::int32_t kWidth = 3000, kHeight = 2000;
  // 24 million bytes come to 23437 KB. The limit below is then 23437 + 2929 + 6144 = 32510 KB,
  // while the pixels with the whole file beside them would need about 41000.
  constexpr std::int64_t kPixelsKb = std::int64_t{kWidth} * kHeight * 4 / 1024;  // the file is 3/4 of it
  const std::filesystem::path path = dir_ / "plan.bmp";
  // The buffer is a temporary, gone before the peak is reset, so it cannot raise the peak measured
  // below.
  WriteFile(path, BmpFile(Layout::BottomUp24, kWidth, kHeight));
  // The peak starts again from what is resident now.
  if (!(std::ofstream("/proc/self/clear_refs") << "5")) GTEST_SKIP() << "the peak of resident memory cannot be reset here";
  // What is resident before the load is taken off the peak after it, which leaves the growth
  // during the load.
  const std::int64_t before = StatusKb("VmRSS");
  const HANDLE bitmap = LoadImageA(0, path.string().c_str(), IMAGE_BITMAP, 0, 0, kFlags);
  ASSERT_NE(bitmap, 0u);
  const std::int64_t peak = StatusKb("VmHWM");
  ASSERT_GT(before, 0);
  // The pixels, an eighth more for a sanitizer's shadow of them, and a few
  // megabytes of the file at a time.
  EXPECT_LT(peak - before, kPixelsKb + kPixelsKb / 8 + 6 * 1024);
  DeleteObject(bitmap);
}

TEST_F(LoadImageTest, AFileCutShortWhileMappedReadsAsZeroWhereItEnds) {
  const std::filesystem::path path = dir_ / "cut.bmp";
  codec_test::Buffer bytes(3 * 4096 + 100);
  // The bytes run from 1 to 251 and are never 0, so a zero read later can only stand for what was
  // cut off.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(1 + i % 251);
  WriteFile(path, bytes);
  const codec::MappedFile mapped(path, std::uint64_t{1} << 20);
  ASSERT_TRUE(mapped);
  // The file now ends 10 bytes into its second page. Touching a mapped page wholly beyond the end
  // normally raises a signal, so the read below works only if the mapping deals with that.
  std::filesystem::resize_file(path, 4096 + 10);
  const std::uint8_t* read = mapped.Read(4000, bytes.size());
  // The read starts at 4000 and the file ends at 4106, so 106 bytes are still the file's own and
  // the remaining 8282 have to be zero.
  const std::size_t kept = 4096 + 10 - 4000;
  EXPECT_TRUE(std::equal(read, read + kept, bytes.begin() + 4000));
  EXPECT_TRUE(std::all_of(read + kept, read + (bytes.size() - 4000), [](std::uint8_t b) { return b == 0; }));
}

}  // namespace
}  // namespace gdi
