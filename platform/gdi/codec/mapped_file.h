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

 private:
  const std::uint8_t* bytes_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace gdi::codec
