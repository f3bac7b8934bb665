#include "platform/gdi/codec/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace gdi::codec {

namespace {

// What is resident of a file read through: about a step behind the reader
// and a step ahead of it.
constexpr std::size_t kStep = std::size_t{1} << 20;

std::size_t PageStart(std::size_t offset) {
  static const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return offset / page * page;
}

}  // namespace

MappedFile::MappedFile(const std::filesystem::path& path, std::uint64_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
      static_cast<std::uint64_t>(info.st_size) <= maxBytes) {
    const auto size = static_cast<std::size_t>(info.st_size);
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (p != MAP_FAILED) {
      bytes_ = static_cast<const std::uint8_t*>(p);
      size_ = size;
      MapIn(kStep);
    }
  }
  ::close(fd);
}

MappedFile::~MappedFile() {
  if (bytes_) ::munmap(const_cast<std::uint8_t*>(bytes_), size_);
}

// A step's pages in one call: a decode that takes them a fault at a time
// is several per cent slower. Where the system does not offer the call, the
// faults do the same work.
void MappedFile::MapIn(std::size_t to) {
  to = std::min(to, size_);
  if (to <= mapped_) return;
#ifdef MADV_POPULATE_READ
  const std::size_t from = PageStart(mapped_);
  ::madvise(const_cast<std::uint8_t*>(bytes_) + from, to - from, MADV_POPULATE_READ);
#endif
  mapped_ = to;
}

void MappedFile::ReadUpTo(std::size_t offset) {
  if (!bytes_ || offset < released_ + kStep) return;
  // Whole pages behind the reader only: the page it is in is still read.
  const std::size_t upTo = PageStart(std::min(offset, size_));
  if (upTo > released_) {
    // The pages of a private read-only mapping of a file are clean: giving
    // them back loses nothing.
    ::madvise(const_cast<std::uint8_t*>(bytes_) + released_, upTo - released_, MADV_DONTNEED);
    released_ = upTo;
  }
  MapIn(offset + kStep);
}

}  // namespace gdi::codec
