#pragma once
// A regular file mapped read-only, for decoders that read a large file
// once: its headers are read where they lie, and its bulk a stretch at a
// time into a small buffer, so that the file's pages are never resident
// beside what it decodes to.
#include <cstddef>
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

  // A copy of the bytes [from, to) read from the file, which lasts until
  // the calling thread's next call; several threads may call at once.
  // Bytes the file no longer has (it was cut short after it was mapped)
  // read as zero.
  const std::uint8_t* Read(std::size_t from, std::size_t to) const;

 private:
  const std::uint8_t* bytes_ = nullptr;
  std::size_t size_ = 0;
  int fd_ = -1;
};

}  // namespace gdi::codec
