// Large pixel jobs shared out in bands of rows: every row done exactly once
// whatever the size, errors brought back to the caller, callers on several
// threads at once, and a large smooth shrink giving the very pixels it gives
// when drawn a strip at a time.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "gdi_fixture.h"
#include "platform/gdi/row_bands.h"
#include "platform/gdi/target_dc.h"

namespace gdi {
namespace {

using detail::kBandWorthPixels;
using detail::RunInBands;

// How many times each row was visited, and whether bands came in order.
struct Visits {
  explicit Visits(std::int32_t rows) : count(static_cast<std::size_t>(rows)) {}
  std::vector<std::atomic<int>> count;
  std::atomic<bool> backwards{false};
  void Band(std::int32_t begin, std::int32_t end) {
    if (end < begin) backwards = true;
    for (std::int32_t r = begin; r < end; ++r) ++count[static_cast<std::size_t>(r)];
  }
  bool EachOnce() const {
    for (const auto& c : count)
      if (c != 1) return false;
    return !backwards;
  }
};

TEST(RowBands, EveryRowIsDoneExactlyOnce) {
  struct Job {
    std::int32_t rows;
    std::int64_t pixelsPerRow;
  };
  const Job jobs[] = {{1, 1},    {7, kBandWorthPixels},      {8, kBandWorthPixels / 8}, {1080, 1920},
                      {4, 1 << 20}, {33, kBandWorthPixels / 16}, {1023, 4096},           {100, 0}};
  for (const Job& job : jobs) {
    SCOPED_TRACE(::testing::Message() << job.rows << " rows of " << job.pixelsPerRow);
    for (int round = 0; round < 3; ++round) {
      Visits visits(job.rows);
      RunInBands(job.rows, job.pixelsPerRow, [&](std::int32_t b, std::int32_t e) { visits.Band(b, e); });
      EXPECT_TRUE(visits.EachOnce());
    }
  }
  int calls = 0;
  RunInBands(0, kBandWorthPixels, [&](std::int32_t, std::int32_t) { ++calls; });
  EXPECT_EQ(calls, 0);
}

TEST(RowBands, AnErrorInABandReachesTheCallerAfterEveryBandEnds) {
  const std::int32_t rows = 1024;
  for (const std::int32_t failing : {0, 511, 1023}) {
    Visits visits(rows);
    EXPECT_THROW(RunInBands(rows, 4096,
                            [&](std::int32_t b, std::int32_t e) {
                              visits.Band(b, e);
                              if (b <= failing && failing < e) throw std::runtime_error("band failed");
                            }),
                 std::runtime_error);
    EXPECT_TRUE(visits.EachOnce());
  }
  // The helpers are still there for the next job.
  Visits after(rows);
  RunInBands(rows, 4096, [&](std::int32_t b, std::int32_t e) { after.Band(b, e); });
  EXPECT_TRUE(after.EachOnce());
}

TEST(RowBands, CallersOnSeveralThreadsEachGetTheirRowsDone) {
  constexpr int kCallers = 4, kRounds = 50;
  const std::int32_t rows = 600;
  std::vector<std::unique_ptr<Visits>> visits;
  for (int c = 0; c < kCallers * kRounds; ++c) visits.push_back(std::make_unique<Visits>(rows));
  std::vector<std::thread> callers;
  for (int c = 0; c < kCallers; ++c) {
    callers.emplace_back([&, c] {
      for (int round = 0; round < kRounds; ++round) {
        Visits& v = *visits[static_cast<std::size_t>(c * kRounds + round)];
        RunInBands(rows, 1 << 14, [&](std::int32_t b, std::int32_t e) { v.Band(b, e); });
      }
    });
  }
  for (std::thread& t : callers) t.join();
  for (const auto& v : visits) EXPECT_TRUE(v->EachOnce());
}

// A four-to-one shrink averages whole blocks of source pixels, so drawing
// it eight destination rows at a time (jobs too small to share out) gives
// the pixels the whole job must give, whichever thread did which rows.
TEST(RowBands, ALargeSmoothShrinkMatchesItsStrips) {
  const int sw = 2048, sh = 1024, dw = sw / 4, dh = sh / 4;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(sw) * sh);
  std::uint32_t state = 2024;
  for (std::uint32_t& p : pixels) p = (state = state * 1664525u + 1013904223u) >> 8;
  const HBITMAP picture = CreateDIBSectionFromPixels(sw, sh, pixels.data());
  ASSERT_NE(picture, 0u);
  const HDC source = CreateCompatibleDC(0);
  SelectObject(source, picture);

  for (const std::uint32_t rop : {SRCCOPY, SRCINVERT}) {
    SCOPED_TRACE(::testing::Message() << "rop " << std::hex << rop);
    testing::MemDC whole(dw, dh, RGB(10, 20, 30)), strips(dw, dh, RGB(10, 20, 30));
    SetStretchBltMode(whole.dc, HALFTONE);
    SetStretchBltMode(strips.dc, HALFTONE);
    ASSERT_TRUE(StretchBlt(whole.dc, 0, 0, dw, dh, source, 0, 0, sw, sh, rop));
    for (int y = 0; y < dh; y += 8) ASSERT_TRUE(StretchBlt(strips.dc, 0, y, dw, 8, source, 0, 4 * y, sw, 32, rop));
    int differing = 0;
    for (int y = 0; y < dh; ++y)
      for (int x = 0; x < dw; ++x) differing += whole.At(x, y) != strips.At(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
  }
  DeleteDC(source);
  DeleteObject(picture);
}

}  // namespace
}  // namespace gdi
