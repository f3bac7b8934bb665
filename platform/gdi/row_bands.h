#pragma once
// Large pixel jobs split into bands of rows that run side by side: one core
// cannot pull a large picture through memory nearly as fast as a few can.
// Each row is computed exactly as it would be alone, so the pixels do not
// depend on how the rows were split.
#include <cstdint>

namespace gdi::detail {

// Below this many pixels a job stays on the calling thread: waking helpers
// would cost more than it saves.
constexpr std::int64_t kBandWorthPixels = std::int64_t{1} << 20;

// A borrowed reference to a band's work, callable from any thread while
// the job runs. Plain pointers rather than std::function: the check for a
// small job comes first and must cost nothing, since most jobs are small.
class BandWork {
 public:
  template <class Work>
  explicit BandWork(Work& work)
      : work_(&work), call_([](void* w, std::int32_t begin, std::int32_t end) { (*static_cast<Work*>(w))(begin, end); }) {}
  void operator()(std::int32_t begin, std::int32_t end) const { call_(work_, begin, end); }

 private:
  void* work_;
  void (*call_)(void*, std::int32_t, std::int32_t);
};

// Shares rows [0, rows) out among the calling thread and the helpers.
void RunBandsTogether(std::int32_t rows, const BandWork& work);

// Calls work(begin, end) over bands that together cover rows [0, rows),
// each exactly once, and returns when all are done. A job of fewer than
// kBandWorthPixels pixels (rows x pixelsPerRow) is one band on the calling
// thread; a larger one is shared with helper threads, so `work` must touch
// only what belongs to its own rows. An exception from any band is thrown
// here once every band has ended.
template <class Work>
void RunInBands(std::int32_t rows, std::int64_t pixelsPerRow, Work&& work) {
  if (rows <= 0) return;
  if (std::int64_t{rows} * pixelsPerRow < kBandWorthPixels) {
    work(std::int32_t{0}, rows);
    return;
  }
  RunBandsTogether(rows, BandWork(work));
}

}  // namespace gdi::detail
