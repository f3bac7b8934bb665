#include "platform/gdi/bitmap.h"

#include <cstdlib>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace gdi {

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kHugeFrom = std::size_t{8} << 20;

// Large buffers given back are kept for the next one of the same size: a
// plan reloaded tile by tile then writes into memory it already has rather
// than into fresh pages the system must clear first. Oldest first out, past
// either bound.
constexpr std::size_t kKeptBuffers = 64;
constexpr std::size_t kKeptBytes = std::size_t{512} << 20;

struct KeptBuffer {
  void* p = nullptr;
  std::size_t bytes = 0;  // rounded to whole huge pages
};

// Set once this thread's kept buffers are gone: bitmaps freed later in the
// thread's end are given back to the system.
thread_local bool keeperGone = false;

class KeptBuffers {
 public:
  ~KeptBuffers() {
    for (const KeptBuffer& k : kept_) std::free(k.p);
    keeperGone = true;
  }
  void* Take(std::size_t bytes) {
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
      if (it->bytes != bytes) continue;
      void* p = it->p;
      total_ -= it->bytes;
      kept_.erase(it);
      return p;
    }
    return nullptr;
  }
  void Give(void* p, std::size_t bytes) {
    kept_.push_back({p, bytes});
    total_ += bytes;
    while (kept_.size() > kKeptBuffers || total_ > kKeptBytes) {
      std::free(kept_.front().p);
      total_ -= kept_.front().bytes;
      kept_.erase(kept_.begin());
    }
  }

 private:
  std::vector<KeptBuffer> kept_;
  std::size_t total_ = 0;
};

KeptBuffers* Keeper() {
  thread_local KeptBuffers kept;
  return keeperGone ? nullptr : &kept;
}

std::size_t RoundedToHugePages(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

void* AllocatePixels(std::size_t bytes) {
  if (bytes >= kHugeFrom) {
    const std::size_t rounded = RoundedToHugePages(bytes);
    if (KeptBuffers* keeper = Keeper()) {
      if (void* kept = keeper->Take(rounded)) return kept;
    }
    void* p = std::aligned_alloc(kHugePage, rounded);
    if (!p) throw std::bad_alloc();
#if defined(__linux__)
    // A hint, and only over whole pages of the buffer: a huge page at the
    // end would be mostly past the pixels, yet all of it in memory.
    madvise(p, bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
#endif
    return p;
  }
  return ::operator new(bytes);
}

void FreePixels(void* p, std::size_t bytes) {
  if (bytes >= kHugeFrom) {
    if (KeptBuffers* keeper = Keeper()) {
      keeper->Give(p, RoundedToHugePages(bytes));
    } else {
      std::free(p);
    }
  } else {
    ::operator delete(p);
  }
}

std::shared_ptr<Bitmap> MakeBitmap(std::int32_t width, std::int32_t height, bool monochrome,
                                   std::uint32_t fill) {
  if (width < 0 || height < 0) return nullptr;
  // Comes before the caps, so 0 x 100000 still yields the 1 x 1 bitmap.
  if (width == 0 || height == 0) {
    width = 1;
    height = 1;
    monochrome = true;
  }
  if (width > kMaxBitmapSide || height > kMaxBitmapSide) return nullptr;
  // Multiplied in 64 bits: 65536 x 65536 would overflow 32.
  const std::int64_t count = std::int64_t{width} * height;
  if (count > kMaxBitmapPixels) return nullptr;
  try {
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->monochrome = monochrome;
    bitmap->pixels.assign(static_cast<std::size_t>(count), monochrome ? MonochromePixel(fill) : fill & 0xFFFFFFu);
    return bitmap;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::shared_ptr<Bitmap> MakeUnsetBitmap(std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return nullptr;
  const std::int64_t count = std::int64_t{width} * height;
  if (count > kMaxBitmapPixels) return nullptr;
  try {
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->width = width;
    bitmap->height = height;
    // Resizing without a value uses the allocator's one-argument construct, which leaves the
    // pixels unset.
    bitmap->pixels.resize(static_cast<std::size_t>(count));
    return bitmap;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace gdi
