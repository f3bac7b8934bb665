#include "platform/gdi/codec/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gdi::codec {

MappedFile::MappedFile(const std::filesystem::path& path, std::uint64_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
      static_cast<std::uint64_t>(info.st_size) <= maxBytes) {
    const auto size = static_cast<std::size_t>(info.st_size);
    // Populated up front: one call maps every page instead of a fault per page.
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (p != MAP_FAILED) {
      bytes_ = static_cast<const std::uint8_t*>(p);
      size_ = size;
    }
  }
  ::close(fd);
}

MappedFile::~MappedFile() {
  if (bytes_) ::munmap(const_cast<std::uint8_t*>(bytes_), size_);
}

}  // namespace gdi::codec
