// The unit-number path: for every number drawn, a font is resolved from its
// description (height 8, draft quality, default face) and a two-digit run is
// drawn into a tile. Reports the cost per number.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/text/text_engine.h"

namespace {

using gdi::LOGFONT;
using gdi::SurfaceView;
namespace text = gdi::text;

constexpr int kNumbers = 10000;

void BM_UnitNumber(benchmark::State& state) {
  std::vector<std::uint32_t> pixels(256 * 256, 0xFFFFFF);
  const SurfaceView tile{pixels.data(), 256, 256, 256};
  LOGFONT lf;
  lf.lfHeight = 8;
  lf.lfWeight = state.range(0) != 0 ? 800 : 0;
  lf.lfQuality = gdi::DRAFT_QUALITY;
  text::DrawOptions options;
  for (auto _ : state) {
    for (int i = 0; i < kNumbers; ++i) {
      const text::FontRef font = text::ResolveFont(lf);
      const char16_t number[2] = {static_cast<char16_t>(u'0' + (i / 10) % 10), static_cast<char16_t>(u'0' + i % 10)};
      // Positions run across the tile's edges as numbers on tile seams do.
      text::DrawText(*font, std::u16string_view(number, 2), tile, (i * 7) % 270 - 7, (i * 13) % 270 - 7, options);
    }
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["per_number"] = benchmark::Counter(static_cast<double>(state.iterations()) * kNumbers,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UnitNumber)->ArgName("bold")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
