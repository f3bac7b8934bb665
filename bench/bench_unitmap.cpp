// The unit map's heavy paths on a large cemetery: drawing 20 000 units into
// a 4 x 4-tile plan of 8000 x 6000 pixels, repainting a 1920 x 1080 view at
// three scales, changing 20 000 states in list order, loading the 16 tiles.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/backend/headless.h"
#include "platform/forms/forms.h"
#include "platform/gdi/codec/image.h"
#include "platform/ole/class_registry.h"
#include "platform/ole/invoke.h"
#include "unitmap/img_cementerio.h"

namespace {

namespace fs = std::filesystem;
using gdi::codec::Image;

// Four tiles of 2000 across and four of 1500 down give the plan of 8000 x 6000.
constexpr int kTileRows = 4, kTileColumns = 4;
constexpr int kTileWidth = 2000, kTileHeight = 1500;
constexpr int kUnits = 20000;
constexpr int kUnitWidth = 27, kUnitHeight = 15;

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

// Each string is one column of the unit list in fixed-width fields, unit n starting at n times the
// width: 6 for codes, 5 for texts and positions, 3 for angles and sizes, 2 for types, 1 for
// states.
struct Cemetery {
  fs::path folder;
  ole::String codes, texts, xs, ys, angles, widths, heights, types, states, otherStates;
};

Cemetery& Files() {
  static Cemetery c = [] {
    Cemetery made;
    // The process id in the name keeps two runs at the same time out of each other's files.
    made.folder = fs::temp_directory_path() / ("bench-unitmap-" + std::to_string(::getpid()));
    fs::create_directories(made.folder / "tipos");
    for (int i = 0; i < kTileRows; ++i) {
      for (int j = 0; j < kTileColumns; ++j) {
        char name[32];
        std::snprintf(name, sizeof name, "plano%02d%02d.bmp", i, j);
        // Each tile gets its own shade. At most 3 * 16 + 3 = 51 is added, which stays within the
        // lowest colour byte.
        gdi::codec::WriteBmpFile(made.folder / name, Filled(kTileWidth, kTileHeight, 0x96BC76 + i * 16 + j));
      }
    }
    // The index of a colour is the last digit of its file name, U010 to U014; the units below use
    // only states 1 to 4.
    const std::uint32_t colours[] = {0xAAAAAA, 0x5AC86E, 0xF0D23C, 0xD7463C, 0x466EDC};
    for (int e = 0; e < 5; ++e)
      gdi::codec::WriteBmpFile(made.folder / "tipos" / ("U01" + std::to_string(e) + ".bmp"), UnitPicture(colours[e], false));
    gdi::codec::WriteBmpFile(made.folder / "tipos" / "S01.bmp", UnitPicture(0xFA966E, false));
    gdi::codec::WriteBmpFile(made.folder / "tipos" / "M01.bmp", UnitPicture(0, true));
    gdi::codec::WriteBmpFile(made.folder / "tipos" / "I01.bmp", UnitPicture(0, true));
    gdi::codec::WriteBmpFile(made.folder / "tipos" / "Intercambio.bmp", Filled(368, 368, 0xFFFFFF));
    gdi::codec::WriteBmpFile(made.folder / "tipos" / "IntercambioNegro.bmp", Filled(368, 368, 0x000000));

    std::string codes, texts, xs, ys, angles, widths, heights, types, states, other;
    for (int n = 0; n < kUnits; ++n) {
      char code[24];
      std::snprintf(code, sizeof code, "%06d", n + 1);
      codes += code;
      texts += Field(n + 1, 5);
      // A grid of 200 units per row: n = 201 lands at x = 60, y = 80. The last column is at 7980
      // and the last row at 5960, both inside the plan.
      xs += Field(20 + (n % 200) * 40, 5);
      ys += Field(20 + (n / 200) * 60, 5);
      angles += n % 4 == 3 ? " 45" : "  0";
      widths += "  0";
      heights += "  0";
      types += "01";
      states += static_cast<char>('1' + n % 4);
      // The same cycle one step ahead, so the two lists differ for each unit: n = 3 has state 4 in
      // one and 1 in the other.
      other += static_cast<char>('1' + (n + 1) % 4);
    }
    for (auto [to, from] : {std::pair{&made.codes, &codes}, {&made.texts, &texts}, {&made.xs, &xs}, {&made.ys, &ys},
                            {&made.angles, &angles}, {&made.widths, &widths}, {&made.heights, &heights},
                            {&made.types, &types}, {&made.states, &states}, {&made.otherStates, &other}})
      *to = ole::FromUtf8(*from);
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
    // The order matters: the screen before the form, the classes registered before one is created
    // by name, and the control placed on the form before its methods are called.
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
    const Cemetery& c = Files();
    ole::Variant list[] = {ole::Variant(c.codes), ole::Variant(c.texts), ole::Variant(c.xs), ole::Variant(c.ys),
                           ole::Variant(c.angles), ole::Variant(c.widths), ole::Variant(c.heights),
                           ole::Variant(c.types), ole::Variant(c.states)};
    ole::Args args;
    // The arguments refer to the elements of list, which therefore has to live until the call
    // returns. Their order is that of the columns, without otherStates.
    for (ole::Variant& v : list) args.push_back(ole::ByRef(v));
    Call("MapeaExistencia", std::move(args));
  }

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
  // The argument is in hundredths, 25 meaning 0.25. The scale is set once, outside the timing, and
  // stays on the shared map: after the last argument it is 3.
  map.Call("AjustarEscala", {scale});
  for (auto _ : state) map.Call("Refresh");
  state.SetLabel("scale " + std::to_string(scale).substr(0, 4));
}
BENCHMARK(BM_Repaint)->Arg(25)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_CambiaEstados(benchmark::State& state) {
  Map& map = TheMap();
  const Cemetery& c = Files();
  bool flip = false;
  for (auto _ : state) {
    // Starts with the other list because the map was loaded with states, then alternates, so that
    // successive iterations have real changes to make.
    map.Call("CambiaEstados", {c.codes, flip ? c.states : c.otherStates});
    flip = !flip;
  }
  state.counters["codes"] = kUnits;
}
BENCHMARK(BM_CambiaEstados)->Unit(benchmark::kMillisecond);

void BM_CargarImagen(benchmark::State& state) {
  Map& map = TheMap();
  for (auto _ : state) map.Load();
  state.counters["tiles"] = kTileRows * kTileColumns;
}
BENCHMARK(BM_CargarImagen)->Unit(benchmark::kMillisecond);

// The high-water mark of the process's resident memory, read last.
void BM_PeakMemory(benchmark::State& state) {
  long peakKb = 0;
  std::ifstream status("/proc/self/status");
  // The number follows the six characters of the label; stol skips the blanks and stops at the
  // unit. It is in kB, so 204800 shows as 200 MiB, and without such a file the result is 0.
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) peakKb = std::stol(line.substr(6));
  for (auto _ : state) benchmark::DoNotOptimize(peakKb);
  state.counters["peak_MiB"] = static_cast<double>(peakKb) / 1024.0;
}
// One iteration is enough for a value already read; registered last, it covers the peaks of the
// benchmarks before it.
BENCHMARK(BM_PeakMemory)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  // The error code overload keeps a failed removal from throwing. If no benchmark needed the
  // files, this call to Files creates them first and then removes them.
  fs::remove_all(Files().folder, ec);
  return 0;
}
