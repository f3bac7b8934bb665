// JPEG reading on files made here with libjpeg's compressor.
#include <cstdio>

#include <jpeglib.h>

#include "codec_fixtures.h"

namespace {

using codec_test::Buffer;
using codec_test::ErrorOf;
using codec_test::ExpectImage;
using codec_test::PixelAt;
using gdi::codec::DecodeJpeg;
using gdi::codec::Image;

// 16 x 8 pixels: two 8 x 8 blocks of one colour each, so that compression at
// full quality keeps the colours within a step or two.
Buffer MakeJpeg(J_COLOR_SPACE space, int components, const std::vector<std::uint8_t>& left,
                const std::vector<std::uint8_t>& right) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* data = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &data, &size);
  cinfo.image_width = 16;
  cinfo.image_height = 8;
  cinfo.input_components = components;
  cinfo.in_color_space = space;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row;
  for (int x = 0; x < 16; ++x) {
    const auto& colour = x < 8 ? left : right;
    row.insert(row.end(), colour.begin(), colour.end());
  }
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  Buffer out(data, data + size);
  jpeg_destroy_compress(&cinfo);
  std::free(data);
  return out;
}

void ExpectNear(std::uint32_t actual, std::uint32_t expected) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((actual >> shift) & 0xFF);
    const int e = static_cast<int>((expected >> shift) & 0xFF);
    EXPECT_NEAR(a, e, 3) << std::hex << actual << " vs " << expected;
  }
  EXPECT_EQ(actual >> 24, 0u);
}

TEST(JpegReader, ColourSpacesBecomeRgb) {
  struct Case {
    const char* what;
    J_COLOR_SPACE space;
    int components;
    std::vector<std::uint8_t> left, right;
    std::uint32_t expectedLeft, expectedRight;
  };
  const Case cases[] = {
      {"RGB", JCS_RGB, 3, {200, 30, 40}, {10, 90, 250}, 0xC81E28, 0x0A5AFA},
      {"grey", JCS_GRAYSCALE, 1, {40}, {220}, 0x282828, 0xDCDCDC},
      // Stored as Adobe writers do, inverted: 255 is no ink.
      {"CMYK", JCS_CMYK, 4, {255, 0, 0, 255}, {255, 255, 255, 127}, 0xFF0000, 0x7F7F7F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Image image = ExpectImage(DecodeJpeg(MakeJpeg(c.space, c.components, c.left, c.right)));
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 8);
    EXPECT_FALSE(image.hasAlpha);
    ExpectNear(PixelAt(image, 3, 4), c.expectedLeft);
    ExpectNear(PixelAt(image, 12, 4), c.expectedRight);
  }
}

TEST(JpegReader, DamagedOrHugeFilesFailCleanly) {
  const Buffer good = MakeJpeg(JCS_RGB, 3, {1, 2, 3}, {4, 5, 6});
  ASSERT_EQ(ErrorOf(DecodeJpeg(good)), "");
  // Cuts in the markers before the picture data are errors; a cut in the
  // data itself leaves the rest of the picture grey, as the library does.
  for (std::size_t cut : {std::size_t{0}, std::size_t{2}, std::size_t{20}, std::size_t{100},
                          std::size_t{300}}) {
    SCOPED_TRACE(cut);
    const Buffer bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_EQ(ErrorOf(DecodeJpeg(bytes)).rfind("JPEG: ", 0), 0u) << ErrorOf(DecodeJpeg(bytes));
  }
  const Buffer cutData(good.begin(), good.end() - 20);
  const auto decoded = DecodeJpeg(cutData);
  if (const auto* image = std::get_if<Image>(&decoded)) {
    EXPECT_EQ(image->width, 16);
  }

  Buffer garbage = good;
  for (std::size_t i = 2; i < garbage.size(); i += 7) garbage[i] = 0xFF;
  EXPECT_EQ(ErrorOf(DecodeJpeg(garbage)).rfind("JPEG: ", 0), 0u);

  gdi::codec::Limits limits;
  limits.maxPixels = 100;
  EXPECT_NE(ErrorOf(DecodeJpeg(good, limits)).find("too large"), std::string::npos);
}

}  // namespace
