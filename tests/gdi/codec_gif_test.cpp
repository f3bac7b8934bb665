// GIF reading on files made here with giflib's encoder.
#include <gif_lib.h>

#include "codec_fixtures.h"

namespace {

using codec_test::Buffer;
using codec_test::ErrorOf;
using codec_test::ExpectImage;
using codec_test::PixelAt;
using gdi::codec::DecodeGif;
using gdi::codec::Image;

// Some tests fill this by position, as in {4, 3, 1, 1, 2, 1, false, -1, {3, 1}}, so the field
// order must not change.
struct GifSpec {
  int screenWidth = 3;
  int screenHeight = 2;
  int left = 0;
  int top = 0;
  int width = 3;
  int height = 2;
  bool interlace = false;
  // A negative value writes no graphics control extension at all, while 0 and above name the
  // transparent colour index.
  int transparent = -1;
  // MakeGif slices rows from this without a check, so it must hold at least width * height
  // entries.
  std::vector<std::uint8_t> indexes;  // width x height, top row first
};

// giflib's output callback. UserData is the buffer pointer given to EGifOpen; the return value
// must equal length, or the library reports a write error.
int WriteToBuffer(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Buffer*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// Four colours: black, red, green, blue.
Buffer MakeGif(const GifSpec& spec) {
  Buffer out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteToBuffer, &error);
  EXPECT_NE(gif, nullptr);
  if (!gif) return out;
  // Selects the GIF89a header, the version that defines the graphics control extension written
  // below.
  EGifSetGifVersion(gif, true);
  const GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  ColorMapObject* map = GifMakeMapObject(4, colours);
  EXPECT_EQ(EGifPutScreenDesc(gif, spec.screenWidth, spec.screenHeight, 8, 0, map), GIF_OK);
  if (spec.transparent >= 0) {
    GraphicsControlBlock control{};
    control.TransparentColor = spec.transparent;
    GifByteType block[4] = {};
    EGifGCBToExtension(&control, block);
    // The extension applies to the image that follows it, so it has to be written before the image
    // descriptor.
    EXPECT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block), GIF_OK);
  }
  EXPECT_EQ(EGifPutImageDesc(gif, spec.left, spec.top, spec.width, spec.height, spec.interlace,
                             nullptr),
            GIF_OK);
  // The encoder takes the rows in stored order: passes when interlaced.
  std::vector<int> order;
  // With 11 rows the passes give 0 8, then 4, then 2 6 10, then 1 3 5 7 9.
  if (spec.interlace) {
    for (int pass : {0, 1, 2, 3}) {
      const int start[] = {0, 4, 2, 1};
      const int step[] = {8, 8, 4, 2};
      for (int y = start[pass]; y < spec.height; y += step[pass]) order.push_back(y);
    }
  } else {
    for (int y = 0; y < spec.height; ++y) order.push_back(y);
  }
  for (int y : order) {
    // EGifPutLine takes a pointer to writable pixels, so each row is copied out of the const spec.
    std::vector<GifPixelType> row(spec.indexes.begin() + y * spec.width,
                                  spec.indexes.begin() + (y + 1) * spec.width);
    EXPECT_EQ(EGifPutLine(gif, row.data(), spec.width), GIF_OK);
  }
  // Closing writes the file's trailer through the callback, so out is complete only after this
  // call. The colour map is still owned here, because giflib keeps its own copy.
  EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
  GifFreeMapObject(map);
  return out;
}

// Listed in the order of MakeGif's colour table, so index 0 is K and index 3 is B.
constexpr std::uint32_t K = 0x000000, R = 0xFF0000, G = 0x00FF00, B = 0x0000FF;

TEST(GifReader, ReadsTheFirstImage) {
  GifSpec spec;
  spec.indexes = {1, 2, 3, 0, 1, 2};
  const Image image = ExpectImage(DecodeGif(MakeGif(spec)));
  ASSERT_EQ(image.width, 3);
  ASSERT_EQ(image.height, 2);
  EXPECT_FALSE(image.hasAlpha);
  EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{R, G, B, K, R, G}));
}

TEST(GifReader, TransparentColourAndUncoveredScreenHaveNoAlpha) {
  GifSpec spec;
  spec.transparent = 2;
  spec.indexes = {1, 2, 3, 2, 1, 0};
  const Image image = ExpectImage(DecodeGif(MakeGif(spec)));
  EXPECT_TRUE(image.hasAlpha);
  // Once an image has alpha, opaque pixels carry 0xFF on top. Transparent ones are expected to be
  // 0 as a whole, so the green of index 2 must vanish too.
  constexpr std::uint32_t A = 0xFF000000;
  EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{A | R, 0, A | B, 0, A | R, A | K}));

  // A 2 x 1 image at (1, 1) on a 4 x 3 screen covers only (1, 1) and (2, 1). No transparent index
  // is set, so the alpha here comes from the uncovered screen alone.
  GifSpec placed{4, 3, 1, 1, 2, 1, false, -1, {3, 1}};
  const Image screen = ExpectImage(DecodeGif(MakeGif(placed)));
  ASSERT_EQ(screen.width, 4);
  ASSERT_EQ(screen.height, 3);
  EXPECT_TRUE(screen.hasAlpha);
  EXPECT_EQ(PixelAt(screen, 0, 0), 0u);
  EXPECT_EQ(PixelAt(screen, 1, 1), A | B);
  EXPECT_EQ(PixelAt(screen, 2, 1), A | R);
  EXPECT_EQ(PixelAt(screen, 3, 1), 0u);
  EXPECT_EQ(PixelAt(screen, 1, 2), 0u);
}

TEST(GifReader, InterlacedRowsLandInPlace) {
  // Eleven rows give each pass at least one row. Row 8 is stored second and holds index 0, so a
  // decoder ignoring interlacing would put black in row 1, where red is expected.
  GifSpec spec{1, 11, 0, 0, 1, 11, true, -1, {}};
  for (int y = 0; y < 11; ++y) spec.indexes.push_back(static_cast<std::uint8_t>(y % 4));
  const Image image = ExpectImage(DecodeGif(MakeGif(spec)));
  const std::uint32_t colours[] = {K, R, G, B};
  for (int y = 0; y < 11; ++y) EXPECT_EQ(PixelAt(image, 0, y), colours[y % 4]) << "row " << y;
}

TEST(GifReader, DamagedOrHugeFilesFailCleanly) {
  GifSpec spec;
  spec.indexes = {1, 2, 3, 0, 1, 2};
  const Buffer good = MakeGif(spec);
  ASSERT_EQ(ErrorOf(DecodeGif(good)), "");
  // Header 6, screen 7, colour table 12, image descriptor 10, then the data.
  for (std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{6}, std::size_t{13},
                          std::size_t{20}, std::size_t{25}, std::size_t{30}, good.size() - 2}) {
    // The cuts fall in or between the parts listed above: 13 ends the screen descriptor, 20 is
    // inside the colour table, 25 ends it and 30 is inside the image descriptor. The last cut
    // removes the data's end marker and the trailer.
    SCOPED_TRACE(cut);
    const Buffer bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    // rfind with position 0 can match only at the start, so this is a prefix test; an empty
    // message, meaning success, fails it.
    EXPECT_EQ(ErrorOf(DecodeGif(bytes)).rfind("GIF: ", 0), 0u);
  }
  const Buffer noImage = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'};
  EXPECT_NE(ErrorOf(DecodeGif(noImage)).find("no image"), std::string::npos);

  // The screen has 400,000,000 pixels against a limit of 1,048,576, while the image is 1 x 1. The
  // file stays tiny, and the refusal must come from the screen size.
  GifSpec large{20000, 20000, 0, 0, 1, 1, false, -1, {1}};
  gdi::codec::Limits limits;
  limits.maxPixels = 1 << 20;
  EXPECT_NE(ErrorOf(DecodeGif(MakeGif(large), limits)).find("too large"), std::string::npos);
}

}  // namespace
