#include "platform/gdi/row_bands.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace gdi::detail {

namespace {

// Three helpers beside the calling thread: past four cores the memory, not
// the cores, sets the pace.
constexpr unsigned kMostHelpers = 3;
// A band short enough to wake a helper for would not pay for it.
constexpr std::int32_t kFewestRowsPerBand = 8;

// Helper threads that sleep until a job comes, take bands from it one at
// a time, and go back to sleep. One job at a time: a caller that finds the
// helpers busy does its job alone.
class Helpers {
 public:
  Helpers() {
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned wanted = cores > 1 ? std::min(kMostHelpers, cores - 1) : 0;
    for (unsigned i = 0; i < wanted; ++i) {
      try {
        std::thread(&Helpers::Serve, this).detach();
        ++count_;
      } catch (const std::system_error&) {
        break;  // fewer helpers, or none: the jobs still run
      }
    }
  }

  void Run(std::int32_t rows, const BandWork& work) {
    const std::int32_t bands = std::min<std::int32_t>(static_cast<std::int32_t>(count_) + 1,
                                                      std::max(rows / kFewestRowsPerBand, 1));
    std::unique_lock<std::mutex> busy(busy_, std::try_to_lock);
    if (!busy || bands == 1) {
      work(0, rows);
      return;
    }
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      work_ = &work;
      rows_ = rows;
      bands_ = bands;
      next_.store(0, std::memory_order_relaxed);
      error_ = nullptr;
      waiting_ = count_;
      ++generation_;
    }
    wake_.notify_all();
    TakeBands();
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return waiting_ == 0; });
    work_ = nullptr;
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
  }

 private:
  void Serve() {
    std::uint64_t seen = 0;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return generation_ != seen; });
        seen = generation_;
      }
      TakeBands();
      const std::lock_guard<std::mutex> lock(mutex_);
      if (--waiting_ == 0) done_.notify_one();
    }
  }

  void TakeBands() {
    for (std::int32_t band; (band = next_.fetch_add(1, std::memory_order_relaxed)) < bands_;) {
      try {
        (*work_)(First(band), First(band + 1));
      } catch (...) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!error_) error_ = std::current_exception();
      }
    }
  }

  std::int32_t First(std::int32_t band) const {
    return static_cast<std::int32_t>(std::int64_t{rows_} * band / bands_);
  }

  unsigned count_ = 0;
  std::mutex busy_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  // The job, set under mutex_ before the generation moves on; fixed until
  // every helper has reported back.
  const BandWork* work_ = nullptr;
  std::int32_t rows_ = 0, bands_ = 0;
  std::atomic<std::int32_t> next_{0};
  std::exception_ptr error_;
  unsigned waiting_ = 0;
  std::uint64_t generation_ = 0;
};

Helpers& TheHelpers() {
  // Never destroyed: the helpers sleep on it until the process ends.
  static Helpers* helpers = new Helpers;
  return *helpers;
}

}  // namespace

void RunBandsTogether(std::int32_t rows, const BandWork& work) { TheHelpers().Run(rows, work); }

}  // namespace gdi::detail
