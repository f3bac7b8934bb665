// Speed of the raster kernels: stretching (against pixman's box and
// bilinear filters and against one read of every source pixel), unit
// drawing through masks, and 1:1 copies (against memcpy). Each reports
// megapixels per second; the end prints our time over each reference's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/goals.h"
#include "platform/gdi/gdi.h"

#ifdef PLAN_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

using namespace gdi;

// A memory device context with a 32-bit bitmap selected into it, filled with pseudo-random
// colours. The same seed gives the same pixels, so runs are comparable. Both handles are released
// at the end of the scope.
struct Surface {
  HDC dc = 0;
  HBITMAP bitmap = 0;
  Surface(std::int32_t width, std::int32_t height, std::uint32_t seed) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::uint32_t state = seed;
    for (auto& p : pixels) {
      // The arithmetic wraps modulo 2^32 by design. The shift leaves a 24-bit colour with a zero
      // top byte: seed 1 gives state 1015568748 and pixel 3967065.
      state = state * 1664525u + 1013904223u;
      p = state >> 8;
    }
    // The bitmap takes its own copy of the pixels, so the vector may go when the constructor ends.
    bitmap = CreateBitmap(width, height, 1, 32, pixels.data());
    dc = CreateCompatibleDC(0);
    SelectObject(dc, bitmap);
  }
  ~Surface() {
    // The context goes first, because a bitmap still selected into one cannot be deleted.
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
};

// Takes the pixels of one iteration; the counter kind multiplies by the iteration count and
// divides by the time. At 10 ms an iteration, 4096 x 4096 source pixels show as about 1678 Mpx/s.
void SetRates(benchmark::State& state, double sourcePixels, double destPixels) {
  state.counters["src_Mpx/s"] = benchmark::Counter(sourcePixels / 1e6, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["dst_Mpx/s"] = benchmark::Counter(destPixels / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void StretchHalftone(benchmark::State& state, std::int32_t sw, std::int32_t sh, std::int32_t dw, std::int32_t dh) {
  Surface source(sw, sh, 1), dest(dw, dh, 2);
  // The stretch mode belongs to the destination context, and is set once, outside the timed loop.
  SetStretchBltMode(dest.dc, HALFTONE);
  for (auto _ : state) {
    StretchBlt(dest.dc, 0, 0, dw, dh, source.dc, 0, 0, sw, sh, SRCCOPY);
    // Makes the compiler treat the written pixels as observed, so the work cannot be dropped.
    benchmark::ClobberMemory();
  }
  SetRates(state, double(sw) * sh, double(dw) * dh);
}

// A 4:1 shrink each way: 16 source pixels for every destination pixel.
void BM_HalftoneShrink(benchmark::State& state) { StretchHalftone(state, 4096, 4096, 1024, 1024); }
// A 1:3 enlargement each way: 9 destination pixels for every source pixel.
void BM_HalftoneEnlarge(benchmark::State& state) { StretchHalftone(state, 512, 512, 1536, 1536); }

#ifdef PLAN_HAVE_PIXMAN
void PixmanScale(benchmark::State& state, std::int32_t sw, std::int32_t sh, std::int32_t dw, std::int32_t dh,
                 bool box) {
  std::vector<std::uint32_t> in(static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh), 0x00808080u);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(dw) * static_cast<std::size_t>(dh));
  // Multiplying by a large odd constant scatters neighbouring indices, so the source has no flat
  // areas; the shift clears the unused top byte.
  for (std::size_t i = 0; i < in.size(); ++i) in[i] = static_cast<std::uint32_t>(i * 2654435761u) >> 8;
  // The image works directly on the vector's memory, so the vectors must outlive both images. The
  // stride is in bytes, hence the 4.
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_x8r8g8b8, sw, sh, in.data(), sw * 4);
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, dw, dh, out.data(), dw * 4);
  pixman_transform_t transform;
  // Pixman's transform maps destination to source, so the factor is source over destination: 4 for
  // the shrink, 1/3 for the enlargement.
  const double scaleX = double(sw) / dw, scaleY = double(sh) / dh;
  pixman_transform_init_scale(&transform, pixman_double_to_fixed(scaleX), pixman_double_to_fixed(scaleY));
  pixman_image_set_transform(src, &transform);
  if (box) {
    int count = 0;
    pixman_fixed_t* params = pixman_filter_create_separable_convolution(
        &count, pixman_double_to_fixed(scaleX), pixman_double_to_fixed(scaleY), PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX,
        PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 4, 4);
    pixman_image_set_filter(src, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, count);
    // set_filter has taken its own copy of the parameters, so the allocated block is freed here.
    std::free(params);
  } else {
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  }
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, dw, dh);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(src);
  pixman_image_unref(dst);
  SetRates(state, double(sw) * sh, double(dw) * dh);
}
void BM_PixmanBoxShrink(benchmark::State& state) { PixmanScale(state, 4096, 4096, 1024, 1024, true); }
void BM_PixmanBilinearShrink(benchmark::State& state) { PixmanScale(state, 4096, 4096, 1024, 1024, false); }
void BM_PixmanBoxEnlarge(benchmark::State& state) { PixmanScale(state, 512, 512, 1536, 1536, true); }
void BM_PixmanBilinearEnlarge(benchmark::State& state) { PixmanScale(state, 512, 512, 1536, 1536, false); }
#endif

// 10 000 units of 27 x 15, each drawn as the mask by OR then the picture by
// AND, stretched to 20 x 11, over an 8000 x 6000 plan.
void BM_UnitsThroughMasks(benchmark::State& state) {
  Surface plan(8000, 6000, 3), picture(27, 15, 4), mask(27, 15, 5);
  std::vector<POINT> places;
  std::uint32_t seed = 7;
  for (int i = 0; i < 10000; ++i) {
    seed = seed * 1664525u + 1013904223u;
    // The ranges are 8000 - 20 and 6000 - 11, so each unit lies wholly inside the plan and no draw
    // is clipped: the largest x is 7979, and 7979 + 20 is 7999.
    const auto x = static_cast<std::int32_t>((seed >> 8) % 7980);
    seed = seed * 1664525u + 1013904223u;
    const auto y = static_cast<std::int32_t>((seed >> 8) % 5989);
    places.push_back(POINT{x, y});
  }
  for (auto _ : state) {
    for (const POINT& p : places) {
      StretchBlt(plan.dc, p.x, p.y, 20, 11, mask.dc, 0, 0, 27, 15, SRCPAINT);
      StretchBlt(plan.dc, p.x, p.y, 20, 11, picture.dc, 0, 0, 27, 15, SRCAND);
    }
    benchmark::ClobberMemory();
  }
  // The factor 2 counts both passes: 8.1 million source and 4.4 million destination pixels per
  // iteration.
  SetRates(state, 10000.0 * 2 * 27 * 15, 10000.0 * 2 * 20 * 11);
}

// A 1920 x 1080 picture copied 1:1 into a destination wider by the
// argument: with a different stride the two rows lie a little further
// apart on every row, so the copy meets every distance between source and
// destination addresses modulo the page size.
void BM_CopyOneToOne(benchmark::State& state) {
  // The extra width is in pixels of 4 bytes. With 1, each row drifts 4 bytes further, 4316 bytes
  // by the last of 1080 rows, which is more than a 4096-byte page.
  const auto extra = static_cast<std::int32_t>(state.range(0));
  Surface source(1920, 1080, 6), dest(1920 + extra, 1080, 7);
  for (auto _ : state) {
    BitBlt(dest.dc, 0, 0, 1920, 1080, source.dc, 0, 0, SRCCOPY);
    benchmark::ClobberMemory();
  }
  SetRates(state, 1920.0 * 1080, 1920.0 * 1080);
}

void BM_MemcpyOneToOne(benchmark::State& state) {
  // Both buffers are written here, so their memory is already mapped when timing starts. One copy
  // moves 8294400 bytes, the same as the 1:1 blit.
  std::vector<std::uint32_t> a(1920 * 1080, 1), b(1920 * 1080, 2);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * sizeof(std::uint32_t));
    benchmark::ClobberMemory();
  }
  SetRates(state, 1920.0 * 1080, 1920.0 * 1080);
}

// The floor of an average of every source pixel on one core: each of the
// 4096 x 4096 pixels read once. A shrink shared out among cores goes below it.
void BM_ReadEverySourcePixel(benchmark::State& state) {
  std::vector<std::uint32_t> pixels(4096u * 4096u);
  std::uint32_t state0 = 1;
  for (auto& p : pixels) {
    state0 = state0 * 1664525u + 1013904223u;
    p = state0 >> 8;
  }
  for (auto _ : state) {
    // 2^24 pixels, each below 2^24, sum to less than 2^48, which needs the 64-bit total.
    std::uint64_t sum = 0;
    for (const std::uint32_t p : pixels) sum += p;
    // Without a use of the sum, the compiler could remove the whole read loop.
    benchmark::DoNotOptimize(sum);
  }
  // Nothing is written, so the destination rate is reported as 0.
  SetRates(state, 4096.0 * 4096, 0);
}

// The registered function names are also the keys by which main looks up results, so a rename has
// to be made in both places.
BENCHMARK(BM_HalftoneShrink)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HalftoneEnlarge)->Unit(benchmark::kMillisecond);
#ifdef PLAN_HAVE_PIXMAN
BENCHMARK(BM_PixmanBoxShrink)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanBilinearShrink)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanBoxEnlarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanBilinearEnlarge)->Unit(benchmark::kMillisecond);
#endif
BENCHMARK(BM_UnitsThroughMasks)->Unit(benchmark::kMillisecond);
// ArgName makes the results appear as BM_CopyOneToOne/wider:0 and so on. The loop in main spells
// out the same four values, so the two lists must change together.
BENCHMARK(BM_CopyOneToOne)->ArgName("wider")->Arg(0)->Arg(1)->Arg(3)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyOneToOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadEverySourcePixel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Keeps the results of the run, so the ratios can be worked out once all benchmarks have
  // finished.
  bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nOur time over the reference's:\n");
  // The last argument is the goal as text. The exit status is 0 whatever the ratios are, so a
  // missed goal shows only in the printed lines.
  bench::Ratio(reporter, "BM_HalftoneShrink", "BM_PixmanBilinearShrink", "<= 1.4");
  bench::Ratio(reporter, "BM_HalftoneShrink", "BM_ReadEverySourcePixel", "one core's floor, about 1.15");
  bench::Ratio(reporter, "BM_HalftoneShrink", "BM_PixmanBoxShrink", "<= 0.2");
  bench::Ratio(reporter, "BM_HalftoneEnlarge", "BM_PixmanBilinearEnlarge", "<= 1.5");
  bench::Ratio(reporter, "BM_HalftoneEnlarge", "BM_PixmanBoxEnlarge", "for reference");
  for (const char* wider : {"0", "1", "3", "16"})
    bench::Ratio(reporter, std::string("BM_CopyOneToOne/wider:") + wider, "BM_MemcpyOneToOne", "<= 1.5");
  benchmark::Shutdown();
  return 0;
}
