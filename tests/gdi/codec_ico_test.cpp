// Icon files built here: choice of image, AND mask and alpha, damaged directories.
#include "codec_fixtures.h"

namespace {

using codec_test::Buffer;
using codec_test::ErrorOf;
using codec_test::ExpectImage;
using codec_test::PixelAt;
using codec_test::PutU16;
using codec_test::PutU32;
using gdi::codec::DecodeIco;
using gdi::codec::Image;

// Rows are padded to whole 32-bit units: 3 pixels at 8 bits are 24 bits and take 4 bytes, 2 pixels
// at 32 bits take 8, and 33 mask bits also take 8.
std::size_t Stride(int width, int bpp) { return static_cast<std::size_t>((width * bpp + 31) / 32 * 4); }

// A bitmap as an icon stores it: info header with the height doubled,
// palette, colour rows bottom-up, then AND mask rows. Every colour pixel gets
// `index` (palette depths) or `pixel` (32 bits); maskRows are top-down.
struct IconImage {
  int width = 2;
  int height = 2;
  int bpp = 8;
  // Entries are 0x00RRGGBB; written little-endian they become the blue, green, red, zero order of
  // a bitmap palette.
  std::vector<std::uint32_t> palette = {0x000000, 0x112233};
  // Only 8-bit rows use this. Rows at 1 bit stay zero and so show palette entry 0.
  std::uint8_t index = 1;
  std::uint32_t pixel = 0;
  // Rows not given here are written as zero, which masks nothing. One byte per row limits masks to
  // the first 8 pixels.
  std::vector<std::uint8_t> maskRows;  // first byte of each row, top row first
  bool withMask = true;
};

IconImage Icon(int width, int height, int bpp, std::vector<std::uint32_t> palette = {0, 0x112233}) {
  IconImage spec;
  spec.width = width;
  spec.height = height;
  spec.bpp = bpp;
  spec.palette = std::move(palette);
  return spec;
}

// Lays out header, palette, colour rows and mask in file order. The rows are appended, so these
// blocks cannot be reordered without breaking the layout.
Buffer MakeIconImage(const IconImage& spec) {
  Buffer b(40, 0);
  PutU32(b, 0, 40);
  PutU32(b, 4, static_cast<std::uint32_t>(spec.width));
  // The stored height counts colour and mask rows together, even when withMask is false and the
  // mask rows are left out.
  PutU32(b, 8, static_cast<std::uint32_t>(spec.height * 2));
  PutU16(b, 12, 1);
  PutU16(b, 14, static_cast<std::uint32_t>(spec.bpp));
  if (spec.bpp <= 8) {
    PutU32(b, 32, static_cast<std::uint32_t>(spec.palette.size()));
    // Writing at b.size() makes PutU32 extend the buffer, so each colour is appended.
    for (std::uint32_t c : spec.palette) PutU32(b, b.size(), c);
  }
  const std::size_t stride = Stride(spec.width, spec.bpp);
  // Every colour row has the same content, so the bottom-up order needs no handling here, unlike
  // in the mask loop.
  for (int y = 0; y < spec.height; ++y) {
    Buffer row(stride, 0);
    for (int x = 0; x < spec.width; ++x) {
      if (spec.bpp == 32) {
        PutU32(row, static_cast<std::size_t>(x) * 4, spec.pixel);
      } else if (spec.bpp == 8) {
        row[static_cast<std::size_t>(x)] = spec.index;
      }
    }
    b.insert(b.end(), row.begin(), row.end());
  }
  if (spec.withMask) {
    const std::size_t maskStride = Stride(spec.width, 1);
    // Counts down because the bottom row is stored first, while maskRows lists the top row first.
    for (int y = spec.height - 1; y >= 0; --y) {
      Buffer row(maskStride, 0);
      if (static_cast<std::size_t>(y) < spec.maskRows.size()) row[0] = spec.maskRows[static_cast<std::size_t>(y)];
      b.insert(b.end(), row.begin(), row.end());
    }
  }
  return b;
}

// Reserves the 6-byte header and one 16-byte entry per image, then appends the images. The width,
// height and depth fields of the entries stay 0, so the decoder can learn them only from each
// image's own header.
Buffer MakeIco(const std::vector<Buffer>& images) {
  Buffer b(6 + 16 * images.size(), 0);
  PutU16(b, 2, 1);
  PutU16(b, 4, static_cast<std::uint32_t>(images.size()));
  for (std::size_t i = 0; i < images.size(); ++i) {
    PutU32(b, 6 + 16 * i + 8, static_cast<std::uint32_t>(images[i].size()));
    // b.size() is read before the image is appended, which makes it that image's offset: 22 for a
    // single image.
    PutU32(b, 6 + 16 * i + 12, static_cast<std::uint32_t>(b.size()));
    b.insert(b.end(), images[i].begin(), images[i].end());
  }
  return b;
}

// Holds a PNG signature and the start of the first chunk, enough to be recognised but not a
// complete picture.
const Buffer kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};

TEST(IcoReader, TakesTheLargestThenTheDeepestImage) {
  const IconImage small = Icon(2, 2, 8, {0, 0x0000FF});
  const IconImage wide1 = Icon(3, 3, 1, {0, 0x00FF00});
  const IconImage wide8 = Icon(3, 3, 8, {0, 0xFF0000});
  // The expected image is last in one order and first in the other, so simply taking the first or
  // the last entry cannot pass.
  for (const auto& order : {std::vector{small, wide1, wide8}, std::vector{wide8, small, wide1}}) {
    std::vector<Buffer> images;
    for (const auto& spec : order) images.push_back(MakeIconImage(spec));
    const Image image = ExpectImage(DecodeIco(MakeIco(images)));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 3);
    EXPECT_EQ(image.bitsPerPixel, 8);
    EXPECT_EQ(PixelAt(image, 1, 1), 0xFFFF0000u);
  }
}

TEST(IcoReader, AndMaskBecomesTransparency) {
  IconImage spec;
  // The highest bit is the leftmost pixel, so 0b01000000 masks x = 1.
  spec.maskRows = {0b10000000, 0b01000000};  // top-left and bottom-right masked
  const Image image = ExpectImage(DecodeIco(MakeIco({MakeIconImage(spec)})));
  ASSERT_EQ(image.width, 2);
  ASSERT_EQ(image.height, 2);
  EXPECT_TRUE(image.hasAlpha);
  // Masked pixels lose their alpha but keep their colour, unlike transparent GIF pixels, which
  // become 0.
  EXPECT_EQ(PixelAt(image, 0, 0), 0x00112233u);
  EXPECT_EQ(PixelAt(image, 1, 0), 0xFF112233u);
  EXPECT_EQ(PixelAt(image, 0, 1), 0xFF112233u);
  EXPECT_EQ(PixelAt(image, 1, 1), 0x00112233u);
}

TEST(IcoReader, ThirtyTwoBitIconsUseTheirAlphaChannelWhenTheyHaveOne) {
  IconImage spec = Icon(2, 2, 32);
  spec.maskRows = {0b10000000, 0};
  // Pixel (0, 0) is also masked above, so its alpha of 0x80 survives only if the mask is ignored.
  spec.pixel = 0x80445566;
  const Image withAlpha = ExpectImage(DecodeIco(MakeIco({MakeIconImage(spec)})));
  EXPECT_TRUE(withAlpha.hasAlpha);
  EXPECT_EQ(PixelAt(withAlpha, 0, 0), 0x80445566u);  // the mask is not used

  spec.pixel = 0x00445566;  // no alpha in the pixels: the mask decides
  const Image masked = ExpectImage(DecodeIco(MakeIco({MakeIconImage(spec)})));
  EXPECT_TRUE(masked.hasAlpha);
  EXPECT_EQ(PixelAt(masked, 0, 0), 0x00445566u);
  EXPECT_EQ(PixelAt(masked, 1, 0), 0xFF445566u);
}

TEST(IcoReader, MissingMaskLeavesTheImageOpaque) {
  IconImage spec;
  // The file then ends right after the colour rows. That is expected to give an opaque image with
  // a zero top byte, not an error.
  spec.withMask = false;
  const Image image = ExpectImage(DecodeIco(MakeIco({MakeIconImage(spec)})));
  EXPECT_FALSE(image.hasAlpha);
  EXPECT_EQ(PixelAt(image, 0, 0), 0x112233u);
}

TEST(IcoReader, PngImagesAreRefusedUnlessABitmapIsThere) {
  EXPECT_NE(ErrorOf(DecodeIco(MakeIco({kPng}))).find("PNG"), std::string::npos);
  // The PNG entry comes first, so the decoder must pass over it and go on to the bitmap.
  const Image image = ExpectImage(DecodeIco(MakeIco({kPng, MakeIconImage(IconImage{})})));
  EXPECT_EQ(image.width, 2);
}

TEST(IcoReader, DamagedDirectoriesFailCleanly) {
  const Buffer good = MakeIco({MakeIconImage(IconImage{})});
  // Proves the undamaged file decodes, so each refusal below is caused by the one change made to
  // it.
  ASSERT_EQ(ErrorOf(DecodeIco(good)), "");
  struct Case {
    const char* what;
    std::size_t at;
    std::uint32_t value;
    int width;  // 2 = 16 bits, 4 = 32 bits, 0 = cut the file at `at`
  };
  // In this 86-byte file the directory entry starts at 6, with the size at 14 and the offset at
  // 18. The bitmap starts at 22, with width at 26, height at 30 and compression at 38. Colour rows
  // end at 78, so cutting 10 bytes leaves 76 and loses part of them. A stored height of 1 halves
  // to no rows at all.
  const Case cases[] = {
      {"empty", 0, 0, 0},
      {"directory only", 6, 0, 0},
      {"entry cut", 14, 0, 0},
      {"image cut", 30, 0, 0},
      {"colour rows cut", good.size() - 10, 0, 0},
      {"not an icon", 2, 2, 2},
      {"no images", 4, 0, 2},
      {"more entries than the file holds", 4, 900, 2},
      {"image size past the end", 14, 0xFFFFFF00u, 4},
      {"image offset past the end", 18, 0xFFFFFF00u, 4},
      {"image header size wrong", 22, 7, 4},
      {"huge width", 26, 0x7FFFFFFF, 4},
      {"one row", 30, 1, 4},
      {"run-length encoded", 38, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh copy, so damage never adds up between cases.
    Buffer bytes = good;
    if (c.width == 0) {
      bytes.resize(c.at);
    } else if (c.width == 2) {
      PutU16(bytes, c.at, c.value);
    } else {
      PutU32(bytes, c.at, c.value);
    }
    const auto decoded = DecodeIco(bytes);
    ASSERT_FALSE(std::holds_alternative<Image>(decoded));
    // The message must start with "ICO: " even when the fault lies in the embedded bitmap.
    EXPECT_EQ(ErrorOf(decoded).rfind("ICO: ", 0), 0u) << ErrorOf(decoded);
  }
}

}  // namespace
