/*
 * Builds byte buffers for handmade picture files and unwraps decoder results for the tests. The
 * writers store little-endian values and grow the buffer when needed, so a file can be patched in
 * place or extended. The unwrappers turn the decoder's variant into a plain image or message,
 * recording a test failure instead of throwing where an image or file was required.
 */
#pragma once
// Small helpers shared by the picture codec tests.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi/codec/image.h"

namespace codec_test {

using Buffer = std::vector<std::uint8_t>;

// Stores the low 16 bits of v and drops the rest; any gap before the position is filled with
// zeros.
inline void PutU16(Buffer& b, std::size_t at, std::uint32_t v) {
  if (b.size() < at + 2) b.resize(at + 2);
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void PutU32(Buffer& b, std::size_t at, std::uint32_t v) {
  if (b.size() < at + 4) b.resize(at + 4);
  for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void Append(Buffer& b, std::initializer_list<std::uint8_t> bytes) {
  b.insert(b.end(), bytes);
}

// Fails the test (with the decoder's message) unless the result is an image.
inline gdi::codec::Image ExpectImage(const gdi::codec::Decoded& decoded) {
  if (const auto* error = std::get_if<gdi::codec::DecodeError>(&decoded)) {
    ADD_FAILURE() << "decode failed: " << error->message;
    return {};
  }
  return std::get<gdi::codec::Image>(decoded);
}

inline std::string ErrorOf(const gdi::codec::Decoded& decoded) {
  const auto* error = std::get_if<gdi::codec::DecodeError>(&decoded);
  // Success gives an empty string, so comparing with "" asserts that decoding worked.
  return error ? error->message : std::string();
}

inline std::uint32_t PixelAt(const gdi::codec::Image& image, int x, int y) {
  // at() throws for an index beyond the pixels, but an x past the row's end can still land in the
  // next row.
  return image.pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                         static_cast<std::size_t>(x));
}

inline Buffer ReadAll(const std::filesystem::path& path) {
  auto read = gdi::codec::ReadFileBytes(path);
  if (const auto* error = std::get_if<gdi::codec::DecodeError>(&read)) {
    ADD_FAILURE() << error->message;
    return {};
  }
  return std::get<Buffer>(read);
}

}  // namespace codec_test
