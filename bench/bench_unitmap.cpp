// The unit map's heavy paths on a large cemetery: drawing 20 000 units into
// a 4 x 4-tile plan of 8000 x 6000 pixels, repainting a 1920 x 1080 view at
// three scales, changing 20 000 states in list order and shuffled, loading
// the 16 tiles (against a plain read of their files), and finding the unit
// under the pointer among 50 000, directly and as mouse moves through the
// platform. The end prints each measure against its goal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <malloc.h>
#include <unistd.h>
#include <vector>

#include "bench/goals.h"
#include "platform/backend/headless.h"
#include "platform/forms/forms.h"
#include "platform/gdi/codec/image.h"
#include "platform/ole/class_registry.h"
#include "platform/ole/invoke.h"
#include "platform/user/window.h"
#include "unitmap/img_cementerio.h"

namespace marvessa {

// The hit test and the plan surface, reached as the tests reach them.
class ImgCementerioTest {
 public:
  static bool BuscarUnidad(ImgCementerio& c, float X, float Y, std::int32_t& nIndice) {
    ole::String sUnidad;
    std::uint8_t nEstado = 0;
    return c.BuscarUnidad(X, Y, sUnidad, nIndice, nEstado);
  }
  static forms::PictureBox& ImgPatio(ImgCementerio& c) { return c.ImgPatio; }
};

}  // namespace marvessa

namespace {

namespace fs = std::filesystem;
using gdi::codec::Image;

constexpr int kTileRows = 4, kTileColumns = 4;
constexpr int kTileWidth = 2000, kTileHeight = 1500;
constexpr int kUnits = 20000;
constexpr int kManyUnits = 50000;
constexpr int kUnitWidth = 27, kUnitHeight = 15;
constexpr double kTilePixelBytes = 4.0 * kTileRows * kTileColumns * kTileWidth * kTileHeight;

Image Filled(int width, int height, std::uint32_t pixel) {
  Image image;
  image.width = width;
  image.height = height;
  image.bitsPerPixel = 24;
  image.pixels.assign(static_cast<std::size_t>(width) * height, pixel);
  return image;
}

// An ellipse on a white surround, and its mask.
Image UnitPicture(std::uint32_t colour, bool mask) {
  // The two pictures have opposite grounds: the mask is white inside the ellipse on black, the
  // picture coloured inside on white.
  Image image = Filled(kUnitWidth, kUnitHeight, mask ? 0x000000 : 0xFFFFFF);
  for (int y = 0; y < kUnitHeight; ++y) {
    for (int x = 0; x < kUnitWidth; ++x) {
      // Maps pixel centres to the range -1 to 1, so the ellipse fills the picture: column 13 gives
      // 13.5 / 13.5 - 1 = 0, the middle, and column 0 about -0.96.
      const double dx = (x + 0.5) / (kUnitWidth / 2.0) - 1, dy = (y + 0.5) / (kUnitHeight / 2.0) - 1;
      if (dx * dx + dy * dy <= 1) image.pixels[static_cast<std::size_t>(y) * kUnitWidth + x] = mask ? 0xFFFFFF : colour;
    }
  }
  return image;
}

// Pads with blanks on the left: 20 in width 5 becomes three blanks and "20". A longer number would
// not be cut and would shift the fields after it; the largest here, 20000, just fits 5.
std::string Field(long value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%*ld", width, value);
  return buffer;
}

// The nine strings of a unit list.
struct UnitList {
  ole::String codes, texts, xs, ys, angles, widths, heights, types, states;
};

// Units of 27 x 15 in rows of 200, `dx` and `dy` apart, every fourth one
// turned by 45 degrees; states 1 to 4 in turn.
UnitList MakeUnits(int count, int x0, int dx, int y0, int dy) {
  std::string codes, texts, xs, ys, angles, widths, heights, types, states;
  for (int n = 0; n < count; ++n) {
    char code[24];
    std::snprintf(code, sizeof code, "%06d", n + 1);
    codes += code;
    texts += Field(n + 1, 5);
    xs += Field(x0 + (n % 200) * dx, 5);
    ys += Field(y0 + (n / 200) * dy, 5);
    angles += n % 4 == 3 ? " 45" : "  0";
    widths += "  0";
    heights += "  0";
    types += "01";
    states += static_cast<char>('1' + n % 4);
  }
  UnitList list;
  for (auto [to, from] : {std::pair{&list.codes, &codes}, {&list.texts, &texts}, {&list.xs, &xs}, {&list.ys, &ys},
                          {&list.angles, &angles}, {&list.widths, &widths}, {&list.heights, &heights},
                          {&list.types, &types}, {&list.states, &states}})
    *to = ole::FromUtf8(*from);
  return list;
}

struct Cemetery {
  fs::path folder;
  std::vector<fs::path> tiles;
  UnitList units;
  // Every unit to its next state, in list order and with the codes shuffled.
  ole::String otherStates, shuffledCodes, shuffledStates, shuffledOtherStates;
};

Cemetery& Files() {
  static Cemetery c = [] {
    Cemetery made;
    made.folder = fs::temp_directory_path() / ("bench-unitmap-" + std::to_string(::getpid()));
    fs::create_directories(made.folder / "tipos");
    for (int i = 0; i < kTileRows; ++i) {
      for (int j = 0; j < kTileColumns; ++j) {
        char name[32];
        std::snprintf(name, sizeof name, "plano%02d%02d.bmp", i, j);
        made.tiles.push_back(made.folder / name);
        gdi::codec::WriteBmpFile(made.tiles.back(), Filled(kTileWidth, kTileHeight, 0x96BC76 + i * 16 + j));
      }
    }
    const std::uint32_t colours[] = {0xAAAAAA, 0x5AC86E, 0xF0D23C, 0xD7463C, 0x466EDC};
    for (int e = 0; e < 5; ++e)
      gdi::codec::WriteBmpFile(made.folder / "tipos" / ("U01" + std::to_string(e) + ".bmp"), UnitPicture(colours[e], false));
    gdi::codec::WriteBmpFile(made.folder / "tipos" / "S01.bmp", UnitPicture(0xFA966E, false));
    gdi::codec::WriteBmpFile(made.folder / "tipos" / "M01.bmp", UnitPicture(0, true));
    gdi::codec::WriteBmpFile(made.folder / "tipos" / "I01.bmp", UnitPicture(0, true));
    gdi::codec::WriteBmpFile(made.folder / "tipos" / "Intercambio.bmp", Filled(368, 368, 0xFFFFFF));
    gdi::codec::WriteBmpFile(made.folder / "tipos" / "IntercambioNegro.bmp", Filled(368, 368, 0x000000));

    made.units = MakeUnits(kUnits, 20, 40, 20, 60);
    const ole::String& states = made.units.states;
    made.otherStates = states;
    for (char16_t& e : made.otherStates) e = static_cast<char16_t>(u'1' + (e - u'1' + 1) % 4);
    std::vector<int> order(kUnits);
    for (int n = 0; n < kUnits; ++n) order[static_cast<std::size_t>(n)] = n;
    std::shuffle(order.begin(), order.end(), std::mt19937(12345));
    for (const int n : order) {
      const auto at = static_cast<std::size_t>(n);
      made.shuffledCodes += made.units.codes.substr(at * 6, 6);
      made.shuffledStates += states[at];
      made.shuffledOtherStates += made.otherStates[at];
    }
    // The pictures written are gone: their memory goes back to the system,
    // so that the peak counts what the unit map holds.
    malloc_trim(0);
    return made;
  }();
  return c;
}

// A unit map filling a 1920 x 1080 screen, the cemetery loaded and mapped.
struct Map {
  // Declared before the control, so the control's reference is released first.
  std::shared_ptr<forms::Form> form;
  ole::ObjectPtr control;

  Map() {
    backend::headless::Start(1920, 1080);
    marvessa::RegistrarMarvessa();
    form = forms::Form::CreateHostForm("F", 1920, 1080);
    control = ole::CreateObject("Marvessa.ImgCementerio");
    forms::SiteControl(*form, control, "M", 0, 0, 1920, 1080, true, nullptr);
    // Two types registered: the state count is read from the files only when
    // the type table reaches past type 1.
    Call("ImagenesAsociadas", {ole::VbTrue, std::int16_t{1}});
    Call("ImagenesAsociadas", {ole::VbFalse, std::int16_t{2}});
    Load();
    List(Files().units);
  }

  void List(const UnitList& u) {
    ole::Variant list[] = {ole::Variant(u.codes), ole::Variant(u.texts), ole::Variant(u.xs), ole::Variant(u.ys),
                           ole::Variant(u.angles), ole::Variant(u.widths), ole::Variant(u.heights),
                           ole::Variant(u.types), ole::Variant(u.states)};
    ole::Args args;
    for (ole::Variant& v : list) args.push_back(ole::ByRef(v));
    Call("MapeaExistencia", std::move(args));
  }
  marvessa::ImgCementerio& Control() { return dynamic_cast<marvessa::ImgCementerio&>(*control); }

  ole::Variant Call(std::string_view member, ole::Args args = {}) {
    try {
      return ole::Invoke(control, member, ole::Kind::Method, std::move(args));
    } catch (const ole::RuntimeError& error) {
      // Names the failing member and throws again, so a failed call is not timed as if it had
      // worked. The precision is given because a string_view need not end in a null.
      std::fprintf(stderr, "%.*s failed: %d %s\n", static_cast<int>(member.size()), member.data(), error.number(),
                   error.description().c_str());
      throw;
    }
  }
  void Load() {
    const Cemetery& c = Files();
    Call("CargarImagen", {ole::FromUtf8(c.folder.string()), u"plano.bmp", ole::FromUtf8((c.folder / "tipos").string())});
  }
};

// One map serves all the benchmarks, built by whichever runs first, before its timed loop; what
// one changes, the next one finds.
Map& TheMap() {
  static Map map;
  return map;
}

void BM_Mapea(benchmark::State& state) {
  Map& map = TheMap();
  for (auto _ : state) map.Call("Mapea");
  state.counters["units"] = kUnits;
}
BENCHMARK(BM_Mapea)->Unit(benchmark::kMillisecond);

void BM_Repaint(benchmark::State& state) {
  Map& map = TheMap();
  const double scale = static_cast<double>(state.range(0)) / 100.0;
  map.Call("AjustarEscala", {scale});
  for (auto _ : state) map.Call("Refresh");
  // Back to the scale the map was loaded at, so that what runs next does
  // not depend on which repaint ran last.
  map.Call("AjustarEscala", {1.0});
  state.SetLabel("scale " + std::to_string(scale).substr(0, 4));
}
BENCHMARK(BM_Repaint)->Arg(25)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

void CambiaEstados(benchmark::State& state, const ole::String& codes, const ole::String& states,
                   const ole::String& otherStates) {
  Map& map = TheMap();
  bool flip = false;
  for (auto _ : state) {
    map.Call("CambiaEstados", {codes, flip ? states : otherStates});
    flip = !flip;
  }
  state.counters["codes"] = kUnits;
}
void BM_CambiaEstados(benchmark::State& state) {
  const Cemetery& c = Files();
  CambiaEstados(state, c.units.codes, c.units.states, c.otherStates);
}
void BM_CambiaEstadosShuffled(benchmark::State& state) {
  const Cemetery& c = Files();
  CambiaEstados(state, c.shuffledCodes, c.shuffledStates, c.shuffledOtherStates);
}
BENCHMARK(BM_CambiaEstados)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CambiaEstadosShuffled)->Unit(benchmark::kMillisecond);

void BM_CargarImagen(benchmark::State& state) {
  Map& map = TheMap();
  for (auto _ : state) map.Load();
  state.counters["tiles"] = kTileRows * kTileColumns;
}
BENCHMARK(BM_CargarImagen)->Unit(benchmark::kMillisecond);

// The reference for loading: the bytes of the same 16 files read into memory.
void BM_ReadTileFiles(benchmark::State& state) {
  const Cemetery& c = Files();
  std::vector<char> bytes;
  for (auto _ : state) {
    for (const fs::path& tile : c.tiles) {
      std::FILE* f = std::fopen(tile.c_str(), "rb");
      if (!f) continue;
      bytes.resize(static_cast<std::size_t>(fs::file_size(tile)));
      benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), f));
      std::fclose(f);
    }
  }
  state.counters["tiles"] = kTileRows * kTileColumns;
}
BENCHMARK(BM_ReadTileFiles)->Unit(benchmark::kMillisecond);

// 50 000 units over the same plan, 40 x 24 pixels apart; the points asked
// for lie anywhere on the plan.
struct ManyUnits {
  std::vector<std::pair<float, float>> points;
  ManyUnits() {
    Map& map = TheMap();
    map.List(MakeUnits(kManyUnits, 10, 40, 5, 24));
    map.Call("Mapea");
    std::mt19937 random(777);
    std::uniform_real_distribution<float> x(0, kTileColumns * kTileWidth), y(0, kTileRows * kTileHeight);
    for (int n = 0; n < 4096; ++n) points.emplace_back(x(random), y(random));
  }
};
ManyUnits& TheManyUnits() {
  static ManyUnits many;
  return many;
}

void BM_HitTest(benchmark::State& state) {
  marvessa::ImgCementerio& control = TheMap().Control();
  const auto& points = TheManyUnits().points;
  std::size_t n = 0;
  std::int64_t found = 0;
  for (auto _ : state) {
    const auto& [x, y] = points[n++ % points.size()];
    std::int32_t i = 0;
    found += marvessa::ImgCementerioTest::BuscarUnidad(control, x, y, i) ? 1 : 0;
  }
  state.counters["units"] = kManyUnits;
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

// The pointer moved over the plan, shown whole at scale 0.18, and each move
// delivered by the platform to the plan surface. Tooltips are off, so a move
// costs the hit test and the MouseMove event.
void BM_MouseMove(benchmark::State& state) {
  Map& map = TheMap();
  TheManyUnits();
  ole::PutProperty(map.control, "bMostrarDatos", ole::VbFalse);
  map.Call("AjustarEscala", {0.18});
  const user::HWND plan = marvessa::ImgCementerioTest::ImgPatio(map.Control()).hWnd();
  std::vector<user::POINT> points;
  std::mt19937 random(778);
  std::uniform_int_distribution<std::int32_t> x(0, 1439), y(0, 1079);
  for (int n = 0; n < 4096; ++n) {
    user::POINT p{x(random), y(random)};
    user::ClientToScreen(plan, &p);
    points.push_back(p);
  }
  std::size_t n = 0;
  for (auto _ : state) {
    backend::headless::MoveTo(points[n++ % points.size()]);
    backend::headless::Flush();
  }
  state.counters["units"] = kManyUnits;
}
BENCHMARK(BM_MouseMove)->Unit(benchmark::kMicrosecond);

// The high-water mark of the process's resident memory, read last.
double peakBytes = 0;
void BM_PeakMemory(benchmark::State& state) {
  long peakKb = 0;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) peakKb = std::stol(line.substr(6));
  for (auto _ : state) benchmark::DoNotOptimize(peakKb);
  state.counters["peak_MiB"] = static_cast<double>(peakKb) / 1024.0;
  state.counters["tiles_MiB"] = kTilePixelBytes / (1024.0 * 1024.0);
  peakBytes = static_cast<double>(peakKb) * 1024.0;
  state.counters["ratio"] = peakBytes / kTilePixelBytes;
}
BENCHMARK(BM_PeakMemory)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nAgainst the goals:\n");
  bench::Time(reporter, "BM_Mapea", 1e-3, "ms", "<= 15 ms");
  for (const char* scale : {"25", "100", "300"})
    bench::Time(reporter, std::string("BM_Repaint/") + scale, 1e-3, "ms", "<= 8 ms");
  bench::Time(reporter, "BM_CambiaEstados", 1e-3, "ms", "<= 15 ms");
  bench::Ratio(reporter, "BM_CambiaEstadosShuffled", "BM_CambiaEstados", "<= 2");
  bench::Ratio(reporter, "BM_CargarImagen", "BM_ReadTileFiles", "<= 2");
  bench::Time(reporter, "BM_HitTest", 1e-6, "us per query", "<= 20 us");
  bench::Time(reporter, "BM_MouseMove", 1e-6, "us per move", "for reference");
  if (peakBytes > 0)
    std::printf("%-34s / %-30s = %6.2fx   (goal: <= 1.25)\n", "peak memory", "the tiles' pixels",
                peakBytes / kTilePixelBytes);
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(Files().folder, ec);
  return 0;
}
