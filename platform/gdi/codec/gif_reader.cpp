// GIF through giflib: the first image, placed on the logical screen. Screen
// pixels the image does not cover and pixels of the transparent colour are
// transparent (alpha 0).
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/gdi/codec/byte_reader.h"
#include "platform/gdi/codec/image_limits.h"

namespace gdi::codec {
namespace {

constexpr int kGraphicsControl = 0xF9;

struct MemorySource {
  Bytes bytes;
  std::size_t at = 0;
};

// giflib calls this for its input. A count below wanted tells it that the data has ended. Since n
// never exceeds left, at stays within the span and the subtraction cannot wrap.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int wanted) {
  auto* source = static_cast<MemorySource*>(gif->UserData);
  const std::size_t left = source->bytes.size() - source->at;
  const std::size_t n = std::min(left, static_cast<std::size_t>(std::max(wanted, 0)));
  // An empty buffer has no data pointer to copy from.
  if (n != 0) std::memcpy(out, source->bytes.data() + source->at, n);
  source->at += n;
  return static_cast<int>(n);
}

struct CloseGif {
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
  }
};

DecodeError GifError(int code) {
  // Null for a code giflib does not know, hence the fallback text.
  const char* text = GifErrorString(code);
  return DecodeError{std::string("GIF: ") + (text ? text : "unreadable data")};
}

// Rows of an interlaced image come in four passes.
std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) order.push_back(y);
    return order;
  }
  // Entry i of the result is the image row of the i-th stored line. For height 10 the passes give
  // 0 8, then 4, then 2 6, then 1 3 5 7 9.
  static constexpr int kStart[4] = {0, 4, 2, 1};
  static constexpr int kStep[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int y = kStart[pass]; y < height; y += kStep[pass]) order.push_back(y);
  }
  return order;
}

}  // namespace

// Walks the records up to the first image descriptor, noting transparency on the way, then checks
// sizes before allocating. Alpha is worked into the palette beforehand, so placing a pixel is one
// lookup.
Decoded DecodeGif(std::span<const std::uint8_t> bytes, const Limits& limits) {
  // giflib keeps this address in UserData, so source is declared before gif and outlives it.
  MemorySource source{bytes};
  int error = 0;
  std::unique_ptr<GifFileType, CloseGif> gif(DGifOpen(&source, ReadFromMemory, &error));
  if (!gif) return GifError(error);

  int transparent = -1;
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) return GifError(gif->Error);
    if (record == TERMINATE_RECORD_TYPE) return DecodeError{"GIF: the file holds no image"};
    if (record == IMAGE_DESC_RECORD_TYPE) break;
    if (record != EXTENSION_RECORD_TYPE) continue;
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) return GifError(gif->Error);
    // A block starts with its length; a graphics control block is flags,
    // delay (2 bytes), transparent index.
    if (code == kGraphicsControl && block && block[0] >= 4) {
      // block[4] exists only if the length is at least 4. The last control block before the image
      // decides: one with the flag clear resets an earlier index to -1.
      transparent = (block[1] & 1) != 0 ? block[4] : -1;
    }
    // The remaining sub-blocks must be read through to the null block before the next record can
    // be read.
    while (block) {
      if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) return GifError(gif->Error);
    }
  }
  if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return GifError(gif->Error);

  const GifImageDesc& frame = gif->Image;
  // The image is checked apart from the screen because it sizes the line buffer and may be larger
  // than the screen.
  if (auto sizeError = CheckImageSize("GIF", frame.Width, frame.Height, limits)) return *sizeError;
  // Some writers leave the screen size 0; the image then sets it.
  const std::int64_t screenWidth = gif->SWidth > 0 ? gif->SWidth : frame.Left + frame.Width;
  const std::int64_t screenHeight = gif->SHeight > 0 ? gif->SHeight : frame.Top + frame.Height;
  if (auto sizeError = CheckImageSize("GIF", screenWidth, screenHeight, limits)) return *sizeError;
  const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  if (!colours || !colours->Colors) return DecodeError{"GIF: the image has no colour table"};

  const bool covers = frame.Left == 0 && frame.Top == 0 && frame.Width >= screenWidth &&
                      frame.Height >= screenHeight;
  Image image = NewImage(static_cast<std::int32_t>(screenWidth),
                         static_cast<std::int32_t>(screenHeight), 8);
  image.hasAlpha = transparent >= 0 || !covers;
  const std::uint32_t opaque = image.hasAlpha ? 0xFF000000u : 0;

  // Colours past the table read as black.
  std::uint32_t palette[256] = {};
  for (int i = 0; i < std::min(colours->ColorCount, 256); ++i) {
    const GifColorType& c = colours->Colors[i];
    palette[i] = (std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue;
  }
  // All 256 entries get the alpha, so indexes past the table are opaque black. The transparent
  // entry is cleared afterwards, or this step would make it opaque again.
  for (auto& p : palette) p |= opaque;
  if (transparent >= 0) palette[transparent] = 0;

  // Holds a full image line even where the screen is narrower; the excess is clipped when copied.
  std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
  for (int row : RowOrder(frame.Height, frame.Interlace)) {
    if (DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR) return GifError(gif->Error);
    const std::int64_t y = std::int64_t{frame.Top} + row;
    // Skips instead of stopping: in an interlaced image a row below the screen, such as 8 on a
    // screen 6 high, is followed by visible ones.
    if (y >= screenHeight) continue;
    std::uint32_t* out = image.pixels.data() + y * screenWidth;
    for (std::int64_t x = 0; x < frame.Width; ++x) {
      const std::int64_t sx = frame.Left + x;
      if (sx < screenWidth) out[sx] = palette[line[static_cast<std::size_t>(x)]];
    }
  }
  return image;
}

}  // namespace gdi::codec
