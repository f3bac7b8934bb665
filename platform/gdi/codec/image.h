#pragma once
// Picture file readers and the BMP writer. They work on bytes and plain
// pixel buffers only; the drawing layer wraps what they return in bitmaps.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace gdi::codec {

enum class Format { Bmp, Ico, Gif, Jpeg, Unknown };

// A decoded picture: top-down rows of 0x00RRGGBB pixels (0xAARRGGBB when
// hasAlpha), width * height of them.
struct Image {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t bitsPerPixel = 32;  // as the file stored it
  bool hasAlpha = false;
  std::vector<std::uint32_t> pixels;
};

// Bounds that keep a hostile file from allocating without limit.
struct Limits {
  std::int64_t maxPixels = std::int64_t{1} << 28;  // 268 M pixels, 1 GiB of 32-bit pixels
  std::int32_t maxSide = 1 << 16;
};

struct DecodeError {
  std::string message;  // what is wrong with the file, for the user
};

using Decoded = std::variant<Image, DecodeError>;

Format Sniff(std::span<const std::uint8_t> bytes);

// Every reader checks each size and offset against the bytes it is given and
// the picture size against limits before allocating; a file it cannot show
// gives a DecodeError whose message starts with the format's name.

// What a picture's headers say, known before its pixels are decoded.
struct ImageShape {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t bitsPerPixel = 32;
  bool hasAlpha = false;
};
// Where decoded pixels go: given the checked shape, the first of its
// width * height top-down pixels, or null to give up.
using PixelTarget = std::function<std::uint32_t*(const ImageShape&)>;
// Where a decode takes its pixel data from when it is not to read the span
// it was given: a copy of the bytes [from, to), a stretch of about
// kReadStretch, that lasts until the calling thread asks again. A large
// mapped file read this way never has its pages brought in, so it is not
// resident beside the picture it becomes. The rows of a large picture are
// read in bands on several threads at once, each asking from its own.
using ReadBytes = std::function<const std::uint8_t*(std::size_t from, std::size_t to)>;
constexpr std::size_t kReadStretch = std::size_t{1} << 18;

// 1, 2, 4, 8, 16, 24 and 32 bits per pixel; RLE8 and RLE4; colour masks
// (hasAlpha when there is an alpha mask); OS/2 1.x and 2.x, Windows 3 to 5
// headers; bottom-up and top-down rows. Palette indexes past the file's
// colour table read as black; pixels an RLE stream skips keep palette entry 0.
Decoded DecodeBmp(std::span<const std::uint8_t> bytes, const Limits& limits = {});
// The same straight into memory the caller provides, so that a large
// picture is not copied once decoded; every pixel of the target is written.
std::optional<DecodeError> DecodeBmpInto(std::span<const std::uint8_t> bytes, const PixelTarget& target,
                                         const Limits& limits = {}, const ReadBytes& read = {});
// The largest image, then the deepest; bitmap images only. The AND mask, or
// the alpha channel of a 32-bit image that has one, gives hasAlpha.
Decoded DecodeIco(std::span<const std::uint8_t> bytes, const Limits& limits = {});
// The first image on the logical screen; hasAlpha when it has a transparent
// colour or leaves part of the screen uncovered (alpha 0 there).
Decoded DecodeGif(std::span<const std::uint8_t> bytes, const Limits& limits = {});
// Greyscale, RGB and CMYK pictures.
Decoded DecodeJpeg(std::span<const std::uint8_t> bytes, const Limits& limits = {});
// By content, whatever the file is called.
Decoded DecodeAny(std::span<const std::uint8_t> bytes, const Limits& limits = {});

// Reads a whole file, refusing one larger than maxBytes.
std::variant<std::vector<std::uint8_t>, DecodeError> ReadFileBytes(
    const std::filesystem::path& path, std::uint64_t maxBytes = std::uint64_t{1} << 31);

// A 24-bit bottom-up BMP of the pixels (alpha dropped).
std::vector<std::uint8_t> EncodeBmp24(const Image& image);
bool WriteBmpFile(const std::filesystem::path& path, const Image& image, std::string* error = nullptr);

}  // namespace gdi::codec
