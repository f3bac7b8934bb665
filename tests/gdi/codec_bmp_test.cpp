// BMP reading on files built here, each showing one rule of the format.
#include <unistd.h>

#include <climits>

#include "codec_fixtures.h"

namespace {

using codec_test::Buffer;
using codec_test::ErrorOf;
using codec_test::ExpectImage;
using codec_test::PixelAt;
using codec_test::PutU16;
using codec_test::PutU32;
using gdi::codec::DecodeBmp;
using gdi::codec::Image;

// Builds small BMP files in memory from a BmpSpec, decodes them and compares the pixels, the alpha
// flag or the error text with values worked out by hand. MakeBmp turns a spec into bytes, and Row
// cuts one decoded row out of the image for comparison. The reader tests go from palette and
// direct-colour depths through masks and run-length streams to limits and damaged headers. The
// writer tests then encode an image, check header fields at their fixed offsets and decode the
// result again.
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

// Tests fill this by position, so the order of the fields matters: adding or moving one silently
// changes what the braces in every case mean. Nothing here is checked for consistency, which lets
// a test describe a broken file.
struct BmpSpec {
  std::int32_t width = 1;
  std::int32_t height = 1;  // negative: top-down
  std::uint16_t bpp = 24;
  std::uint32_t compression = 0;
  std::uint32_t headerSize = 40;  // 12 writes a core header
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB
  std::vector<std::uint32_t> masks;    // after a 40-byte header
  Buffer pixels;                       // stored rows, as they go in the file
};

// Lays the parts out in file order: 14-byte file header, info header, masks, palette, pixels. The
// two fields that depend on lengths are filled in as the buffer grows, so the order of the steps
// matters.
Buffer MakeBmp(const BmpSpec& spec) {
  const bool core = spec.headerSize == 12;
  // Everything starts at zero, so header fields that are not written below, such as the image
  // size, stay zero in the file.
  Buffer b(14 + spec.headerSize, 0);
  b[0] = 'B';
  b[1] = 'M';
  PutU32(b, 14, spec.headerSize);
  if (core) {
    // A core header stores both sizes in 16 bits, with no compression field and no colour count,
    // so spec.compression has no effect here.
    PutU16(b, 18, static_cast<std::uint32_t>(spec.width));
    PutU16(b, 20, static_cast<std::uint32_t>(spec.height));
    PutU16(b, 22, 1);
    PutU16(b, 24, spec.bpp);
  } else {
    PutU32(b, 18, static_cast<std::uint32_t>(spec.width));
    PutU32(b, 22, static_cast<std::uint32_t>(spec.height));
    PutU16(b, 26, 1);
    PutU16(b, 28, spec.bpp);
    PutU32(b, 30, spec.compression);
    // An empty palette writes a count of 0, which in this format stands for the full number of
    // colours of the depth.
    PutU32(b, 46, static_cast<std::uint32_t>(spec.palette.size()));
  }
  for (std::uint32_t m : spec.masks) PutU32(b, b.size(), m);
  for (std::uint32_t c : spec.palette) {
    // Entries are stored blue, green, red, so 0x102030 becomes 30 20 10. The longer headers add a
    // fourth, unused byte.
    b.push_back(static_cast<std::uint8_t>(c));
    b.push_back(static_cast<std::uint8_t>(c >> 8));
    b.push_back(static_cast<std::uint8_t>(c >> 16));
    if (!core) b.push_back(0);
  }
  // The buffer ends exactly where the pixels will start, so this must come before they are
  // inserted. With a 40-byte header and three colours it gives 14 + 40 + 12 = 66.
  PutU32(b, 10, static_cast<std::uint32_t>(b.size()));
  b.insert(b.end(), spec.pixels.begin(), spec.pixels.end());
  PutU32(b, 2, static_cast<std::uint32_t>(b.size()));
  return b;
}

// Row 0 is the top of the picture whatever order the file used. The cast comes before the
// multiplication so that the product is computed in the wider type.
std::vector<std::uint32_t> Row(const Image& image, int y) {
  const auto begin = image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
  return {begin, begin + image.width};
}

using Pixels = std::vector<std::uint32_t>;

// Each index has its own colour, so a swapped or shifted index shows up as a different pixel: 1 is
// red, 2 green, 3 blue.
const std::vector<std::uint32_t> kFour = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

// The leftmost pixel sits in the highest bits of a byte. At 2 bits a pixel 0b01101100 splits into
// 01, 10, 11 and an unused 00, giving indexes 1, 2, 3 and so red, green, blue.
TEST(BmpReader, PaletteDepthsReadIndexesHighBitsFirst) {
  struct Case {
    std::uint16_t bpp;
    Buffer bottomRow;  // the first stored row
    Buffer topRow;
    Pixels bottom;
    Pixels top;
  };
  // Three pixels a row, rows padded to four bytes.
  const Case cases[] = {
      {1, {0b10100000, 0, 0, 0}, {0b01000000, 0, 0, 0}, {0xFF0000, 0, 0xFF0000}, {0, 0xFF0000, 0}},
      {2, {0b01101100, 0, 0, 0}, {0b11000100, 0, 0, 0}, {0xFF0000, 0x00FF00, 0x0000FF}, {0x0000FF, 0, 0xFF0000}},
      {4, {0x12, 0x30, 0, 0}, {0x03, 0x20, 0, 0}, {0xFF0000, 0x00FF00, 0x0000FF}, {0, 0x0000FF, 0x00FF00}},
      {8, {1, 2, 3, 0}, {3, 0, 1, 0}, {0xFF0000, 0x00FF00, 0x0000FF}, {0x0000FF, 0, 0xFF0000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bpp);
    BmpSpec spec{3, 2, c.bpp, 0, 40, kFour, {}, c.bottomRow};
    // One bit a pixel can address just two colours, so the palette is cut to 2 there and stays at
    // 4 for the deeper cases.
    spec.palette.resize(std::min<std::size_t>(4, std::size_t{1} << c.bpp));
    // The spec already holds the bottom row. Appending the top row after it gives the bottom-up
    // order that a positive height means.
    spec.pixels.insert(spec.pixels.end(), c.topRow.begin(), c.topRow.end());
    const Image image = ExpectImage(DecodeBmp(MakeBmp(spec)));
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.bitsPerPixel, c.bpp);
    EXPECT_FALSE(image.hasAlpha);
    EXPECT_EQ(Row(image, 0), c.top);
    EXPECT_EQ(Row(image, 1), c.bottom);

    spec.height = -2;  // the same rows, stored top-down
    const Image flipped = ExpectImage(DecodeBmp(MakeBmp(spec)));
    EXPECT_EQ(Row(flipped, 0), c.bottom);
    EXPECT_EQ(Row(flipped, 1), c.top);
  }
}

TEST(BmpReader, IndexesPastAShortPaletteReadAsBlack) {
  // The palette has two entries while the row uses indexes 0, 1, 2 and 255. The last two must give
  // black instead of an error or a read past the palette.
  BmpSpec spec{4, 1, 8, 0, 40, {0x123456, 0xABCDEF}, {}, {0, 1, 2, 255}};
  const Image image = ExpectImage(DecodeBmp(MakeBmp(spec)));
  EXPECT_EQ(Row(image, 0), (Pixels{0x123456, 0xABCDEF, 0, 0}));
}

TEST(BmpReader, CoreHeaderHasThreeBytePaletteEntries) {
  BmpSpec spec{2, 1, 4, 0, 12, {}, {}, {0x10, 0, 0, 0}};
  // With no colour count in a core header, the reader must take the full 16 entries of a 4-bit
  // picture. They fill 48 bytes at three bytes each, so reading four per entry would garble colour
  // 1.
  spec.palette.assign(16, 0);
  spec.palette[0] = 0x102030;
  spec.palette[1] = 0x405060;
  const Image image = ExpectImage(DecodeBmp(MakeBmp(spec)));
  EXPECT_EQ(Row(image, 0), (Pixels{0x405060, 0x102030}));
}

TEST(BmpReader, DirectColourDepths) {
  struct Case {
    const char* what;
    BmpSpec spec;
    Pixels expected;
    bool hasAlpha;
  };
  // Channels narrower than 8 bits are stretched to the full range. In the 4-4-4-4 case the bytes
  // 5A 8F make 0x8F5A: alpha 8 becomes 0x88, red F becomes 0xFF, green 5 becomes 0x55 and blue A
  // becomes 0xAA. The 10-bit case goes the other way, 0x3FF coming down to 0xFF.
  const Case cases[] = {
      {"24-bit with row padding", {2, 1, 24, 0, 40, {}, {}, {0x01, 0x02, 0x03, 0xFF, 0xFE, 0xFD, 0, 0}},
       {0x030201, 0xFDFEFF}, false},
      {"16-bit defaults to 5-5-5", {3, 1, 16, 0, 40, {}, {}, {0xFF, 0x7F, 0x1F, 0x00, 0x00, 0x7C, 0, 0}},
       {0xFFFFFF, 0x0000FF, 0xFF0000}, false},
      {"16-bit 5-6-5 masks", {2, 1, 16, kBitFields, 40, {}, {0xF800, 0x07E0, 0x001F}, {0xE0, 0x07, 0x00, 0xF8}},
       {0x00FF00, 0xFF0000}, false},
      {"32-bit without masks ignores the fourth byte", {1, 1, 32, 0, 40, {}, {}, {0x33, 0x22, 0x11, 0x80}},
       {0x112233}, false},
      {"32-bit masks in another order", {1, 1, 32, kBitFields, 40, {}, {0x000000FF, 0x0000FF00, 0x00FF0000},
       {0x33, 0x22, 0x11, 0x80}}, {0x332211}, false},
      {"32-bit alpha mask", {1, 1, 32, kAlphaBitFields, 40, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
       {0x33, 0x22, 0x11, 0x80}}, {0x80112233}, true},
      {"16-bit 4-4-4-4 alpha scaled to 8 bits", {1, 1, 16, kAlphaBitFields, 40, {}, {0x0F00, 0x00F0, 0x000F, 0xF000},
       {0x5A, 0x8F, 0, 0}}, {0x88FF55AA}, true},
      {"10-bit channels", {1, 1, 32, kBitFields, 40, {}, {0x3FF00000, 0x000FFC00, 0x000003FF},
       {0xFF, 0x03, 0x00, 0x00}}, {0x0000FF}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Image image = ExpectImage(DecodeBmp(MakeBmp(c.spec)));
    EXPECT_EQ(Row(image, 0), c.expected);
    EXPECT_EQ(image.hasAlpha, c.hasAlpha);
  }
}

TEST(BmpReader, TwentyFourBitRowsOfEveryLengthKeepEachPixel) {
  // Widths around the eight-pixel steps; where three bytes a pixel fill
  // whole words the last row has no padding and ends the file.
  for (const std::int32_t width : {1, 2, 4, 7, 8, 9, 10, 11, 12, 16, 17, 18, 19, 20, 33, 1000, 1001}) {
    SCOPED_TRACE(width);
    const std::int32_t height = 3;
    // Rounds the row up to a multiple of four bytes: width 1 needs 3 and takes 4, width 4 needs 12
    // and takes 12, width 7 needs 21 and takes 24.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    BmpSpec spec{width, height, 24, 0, 40, {}, {}, Buffer(stride * height)};
    Pixels expected(static_cast<std::size_t>(width) * height);
    std::uint32_t seed = static_cast<std::uint32_t>(width);
    for (std::int32_t y = 0; y < height; ++y) {
      for (std::int32_t x = 0; x < width; ++x) {
        // Seeding with the width makes each picture differ yet repeat exactly on every run. The
        // unsigned arithmetic wraps by definition.
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves a 24-bit value whose top byte is zero, as decoded pixels
        // without alpha have.
        const std::uint32_t rgb = seed >> 8;
        // Rows are stored bottom-up, blue first.
        const std::size_t at = static_cast<std::size_t>(height - 1 - y) * stride + 3 * static_cast<std::size_t>(x);
        spec.pixels[at] = static_cast<std::uint8_t>(rgb);
        spec.pixels[at + 1] = static_cast<std::uint8_t>(rgb >> 8);
        spec.pixels[at + 2] = static_cast<std::uint8_t>(rgb >> 16);
        expected[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = rgb;
      }
    }
    EXPECT_EQ(ExpectImage(DecodeBmp(MakeBmp(spec))).pixels, expected);
  }
}

TEST(BmpReader, BadMasksAreRefused) {
  const std::vector<std::uint32_t> cases[] = {
      {0xF0F0, 0x0F00, 0x000F},      // red is two runs
      {0x1F0000, 0x07E0, 0x001F},    // outside a 16-bit pixel
  };
  for (const auto& masks : cases) {
    BmpSpec spec{1, 1, 16, kBitFields, 40, {}, masks, {0, 0, 0, 0}};
    // Only the presence of an error is checked, so its wording may change freely.
    EXPECT_NE(ErrorOf(DecodeBmp(MakeBmp(spec))), "");
  }
}

// RLE streams on a 4 x 3 picture whose palette is {black, red, green, blue}.
TEST(BmpReader, RunLengthStreams) {
  // The letters follow the palette order passed below, so K, R, G, B are indexes 0, 1, 2, 3 in the
  // streams.
  constexpr std::uint32_t K = 0x000000, R = 0xFF0000, G = 0x00FF00, B = 0x0000FF;
  struct Case {
    const char* what;
    std::uint32_t compression;
    Buffer stream;
    std::vector<Pixels> rows;  // top to bottom
  };
  // A pair is a count and a value; a count of 0 introduces an end of row (0), end of bitmap (1),
  // delta (2) or a stored run (3 and up). In the delta case 1, 1 draws red at x = 0, then 0, 2, 2,
  // 1 moves from x = 1 to x = 3 one row up, where 1, 3 draws blue. In the clipping case the pad
  // byte is 2, so taking it for a pixel would turn the black end of the middle row green.
  const Case cases[] = {
      {"runs and stored pixels, bottom row first", kRle8,
       {4, 1, 0, 0, 0, 4, 1, 2, 3, 0, 0, 0, 2, 3, 2, 2, 0, 1},
       {{B, B, G, G}, {R, G, B, K}, {R, R, R, R}}},
      {"odd stored run is padded to an even count", kRle8,
       {0, 3, 2, 2, 2, 0, 1, 3, 0, 0, 4, 1, 0, 0, 4, 2, 0, 1},
       {{G, G, G, G}, {R, R, R, R}, {G, G, G, B}}},
      {"early end of row and bitmap leave palette entry 0", kRle8,
       {2, 1, 0, 0, 1, 2, 0, 1},
       {{K, K, K, K}, {G, K, K, K}, {R, R, K, K}}},
      {"delta skips right and up", kRle8,
       {1, 1, 0, 2, 2, 1, 1, 3, 0, 0, 4, 2, 0, 1},
       {{G, G, G, G}, {K, K, K, B}, {R, K, K, K}}},
      {"runs past the right edge are clipped", kRle8,
       {9, 1, 0, 0, 0, 3, 2, 2, 2, 2, 0, 0, 2, 3, 0, 1},
       {{B, B, K, K}, {G, G, G, K}, {R, R, R, R}}},
      {"RLE4 alternates the two halves of each byte", kRle4,
       {5, 0x12, 0, 0, 0, 4, 0x31, 0x23, 0, 0, 4, 0x33, 0, 1},
       {{B, B, B, B}, {B, R, G, B}, {R, G, R, G}}},
      {"RLE4 odd stored run", kRle4,
       {0, 3, 0x12, 0x30, 0, 0, 0, 0, 0, 0, 0, 1},
       {{K, K, K, K}, {K, K, K, K}, {R, G, B, K}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The compression fixes the depth, and the reader refuses a pair that does not match.
    const std::uint16_t bpp = c.compression == kRle8 ? 8 : 4;
    BmpSpec spec{4, 3, bpp, c.compression, 40, {K, R, G, B}, {}, c.stream};
    const Image image = ExpectImage(DecodeBmp(MakeBmp(spec)));
    ASSERT_EQ(image.height, 3);
    for (int y = 0; y < 3; ++y) EXPECT_EQ(Row(image, y), c.rows[static_cast<std::size_t>(y)]) << "row " << y;
  }
}

TEST(BmpReader, DamagedRunLengthStreamsAreRefused) {
  const Buffer cases[] = {
      {4, 1, 0, 0},            // ends before the top row without an end marker
      {0, 4, 1, 2},            // stored run cut short
      {0, 2, 1},               // delta cut short
      {4},                     // half a pair
  };
  for (const Buffer& stream : cases) {
    BmpSpec spec{4, 3, 8, kRle8, 40, {0, 0xFF0000}, {}, stream};
    EXPECT_NE(ErrorOf(DecodeBmp(MakeBmp(spec))), "");
  }
}

TEST(BmpReader, LimitsApplyBeforeAllocating) {
  // Four bytes of RLE could otherwise ask for 4 GiB of pixels.
  BmpSpec spec{60000, 60000, 8, kRle8, 40, {0}, {}, {0, 1}};
  EXPECT_NE(ErrorOf(DecodeBmp(MakeBmp(spec))).find("too large"), std::string::npos);
  spec.width = 100;
  // 100 by 100 is 10000 pixels. A limit of 5000 refuses it and a limit of exactly 10000 lets it
  // through, so the limit itself is still allowed.
  spec.height = 100;
  gdi::codec::Limits small;
  small.maxPixels = 5000;
  EXPECT_NE(ErrorOf(DecodeBmp(MakeBmp(spec), small)).find("too large"), std::string::npos);
  small.maxPixels = 10000;
  EXPECT_EQ(ErrorOf(DecodeBmp(MakeBmp(spec), small)), "");
  // The pixel limit still admits this picture, so the refusal must come from the side length: 100
  // is over 99.
  small.maxSide = 99;
  EXPECT_NE(ErrorOf(DecodeBmp(MakeBmp(spec), small)), "");
}

// Every mutation of a sound file fails cleanly or still decodes.
TEST(BmpReader, HostileHeadersFailCleanly) {
  BmpSpec spec{5, 3, 8, 0, 40, {0x112233, 0x445566, 0x778899}, {}, {}};
  // Five one-byte pixels are padded to 8 bytes a row, so three rows take 24.
  spec.pixels.assign(8 * 3, 1);
  const Buffer good = MakeBmp(spec);
  // The unchanged file must decode first, or the failures below would prove nothing about the
  // changes.
  ASSERT_EQ(ErrorOf(DecodeBmp(good)), "");
  // File header, info header and three four-byte colours: the pixels start at 66 and the file ends
  // at 90. The cuts at 54 and 60 therefore fall before and inside the palette.
  const std::size_t pixelsAt = 14 + 40 + 3 * 4;

  struct Case {
    const char* what;
    std::size_t at;  // where to write value, or where to cut when cut is set
    std::uint32_t value;
    bool cut;
    bool decodes;
  };
  const std::size_t width = 18, height = 22, planes = 26, bpp = 28, compression = 30,
                    colours = 46, offset = 10, headerSize = 14;
  const Case cases[] = {
      {"empty file", 0, 0, true, false},
      {"signature only", 2, 0, true, false},
      {"file header only", 14, 0, true, false},
      {"header size only", 18, 0, true, false},
      {"half the info header", 30, 0, true, false},
      {"no palette", 54, 0, true, false},
      {"palette cut", 60, 0, true, false},
      {"no pixels", pixelsAt, 0, true, false},
      {"last row cut", good.size() - 1, 0, true, false},
      {"huge width", width, 0x7FFFFFFF, false, false},
      {"negative width", width, 0xFFFFFFFF, false, false},
      {"zero width", width, 0, false, false},
      {"huge height", height, 0x7FFFFFFF, false, false},
      {"most negative height", height, 0x80000000u, false, false},
      {"zero height", height, 0, false, false},
      {"zero planes", planes, 0, false, false},
      {"zero bits per pixel", bpp, 0, false, false},
      {"64 bits per pixel", bpp, 64, false, false},
      {"unknown compression", compression, 99, false, false},
      {"RLE with the wrong depth", compression, kRle4, false, false},
      {"pixel offset past the end", offset, 0xFFFFFFF0u, false, false},
      {"pixel offset into the header", offset, 20, false, false},
      {"header size zero", headerSize, 0, false, false},
      {"header size huge", headerSize, 0xFFFFFFFF, false, false},
      {"header size past the end", headerSize, 124, false, false},
      {"huge colour count", colours, 0xFFFFFFFF, false, true},
      {"file size field wrong", 2, 7, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh copy, so changes do not add up.
    Buffer bytes = good;
    if (c.cut) {
      bytes.resize(c.at);
    } else {
      PutU32(bytes, c.at, c.value);
    }
    const auto decoded = DecodeBmp(bytes);
    EXPECT_EQ(std::holds_alternative<Image>(decoded), c.decodes) << ErrorOf(decoded);
    if (!c.decodes) {
      // rfind with position 0 can match just at the start, so this tests for the prefix.
      EXPECT_EQ(ErrorOf(decoded).rfind("BMP: ", 0), 0u) << ErrorOf(decoded);
    }
  }
}

TEST(BmpWriter, RoundTripsThroughTheReader) {
  for (std::int32_t width = 1; width <= 5; ++width) {
    SCOPED_TRACE(width);
    Image image;
    image.width = width;
    image.height = 3;
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(width * 3); ++i) {
      // The top byte is set on purpose: a 24-bit file cannot hold it, and the comparison after
      // reading back masks it off.
      image.pixels.push_back(0xFF000000u | ((i * 0x0A1B2Cu) & 0xFFFFFF));
    }
    const Buffer bytes = gdi::codec::EncodeBmp24(image);
    // Widths 1 to 5 give strides of 4, 8, 12, 12 and 16, so paddings of 1, 2, 3, 0 and 1 bytes are
    // covered.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
    ASSERT_EQ(bytes.size(), 54 + stride * 3);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    auto u32 = [&](std::size_t at) {
      return static_cast<std::uint32_t>(bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
                                        (bytes[at + 3] << 24));
    };
    EXPECT_EQ(u32(2), bytes.size());
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(22), 3u);  // positive: bottom-up
    EXPECT_EQ(bytes[28], 24);
    EXPECT_EQ(u32(30), 0u);
    EXPECT_EQ(u32(34), stride * 3);

    const Image back = ExpectImage(DecodeBmp(bytes));
    EXPECT_EQ(back.width, width);
    EXPECT_EQ(back.height, 3);
    EXPECT_FALSE(back.hasAlpha);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
      EXPECT_EQ(back.pixels[i], image.pixels[i] & 0xFFFFFF) << i;
    }
  }
}

TEST(BmpWriter, WritesFilesAndReportsFailures) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("codec_writer_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  Image image;
  image.width = 2;
  image.height = 1;
  image.pixels = {0x123456, 0x654321};
  std::string error;
  ASSERT_TRUE(gdi::codec::WriteBmpFile(dir / "out.bmp", image, &error)) << error;
  const Image back = ExpectImage(DecodeBmp(codec_test::ReadAll(dir / "out.bmp")));
  EXPECT_EQ(back.pixels, image.pixels);

  // The parent folder does not exist, so opening the file must fail, and the message has to
  // contain the path's telling part.
  EXPECT_FALSE(gdi::codec::WriteBmpFile(dir / "missing" / "out.bmp", image, &error));
  EXPECT_NE(error.find("missing"), std::string::npos);
  Image inconsistent = image;
  // One pixel is left for a 2 by 1 image. The encoder answers such a mismatch with an empty
  // buffer, and the file writer must report it as a failure.
  inconsistent.pixels.pop_back();
  EXPECT_TRUE(gdi::codec::EncodeBmp24(inconsistent).empty());
  EXPECT_FALSE(gdi::codec::WriteBmpFile(dir / "bad.bmp", inconsistent, &error));
  EXPECT_TRUE(gdi::codec::EncodeBmp24(Image{}).empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
