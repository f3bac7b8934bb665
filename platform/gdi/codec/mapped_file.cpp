/*
 * Maps a regular file for reading in place and keeps its descriptor open so that stretches can
 * also be copied out. The constructor sets pointer, size and descriptor together or leaves all
 * three at their defaults, which is what the destructor and the bool test rely on. Read fills one
 * buffer per thread, shared by every MappedFile that thread uses.
 */
#include "platform/gdi/codec/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace gdi::codec {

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
      fd_ = fd;  // kept for Read
      return;
    }
  }
  ::close(fd);
}

MappedFile::~MappedFile() {
  if (bytes_) ::munmap(const_cast<std::uint8_t*>(bytes_), size_);
  if (fd_ >= 0) ::close(fd_);
}

const std::uint8_t* MappedFile::Read(std::size_t from, std::size_t to) const {
  // Grown, never cleared: every byte handed out is read or zeroed first.
  thread_local std::unique_ptr<std::uint8_t[]> copy;
  thread_local std::size_t capacity = 0;
  // The order of the two clamps keeps from <= to <= size_. With 100 bytes mapped, [90, 120) yields
  // only 10 bytes.
  to = std::min(to, size_);
  from = std::min(from, to);
  const std::size_t wanted = to - from;
  if (wanted > capacity) {
    copy.reset(new std::uint8_t[wanted]);
    capacity = wanted;
  }
  std::size_t done = 0;
  while (done < wanted) {
    // pread takes its own offset, so threads sharing fd_ do not move each other's position.
    const ::ssize_t got = ::pread(fd_, copy.get() + done, wanted - done, static_cast<::off_t>(from + done));
    if (got > 0) {
      done += static_cast<std::size_t>(got);
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  std::fill(copy.get() + done, copy.get() + wanted, std::uint8_t{0});
  return copy.get();
}

}  // namespace gdi::codec
