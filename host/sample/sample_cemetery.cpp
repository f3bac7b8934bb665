/*
 * Draws a made-up cemetery and writes it to a folder as BMP pictures and a host script that loads
 * them and plays a short tour. WriteSampleCemetery drives it: LayOutUnits fixes the units once,
 * and the same list goes to PaintPlan for the ground and to HostScript for the text, so picture
 * and script agree on positions. SamplePaths and SampleUnitGround give the same layout as
 * rectangles and write nothing. The layout comes from constants alone, so each run yields the same
 * units. The first write found to fail ends the run with its reason in the result.
 */
#include "host/sample/sample_cemetery.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <vector>

#include "host/sample/canvas.h"

namespace host::sample {

namespace {

namespace fs = std::filesystem;

// One whole plan, so that the monitor, which shows the first picture of the
// plan, shows all of it.
constexpr std::int32_t kPlanWidth = 1600;
constexpr std::int32_t kPlanHeight = 1200;
constexpr std::int32_t kEarth = 3;  // bare earth around every unit
// 240 by 180 keeps the plan's 4:3 shape: both sides shrink by the same factor, about 6.67, so the
// navigator picture is not stretched.
constexpr std::int32_t kNavigatorWidth = 240;
constexpr std::int32_t kNavigatorHeight = 180;
constexpr int kStates = 5;  // 0 unused, 1 free, 2 reserved, 3 occupied, 4 blocked
constexpr int kNumberHeight = 8;  // the unit numbers' font height
constexpr std::int32_t kCanvasSide = 368;  // the canvases a rotated unit is drawn on
constexpr std::uint32_t kWhite = 0xFFFFFF;
// Where the demo points at the unit map's monitor and legend buttons.
constexpr std::int32_t kMonitorButtonX = 190, kMonitorButtonY = 790;
constexpr std::int32_t kLegendButtonX = 170, kLegendButtonY = 790;
// A unit in the top-left block, where the view starts.
constexpr std::int32_t kRestingX = 368, kRestingY = 210;

struct UnitType {
  int index;
  const char* legend;
  std::int32_t width, height;
};
// Type numbers start at 1 and follow the table's order, because a type is found as kTypes[type -
// 1]; a new type goes at the end with the next number.
const UnitType kTypes[] = {{1, "Sepultura", 27, 15}, {2, "Nicho", 20, 20}, {3, "Panteón", 36, 24}};

std::uint32_t StateColour(int state) {
  // Indexed by state, so the order follows the list at kStates, and callers pass 0 to kStates - 1.
  static const std::uint32_t colours[kStates] = {Rgb(170, 170, 170), Rgb(90, 200, 110), Rgb(240, 210, 60),
                                                 Rgb(215, 70, 60), Rgb(70, 110, 220)};
  return colours[state];
}

// The picture of one type in one colour on a white surround.
Image TypePicture(const UnitType& type, std::uint32_t colour) {
  // The surround has to be kWhite, because MaskOf is later told to treat that value as outside the
  // shape; a type drawn in pure white would drop out of its masks.
  Image picture = Blank(type.width, type.height, kWhite);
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
      // Two bars make a cross. In the 36 by 24 type the upright is 2 wide at x 17, 16 rows from y
      // 4, and the crossbar is 10 wide at x 13, y 8, so both centre on x 18.
      FillRect(picture, type.width / 2 - 1, 4, 2, type.height - 8, Rgb(40, 40, 40));
      FillRect(picture, type.width / 2 - 5, type.height / 2 - 4, 10, 2, Rgb(40, 40, 40));
      break;
  }
  return picture;
}

struct Unit {
  // The top left corner before turning; the angle is in degrees and turns the box about its
  // centre.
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
  // Left, top, columns, rows, type and angle. The order counts: units are numbered as they are
  // pushed, so moving a block renumbers the units after it and can change their states. The blocks
  // come to 453 units.
  const Block blocks[] = {
      {110, 110, 13, 9, 1, 0},  {880, 110, 11, 8, 3, 0},    {110, 690, 13, 8, 1, 45},
      {880, 690, 12, 9, 2, 90}, {110, 1040, 10, 2, 1, 180}, {1180, 1040, 8, 2, 2, 300},
  };
  std::vector<Unit> units;
  for (const Block& block : blocks) {
    const UnitType& type = kTypes[block.type - 1];
    // Leaves 22 pixels between neighbours across and 16 down, so type 1 units of 27 by 15 start 49
    // and 31 apart.
    const std::int32_t stepX = type.width + 22, stepY = type.height + 16;
    for (int row = 0; row < block.rows; ++row) {
      for (int column = 0; column < block.columns; ++column) {
        const int n = static_cast<int>(units.size());
        // Mixes the states without chance. The remainder is 0 to 3, so a unit gets 1 to 4 and
        // state 0 is left out: n 0 in row 0 gets 1, and n 1 gets 1 + 7 % 4 = 4.
        const int state = 1 + (n * 7 + row * 3) % 4;
        units.push_back({block.left + column * stepX, block.top + row * stepY, block.angle, block.type, state});
      }
    }
  }
  return units;
}

Image PaintPlan(const std::vector<Unit>& units) {
  const std::uint32_t grass = Rgb(150, 188, 118), path = Rgb(222, 214, 196), edge = Rgb(180, 170, 150);
  // Later shapes cover earlier ones, so the order must stay: grass, paths, the edge line, then the
  // plots.
  Image plan = Blank(kPlanWidth, kPlanHeight, grass);
  for (const Box& p : SamplePaths()) FillRect(plan, p.left, p.top, p.width, p.height, path);
  FrameRect(plan, 60, 60, kPlanWidth - 120, kPlanHeight - 120, edge);
  // A plot of bare earth under every unit.
  for (const Unit& unit : units) {
    const UnitType& type = kTypes[unit.type - 1];
    // A 27 by 15 unit at 110, 110 gets a 33 by 21 plot starting at 107, 107.
    FillRect(plan, unit.x - kEarth, unit.y - kEarth, type.width + 2 * kEarth, type.height + 2 * kEarth,
             Rgb(196, 170, 130));
  }
  return plan;
}

// Pads with blanks on the left: 45 in width 5 is three blanks and 45. The width is only a minimum,
// so a longer value would push every later field along; plan coordinates have at most four digits
// and fit in 5.
std::string Field(long value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%*ld", width, value);
  return buffer;
}

// Doubles each quote inside the text, so that a "b" becomes "a ""b""".
std::string Quote(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// The unit list as MapeaExistencia takes it: nine strings of fixed-width
// fields, one field per unit in each.
std::string UnitListArguments(const std::vector<Unit>& units) {
  std::string codes, texts, xs, ys, angles, widths, heights, types, states;
  // Each pass adds one field to all nine strings, so the field at a given place belongs to the
  // same unit in each.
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
    // Turns the padding blank into a zero, so type 1 reads 01. The first character is replaced
    // whatever it is, so types must stay below 10.
    types += Field(u.type, 2).replace(0, 1, "0");
    states += static_cast<char>('0' + u.state);
  }
  return Quote(codes) + " " + Quote(texts) + " " + Quote(xs) + " " + Quote(ys) + " " + Quote(angles) + " " +
         Quote(widths) + " " + Quote(heights) + " " + Quote(types) + " " + Quote(states);
}

// " x y" for a pointer command.
std::string At(std::int32_t x, std::int32_t y) { return " " + std::to_string(x) + " " + std::to_string(y); }

std::string NavigatorSize() { return std::to_string(kNavigatorWidth) + " " + std::to_string(kNavigatorHeight); }

// What the host answers: the balloon over a unit, the printed page and the monitor's title.
std::string HostAnswers() {
  // Each line is an on handler whose set names a $variable, which the script parser turns into a
  // write to an argument of the event. $sUnidad, unquoted, is read as a variable too and not as
  // text.
  std::string s;
  s += "# What the host answers: the balloon over a unit, the printed page and the monitor's title.\n";
  s += "on M Consulta set $Titulo \"Unidad\"\n";
  s += "on M Consulta set $Descripcion $sUnidad\n";
  s += "on M DatosImpresion set $sTexto \"Cementerio de muestra\"\n";
  s += "on M DatosImpresion set $bEntero True\n";
  s += "on M DatosMonitor set $sEspectaculo \"Cementerio de muestra\"\n";
  s += "on M DatosMonitor set $sFontName \"Arial\"\n";
  s += "on M DatosMonitor set $nFontSize 28\n";
  s += "on M DatosMonitor set $bFontBold True\n";
  return s;
}

// The unit types, the plan and its pictures, the navigator wired to the map
// both ways, and the units in their states.
std::string LoadPlan(const std::vector<Unit>& units) {
  std::string s;
  for (const UnitType& type : kTypes) {
    const bool first = type.index == kTypes[0].index;
    const bool boldWhite = type.index == 3;  // the vaults' numbers
    s += "call M ImagenesAsociadas " + std::string(first ? "True" : "False") + " " + std::to_string(type.index) +
         " " + std::to_string(kNumberHeight) + " " + (boldWhite ? "True 1" : "False 0") + " \"Arial\" " +
         Quote(type.legend) + "\n";
  }
  s += "call M CargarImagen \".\" \"plano.bmp\" \"tipos\"\n";
  s += "# The navigator shows its picture one to one, so that the frame the map sends lines up with it.\n";
  s += "call Z CargarImagen \"zoom.bmp\" " + NavigatorSize() + "\n";
  s += "# The two controls wired both ways: each is given the other.\n";
  s += "call Z AsignaPatio M\n";
  s += "call Z AsignaCementerio 1\n";
  s += "call M AsignaObjetoZoom Z\n";
  // Z.hdc stays unquoted so that the parser takes it as property hdc of object Z; in quotes it
  // would be plain text.
  s += "call M AsignaZoom Z.hdc \"zoom.bmp\"\n";
  s += "on Z CementerioCambioEscala call M AjustarEscalaZoom $PosH $PosV $Ancho $Alto $AnchoPadre $AltoPadre\n";
  s += "call M MapeaExistencia " + UnitListArguments(units) + "\n";
  s += "call M Mapea\n";
  // The codes stand in the six-digit form of UnitListArguments without separators: units 1, 2 and
  // 3, with one state digit for each in 234.
  s += "call M CambiaEstados \"000001000002000003\" \"234\"\n";
  s += "call M PonEstados \"000010000011\" 4\n";
  return s;
}

// A tour as a user makes it: a unit's balloon, the legend, the monitor and
// a zoom from the navigator, each kept as a screenshot.
std::string Tour() {
  std::string s;
  s += "# Unit numbers are legible at the plan's own size.\n";
  s += "call M AjustarEscala 1\n";
  s += "# Resting on a unit shows its balloon, with the title and text the host gives.\n";
  // Two moves, as a hand makes: the first enters the unit, the next one shows its balloon.
  s += "mouse move M" + At(kRestingX, kRestingY) + "\n";
  // Both points lie in the unit at column 5, row 3 of the first block, counted from 0, which spans
  // x 355 to 381 and y 203 to 217. Changing that block or its steps means choosing new points.
  s += "mouse move M" + At(kRestingX + 2, kRestingY + 1) + "\n";
  s += "wait 1500\n";
  s += "screenshot \"screenshot.bmp\"\n";
  s += "# Resting on the legend button shows the legend.\n";
  s += "mouse move M" + At(kLegendButtonX, kLegendButtonY) + "\n";
  s += "mouse move M" + At(kLegendButtonX + 1, kLegendButtonY) + "\n";
  s += "wait 1500\n";
  s += "screenshot \"legend.bmp\"\n";
  s += "# The monitor button shows the whole plan with its title; a key closes it.\n";
  s += "click M" + At(kMonitorButtonX, kMonitorButtonY) + "\n";
  s += "wait 300\n";
  s += "screenshot \"monitor.bmp\"\n";
  // 27 is the virtual-key code of Escape.
  s += "key down 27\n";
  s += "key up 27\n";
  s += "# A click on the navigator recentres the map; a right-button rectangle zooms to it.\n";
  s += "click Z 120 90\n";
  // The button must come before steps, since ParseDrag reads them in that order.
  s += "drag Z 150 100 to 200 140 right steps 5\n";
  s += "wait 300\n";
  s += "screenshot \"zoomed.bmp\"\n";
  return s;
}

std::string HostScript(const std::vector<Unit>& units) {
  std::string s;
  s += "# A sample cemetery: one plan, " + std::to_string(units.size()) + " units.\n";
  s += "# Its files are named relative to this folder: run it from here,\n";
  s += "#   control-host demo.script          (headless)\n";
  s += "#   control-host --live demo.script   (in a window)\n";
  // The screen and form come before the controls placed on the form, and both controls are created
  // before the lines that name them. The tour runs last, once the plan is loaded.
  s += "screen 1280 800\n";
  s += "form F 1280 800\n";
  s += "create M Marvessa.ImgCementerio on F at 0 0 size 1000 800\n";
  s += "create Z Tollwin.ImgZoom on F at 1020 20 size " + NavigatorSize() + "\n";
  s += HostAnswers();
  s += "set M bMonitorExterno False\n";
  s += LoadPlan(units);
  s += Tour();
  return s;
}

// Touches error only on failure, so callers pass the result's own field and return at once.
bool Write(const fs::path& path, const Image& image, std::string& error) {
  std::string why;
  if (gdi::codec::WriteBmpFile(path, image, &why)) return true;
  error = path.string() + ": " + why;
  return false;
}

}  // namespace

std::vector<Box> SamplePaths() {
  // A path round the plan and two across it.
  return {{0, 0, kPlanWidth, 60},           {0, kPlanHeight - 60, kPlanWidth, 60},
          {0, 0, 60, kPlanHeight},          {kPlanWidth - 60, 0, 60, kPlanHeight},
          {kPlanWidth / 2 - 25, 0, 50, kPlanHeight}, {0, kPlanHeight / 2 - 25, kPlanWidth, 50}};
}

std::vector<Box> SampleUnitGround() {
  // Boxes come in the order of LayOutUnits, so box i belongs to the unit numbered i + 1 in the
  // script.
  std::vector<Box> ground;
  for (const Unit& unit : LayOutUnits()) {
    const UnitType& type = kTypes[unit.type - 1];
    // The box the unit covers once turned about its centre, with its earth.
    const double turn = unit.angle * std::numbers::pi / 180.0;
    // Absolute values let one formula serve every angle: at 90 degrees width and height swap, at
    // 180 they stay as they were.
    const double c = std::abs(std::cos(turn)), s = std::abs(std::sin(turn));
    const double w = type.width * c + type.height * s, h = type.width * s + type.height * c;
    const double cx = unit.x + type.width / 2.0, cy = unit.y + type.height / 2.0;
    // Rounds outwards so that partly covered pixels count, then adds the earth. A 27 by 15 unit at
    // 110, 690 turned 45 degrees is about 29.7 square around 123.5, 697.5, which gives left 105,
    // top 679 and a box of 37 by 37.
    const auto left = static_cast<std::int32_t>(std::floor(cx - w / 2)) - kEarth;
    const auto top = static_cast<std::int32_t>(std::floor(cy - h / 2)) - kEarth;
    ground.push_back({left, top, static_cast<std::int32_t>(std::ceil(cx + w / 2)) + kEarth - left,
                      static_cast<std::int32_t>(std::ceil(cy + h / 2)) + kEarth - top});
  }
  return ground;
}

SampleResult WriteSampleCemetery(const fs::path& folder) {
  SampleResult result;
  std::error_code ec;
  // Creating tipos also creates the folder above it when missing. With the error code passed in, a
  // file system failure is reported in the result instead of thrown.
  fs::create_directories(folder / "tipos", ec);
  if (ec) {
    result.error = (folder / "tipos").string() + ": " + ec.message();
    return result;
  }
  const std::vector<Unit> units = LayOutUnits();
  const Image plan = PaintPlan(units);
  if (!Write(folder / "plano.bmp", plan, result.error)) return result;
  if (!Write(folder / "zoom.bmp", Shrink(plan, kNavigatorWidth, kNavigatorHeight), result.error)) return result;

  const fs::path types = folder / "tipos";
  for (const UnitType& type : kTypes) {
    char code[16];
    // Names join a letter, the two-digit type and, for U, the state digit: type 1 in state 2 is
    // U012.bmp.
    std::snprintf(code, sizeof code, "%02d", type.index);
    for (int state = 0; state < kStates; ++state) {
      if (!Write(types / ("U" + std::string(code) + std::to_string(state) + ".bmp"),
                 TypePicture(type, StateColour(state)), result.error))
        return result;
    }
    const Image shape = TypePicture(type, Rgb(250, 150, 110));
    if (!Write(types / ("S" + std::string(code) + ".bmp"), shape, result.error) ||
        !Write(types / ("M" + std::string(code) + ".bmp"), MaskOf(shape, kWhite, false), result.error) ||
        !Write(types / ("I" + std::string(code) + ".bmp"), MaskOf(shape, kWhite, true), result.error))
      return result;
  }
  if (!Write(types / "Intercambio.bmp", Blank(kCanvasSide, kCanvasSide, kWhite), result.error) ||
      !Write(types / "IntercambioNegro.bmp", Blank(kCanvasSide, kCanvasSide, 0), result.error))
    return result;

  // Set before the file is written, so a caller must look at ok and not at whether script is
  // filled.
  result.script = folder / "demo.script";
  std::ofstream out(result.script, std::ios::binary);
  out << HostScript(units);
  if (!out) {
    result.error = result.script.string() + ": cannot write";
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace host::sample
