/*
 * Writes a sample folder: a painted plan cut into tiles, a reduced picture of the whole plan,
 * pictures and masks for each unit type, and a script that uses them. LayOutUnits fixes the units
 * once, and both PaintPlan and HostScript read that list, so the plots on the plan and the
 * positions in the script agree. WriteSampleCemetery drives the steps and stops at the first write
 * that reports failure, with the reason in the result; files written by then stay.
 */
#include "host/sample/sample_cemetery.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "host/sample/canvas.h"

namespace host::sample {

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kTileWidth = 800;
constexpr std::int32_t kTileHeight = 600;
constexpr std::int32_t kTileRows = 2;
constexpr std::int32_t kTileColumns = 2;
constexpr std::int32_t kPlanWidth = kTileWidth * kTileColumns;
constexpr std::int32_t kPlanHeight = kTileHeight * kTileRows;
// 240 x 180 is 0.15 of the 1600 x 1200 plan in both directions, so the reduced picture isn't
// distorted. Keep the proportions equal when changing either size.
constexpr std::int32_t kNavigatorWidth = 240;
constexpr std::int32_t kNavigatorHeight = 180;
constexpr int kStates = 5;  // 0 unused, 1 free, 2 reserved, 3 occupied, 4 blocked
constexpr std::uint32_t kWhite = 0xFFFFFF;

struct UnitType {
  int index;
  const char* legend;
  std::int32_t width, height;
};
// Units look their type up as kTypes[type - 1], so the entries must stay in index order, starting
// at 1 without gaps.
const UnitType kTypes[] = {{1, "Sepultura", 27, 15}, {2, "Nicho", 20, 20}, {3, "Panteón", 36, 24}};

// The state indexes the table unchecked and must be 0 to kStates - 1.
std::uint32_t StateColour(int state) {
  static const std::uint32_t colours[kStates] = {Rgb(170, 170, 170), Rgb(90, 200, 110), Rgb(240, 210, 60),
                                                 Rgb(215, 70, 60), Rgb(70, 110, 220)};
  return colours[state];
}

// The picture of one type in one colour on a white surround.
Image TypePicture(const UnitType& type, std::uint32_t colour) {
  Image picture = MakeImage(type.width, type.height, kWhite);
  // White here means "outside the shape" when the masks are cut, so each shape leaves some white
  // around it and its colour must not be pure white.
  switch (type.index) {
    case 1:
      FillEllipse(picture, 0, 0, type.width, type.height, colour, 60);
      break;
    case 2:
      FillRect(picture, 1, 1, type.width - 2, type.height - 2, colour);
      FrameRect(picture, 1, 1, type.width - 2, type.height - 2, Rgb(60, 60, 60));
      break;
    default:
      FillRect(picture, 1, 1, type.width - 2, type.height - 2, colour);
      FrameRect(picture, 1, 1, type.width - 2, type.height - 2, Rgb(40, 40, 40));
      // This upright and the bar below make a cross. At 36 x 24 the upright covers columns 17 and
      // 18 in rows 4 to 19, and the bar columns 13 to 22 in rows 8 and 9.
      FillRect(picture, type.width / 2 - 1, 4, 2, type.height - 8, Rgb(40, 40, 40));
      FillRect(picture, type.width / 2 - 5, type.height / 2 - 4, 10, 2, Rgb(40, 40, 40));
      break;
  }
  return picture;
}

// x and y are the upper left corner in plan pixels, before any turning by angle; type is the index
// that starts at 1.
struct Unit {
  std::int32_t x, y;
  int angle;
  int type;
  int state;
};

// Blocks of plots: one per quadrant of the plan, each with its own angle.
std::vector<Unit> LayOutUnits() {
  struct Block {
    std::int32_t left, top;
    int columns, rows;
    int type;
    int angle;
  };
  // Each row gives left, top, columns, rows, type and angle; together they make 478 units.
  const Block blocks[] = {
      {110, 110, 14, 9, 1, 0},   {880, 110, 12, 8, 3, 0},    {110, 690, 14, 8, 1, 45},
      {880, 690, 12, 9, 2, 90},  {380, 1040, 10, 2, 1, 180}, {1180, 1040, 8, 2, 2, 300},
  };
  std::vector<Unit> units;
  for (const Block& block : blocks) {
    const UnitType& type = kTypes[block.type - 1];
    // The step is the picture size plus a gap: 49 across and 31 down for type 1. PaintPlan's earth
    // reaches 3 pixels beyond each unit, so the gaps must stay above 6 to keep the plots apart.
    const std::int32_t stepX = type.width + 22, stepY = type.height + 16;
    for (int row = 0; row < block.rows; ++row) {
      for (int column = 0; column < block.columns; ++column) {
        const int n = static_cast<int>(units.size());
        // Spreads states 1 to 4 in a fixed pattern, so each run gives the same sample; 0 never
        // comes up. n counts on across the blocks: the first four units get 1, 4, 3, 2.
        const int state = 1 + (n * 7 + row * 3) % 4;
        units.push_back({block.left + column * stepX, block.top + row * stepY, block.angle, block.type, state});
      }
    }
  }
  return units;
}

Image PaintPlan(const std::vector<Unit>& units) {
  const std::uint32_t grass = Rgb(150, 188, 118), path = Rgb(222, 214, 196), edge = Rgb(180, 170, 150);
  // Later fills cover earlier ones, so the order matters: grass, paths, the edge line, then the
  // earth plots.
  Image plan = MakeImage(kPlanWidth, kPlanHeight, grass);
  // The main paths cross on the seams of the tiles.
  FillRect(plan, 0, 0, kPlanWidth, 60, path);
  FillRect(plan, 0, kPlanHeight - 60, kPlanWidth, 60, path);
  FillRect(plan, 0, 0, 60, kPlanHeight, path);
  FillRect(plan, kPlanWidth - 60, 0, 60, kPlanHeight, path);
  FillRect(plan, kTileWidth - 25, 0, 50, kPlanHeight, path);
  FillRect(plan, 0, kTileHeight - 25, kPlanWidth, 50, path);
  FrameRect(plan, 60, 60, kPlanWidth - 120, kPlanHeight - 120, edge);
  // A plot of bare earth under every unit.
  for (const Unit& unit : units) {
    const UnitType& type = kTypes[unit.type - 1];
    FillRect(plan, unit.x - 3, unit.y - 3, type.width + 6, type.height + 6, Rgb(196, 170, 130));
  }
  return plan;
}

// Right-aligns the number with spaces: Field(110, 5) gives two spaces and 110. The width is only a
// minimum; a longer number would shift every field after it in the joined string.
std::string Field(long value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%*ld", width, value);
  return buffer;
}

std::string Quote(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// Describes the units as parallel strings of fixed-width fields without separators, where the n-th
// field of each string belongs to the n-th unit. All must therefore grow by one field per turn of
// the loop. The first unit adds 000001 to codes, 110 padded to five places to xs and ys, 01 to
// types and 1 to states.
std::string HostScript(const fs::path& folder, const std::vector<Unit>& units) {
  std::string codes, texts, xs, ys, angles, widths, heights, types, states;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const Unit& u = units[i];
    char code[24];
    std::snprintf(code, sizeof code, "%06zu", i + 1);
    codes += code;
    texts += Field(static_cast<long>(i + 1), 5);
    xs += Field(u.x, 5);
    ys += Field(u.y, 5);
    angles += Field(u.angle, 3);
    widths += "  0";
    heights += "  0";
    // Swaps the padding space for a zero, which works only while type has a single digit.
    types += Field(u.type, 2).replace(0, 1, "0");
    states += static_cast<char>('0' + u.state);
  }
  const std::string plans = folder.string(), typesFolder = (folder / "tipos").string();
  std::string s;
  s += "# A sample cemetery: a plan of 2 x 2 tiles, " + std::to_string(units.size()) + " units.\n";
  s += "screen 1280 800\n";
  // The script runs from top to bottom, so the form comes before the controls on it, and both
  // controls before the calls that name them.
  s += "form F 1280 800\n";
  s += "create M Marvessa.ImgCementerio on F at 0 0 size 1000 800\n";
  s += "create Z Tollwin.ImgZoom on F at 1020 20 size " + std::to_string(kNavigatorWidth) + " " +
       std::to_string(kNavigatorHeight) + "\n";
  for (const UnitType& type : kTypes) {
    s += "call M ImagenesAsociadas " + std::string(type.index == 1 ? "True" : "False") + " " +
         std::to_string(type.index) + " 8 " + (type.index == 3 ? "True 1" : "False 0") + " \"Arial\" " +
         Quote(type.legend) + "\n";
  }
  s += "call M CargarImagen " + Quote(plans) + " \"plano.bmp\" " + Quote(typesFolder) + "\n";
  // The navigator shows its picture one to one, so that the frame the map
  // sends lines up with it.
  const std::string zoom = Quote((folder / "zoom.bmp").string());
  s += "call Z CargarImagen " + zoom + " " + std::to_string(kNavigatorWidth) + " " +
       std::to_string(kNavigatorHeight) + "\n";
  s += "call Z AsignaPatio M\n";
  s += "call Z AsignaCementerio 1\n";
  s += "call M AsignaObjetoZoom Z\n";
  s += "call M AsignaZoom Z.hdc " + zoom + "\n";
  s += "on Z CementerioCambioEscala call M AjustarEscalaZoom $PosH $PosV $Ancho $Alto $AnchoPadre $AltoPadre\n";
  s += "call M MapeaExistencia " + Quote(codes) + " " + Quote(texts) + " " + Quote(xs) + " " + Quote(ys) + " " +
       Quote(angles) + " " + Quote(widths) + " " + Quote(heights) + " " + Quote(types) + " " + Quote(states) +
       "\n";
  s += "call M Mapea\n";
  // Three six-digit codes, as built above, go with one state digit each; the next call gives two
  // codes a single state.
  s += "call M CambiaEstados \"000001000002000003\" \"234\"\n";
  s += "call M PonEstados \"000010000011\" 4\n";
  s += "call M AjustarEscala 0.75\n";
  s += "call M CentraPatio \"\"\n";
  // Asks for quiet time before the picture is taken, so that work the calls left to the event loop
  // can run first.
  s += "wait 1000\n";
  s += "screenshot " + Quote((folder / "screenshot.bmp").string()) + "\n";
  return s;
}

bool Write(const fs::path& path, const Image& image, std::string& error) {
  std::string why;
  if (gdi::codec::WriteBmpFile(path, image, &why)) return true;
  error = path.string() + ": " + why;
  return false;
}

}  // namespace

SampleResult WriteSampleCemetery(const fs::path& folder) {
  SampleResult result;
  std::error_code ec;
  // Creates the sample folder itself too when it is missing; folders that already exist are no
  // error.
  fs::create_directories(folder / "tipos", ec);
  if (ec) {
    result.error = (folder / "tipos").string() + ": " + ec.message();
    return result;
  }
  const std::vector<Unit> units = LayOutUnits();
  const Image plan = PaintPlan(units);
  for (std::int32_t row = 0; row < kTileRows; ++row) {
    for (std::int32_t column = 0; column < kTileColumns; ++column) {
      Image tile = MakeImage(kTileWidth, kTileHeight, 0);
      // Copies the tile row by row out of the plan's wider rows. The tile at row 1, column 1
      // starts at pixel 600 * 1600 + 800 = 960800.
      for (std::int32_t y = 0; y < kTileHeight; ++y)
        std::copy_n(plan.pixels.begin() + static_cast<std::ptrdiff_t>(row * kTileHeight + y) * kPlanWidth +
                        column * kTileWidth,
                    kTileWidth, tile.pixels.begin() + static_cast<std::ptrdiff_t>(y) * kTileWidth);
      char name[32];
      // Row first, then column, two digits each: the upper right tile is plano0001.bmp.
      std::snprintf(name, sizeof name, "plano%02d%02d.bmp", row, column);
      if (!Write(folder / name, tile, result.error)) return result;
    }
  }
  if (!Write(folder / "zoom.bmp", Shrink(plan, kNavigatorWidth, kNavigatorHeight), result.error)) return result;

  const fs::path types = folder / "tipos";
  for (const UnitType& type : kTypes) {
    char code[16];
    std::snprintf(code, sizeof code, "%02d", type.index);
    for (int state = 0; state < kStates; ++state) {
      // The name is U, the two-digit type and the state digit, so type 1 in state 0 is U010.bmp.
      if (!Write(types / ("U" + std::string(code) + std::to_string(state) + ".bmp"),
                 TypePicture(type, StateColour(state)), result.error))
        return result;
    }
    // The S picture and both masks come from this one shape, so their outlines match pixel for
    // pixel.
    const Image shape = TypePicture(type, Rgb(250, 150, 110));
    if (!Write(types / ("S" + std::string(code) + ".bmp"), shape, result.error) ||
        !Write(types / ("M" + std::string(code) + ".bmp"), MaskOf(shape, kWhite, false), result.error) ||
        !Write(types / ("I" + std::string(code) + ".bmp"), MaskOf(shape, kWhite, true), result.error))
      return result;
  }
  if (!Write(types / "Intercambio.bmp", MakeImage(368, 368, kWhite), result.error) ||
      !Write(types / "IntercambioNegro.bmp", MakeImage(368, 368, 0), result.error))
    return result;

  result.script = folder / "demo.script";
  // Binary mode keeps the line ends exactly as HostScript wrote them on every platform.
  std::ofstream out(result.script, std::ios::binary);
  // Absolute paths go into the script, so it doesn't depend on the directory it is later run from.
  out << HostScript(fs::absolute(folder), units);
  // A failed open also leaves the stream in a failed state, so this test covers it as well.
  if (!out) {
    result.error = result.script.string() + ": cannot write";
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace host::sample
