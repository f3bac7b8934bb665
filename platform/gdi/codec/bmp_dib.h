#pragma once
// The device-independent bitmap inside BMP files and icons: its info header,
// colour masks and palette, then its pixel rows.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "platform/gdi/codec/bit_fields.h"
#include "platform/gdi/codec/byte_reader.h"
#include "platform/gdi/codec/image.h"

namespace gdi::codec {

enum class DibEncoding { Rgb, Rle8, Rle4, BitFields };

struct DibInfo {
  std::int32_t width = 0;
  std::int32_t height = 0;  // always positive; the row order is in topDown
  bool topDown = false;
  std::uint16_t bitsPerPixel = 0;
  DibEncoding encoding = DibEncoding::Rgb;
  BitFields fields;  // 16 and 32 bits per pixel
  // 2^bitsPerPixel entries of 0x00RRGGBB for 8 bits per pixel and fewer.
  // Indexes past the table the file gives read as black.
  std::vector<std::uint32_t> palette;
  std::size_t headerEnd = 0;  // first byte after the header, masks and palette
};

// Reads the info header at `at` and the masks and palette that follow it.
// pixelsAt, when known, is where the pixel rows start and bounds the palette.
std::variant<DibInfo, DecodeError> ParseDibInfo(Bytes bytes, std::size_t at,
                                                std::optional<std::size_t> pixelsAt);

// Decodes the pixel rows that start at pixelsAt, into an image or into
// the memory the target gives.
Decoded DecodeDibPixels(Bytes bytes, const DibInfo& info, std::size_t pixelsAt,
                        const Limits& limits);
std::optional<DecodeError> DecodeDibPixelsInto(Bytes bytes, const DibInfo& info, std::size_t pixelsAt,
                                               const Limits& limits, const PixelTarget& target,
                                               const ReadBytes& read = {});

// Bytes in one stored row: rows are padded to a multiple of 4 bytes.
inline std::uint64_t DibStride(std::int64_t width, std::uint32_t bitsPerPixel) {
  return (static_cast<std::uint64_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

// Run-length encoded rows (RLE8 or RLE4) from the stream that starts at
// pixelsAt into the top-down pixels, which the caller has set to palette
// entry 0, the colour of pixels the stream skips.
std::optional<DecodeError> DecodeRle(Bytes bytes, std::size_t pixelsAt, const DibInfo& info, std::uint32_t* pixels,
                                     const ReadBytes& read = {});

}  // namespace gdi::codec
