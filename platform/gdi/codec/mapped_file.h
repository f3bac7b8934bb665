#pragma once
// A regular file's bytes mapped read-only, for decoders that read a large
// file once: its bytes come straight from the file cache, not copied into a
// buffer first and read again from there.
#include <cstdint>
#include <filesystem>
#include <span>

namespace gdi::codec {

class MappedFile {
 public:
  // Empty when the file cannot be mapped: missing, not a regular file,
  // empty, larger than maxBytes, or on a file system that does not map.
  MappedFile(const std::filesystem::path& path, std::uint64_t maxBytes);
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  explicit operator bool() const { return bytes_ != nullptr; }
  std::span<const std::uint8_t> bytes() const { return {bytes_, size_}; }

  // The reader has read every byte before `offset` and goes on from there.
  // Once a step's worth of pages lies behind it, they are given back and
  // the next step's are mapped in, so that a file read from start to end is
  // only a few megabytes resident at a time, however large. The bytes stay
  // readable: a page given back is read again from the file if touched.
  void ReadUpTo(std::size_t offset);

 private:
  void MapIn(std::size_t to);

  const std::uint8_t* bytes_ = nullptr;
  std::size_t size_ = 0;
  std::size_t released_ = 0;  // the pages before this were given back
  std::size_t mapped_ = 0;    // the pages before this were mapped in ahead
};

}  // namespace gdi::codec
