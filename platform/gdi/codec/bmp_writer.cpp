/*
 * Writes an Image as an uncompressed 24-bit bitmap. EncodeBmp24 builds the complete file in
 * memory, and WriteBmpFile stores those bytes on disk. An empty vector is the one failure signal
 * between the two.
 */
#include <fstream>
#include <limits>

#include "platform/gdi/codec/image.h"

namespace gdi::codec {
namespace {

constexpr std::uint32_t kHeadersSize = 14 + 40;
constexpr std::int32_t kPixelsPerMetre = 2835;  // 72 dots per inch

void PutU16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
  out[at] = static_cast<std::uint8_t>(v & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Low byte first: 54 becomes 36 00 00 00 in hex. The caller must have sized the vector beforehand.
void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp24(const Image& image) {
  if (image.width <= 0 || image.height <= 0) return {};
  const auto width = static_cast<std::uint64_t>(image.width);
  const auto height = static_cast<std::uint64_t>(image.height);
  // The copy loop below trusts the dimensions, so the buffer has to match them exactly.
  if (image.pixels.size() != width * height) return {};
  // Rows are padded to a multiple of 4 bytes: width 5 gives 15 bytes, stored as 16.
  const std::uint64_t stride = (width * 3 + 3) / 4 * 4;
  const std::uint64_t fileSize = kHeadersSize + stride * height;
  // The header's size field has 32 bits; the 64-bit sum lets a larger total be seen here.
  if (fileSize > std::numeric_limits<std::uint32_t>::max()) return {};

  // Zero filling also supplies the row padding and the header fields not set below.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(fileSize), 0);
  out[0] = 'B';
  out[1] = 'M';
  PutU32(out, 2, static_cast<std::uint32_t>(fileSize));
  PutU32(out, 10, kHeadersSize);
  PutU32(out, 14, 40);
  PutU32(out, 18, static_cast<std::uint32_t>(image.width));
  PutU32(out, 22, static_cast<std::uint32_t>(image.height));  // positive: bottom-up rows
  PutU16(out, 26, 1);                                         // planes
  PutU16(out, 28, 24);                                        // bits per pixel
  PutU32(out, 30, 0);                                         // uncompressed
  PutU32(out, 34, static_cast<std::uint32_t>(stride * height));
  PutU32(out, 38, kPixelsPerMetre);
  PutU32(out, 42, kPixelsPerMetre);
  // Colours used and important stay 0: no colour table.

  for (std::uint64_t y = 0; y < height; ++y) {
    const std::uint32_t* src = image.pixels.data() + (height - 1 - y) * width;
    std::uint8_t* dst = out.data() + kHeadersSize + y * stride;
    for (std::uint64_t x = 0; x < width; ++x) {
      const std::uint32_t p = src[x];
      // Stored as blue, green, red; the top byte of the pixel, where alpha would be, is dropped.
      dst[3 * x] = static_cast<std::uint8_t>(p & 0xFF);
      dst[3 * x + 1] = static_cast<std::uint8_t>((p >> 8) & 0xFF);
      dst[3 * x + 2] = static_cast<std::uint8_t>((p >> 16) & 0xFF);
    }
  }
  return out;
}

bool WriteBmpFile(const std::filesystem::path& path, const Image& image, std::string* error) {
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    return false;
  };
  const std::vector<std::uint8_t> bytes = EncodeBmp24(image);
  // Encoding comes before the file is opened, so a picture that cannot be encoded leaves an
  // existing file untouched.
  if (bytes.empty()) return fail("cannot save a picture without pixels as a bitmap");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return fail("cannot create the file \"" + path.string() + "\"");
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so a late write error shows up only in the check after it.
  out.close();
  if (!out) return fail("cannot write the file \"" + path.string() + "\"");
  return true;
}

}  // namespace gdi::codec
