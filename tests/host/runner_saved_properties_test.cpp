// Siting controls in design mode or from saved properties, and saving them:
// a script keeps a control's settings in a bag file and creates it again
// from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "host/registration.h"
#include "run_script.h"

namespace {

namespace fs = std::filesystem;
using host::runner::Status;
using Lines = std::vector<std::string>;

// Gives each test an empty folder for its bags and removes it afterwards. The process id in the
// name keeps test processes running side by side out of each other's files.
class SavedProperties : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scripts below create controls from these libraries by name, so they must be registered
    // before RunScript is called.
    host::RegisterControlLibraries();
    folder_ = fs::temp_directory_path() / ("host-bags-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Path(const char* name) const { return (folder_ / name).string(); }
  // Scripts take file names as quoted strings.
  std::string Quoted(const char* name) const { return "\"" + Path(name) + "\""; }
  // A file that can't be opened gives an empty string. A check that some text is absent would then
  // pass, so such checks need one beside them that expects text to be present.
  std::string Text(const char* name) const {
    std::ifstream in(Path(name));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  fs::path folder_;
};

TEST_F(SavedProperties, AUnitMapKeepsItsSettingsFromOneRunToTheNext) {
  // M is saved twice: once as first placed, and once after three settings were changed and its
  // surface was read.
  const probe::ScriptRun first = probe::RunScript(
      "form F 400 300\n"
      "create M Marvessa.ImgCementerio on F at 0 0 size 300 200\n"
      "save M " + Quoted("placed.bag") + "\n"
      "set M PasoCortoV 7\n"
      "set M Escala 2.5\n"
      "set M bAcumular True\n"
      "pixel M 100 100\n"
      "save M " + Quoted("changed.bag") + "\n");
  ASSERT_EQ(first.status, Status::Ok) << first.errors;
  // Saving and setting print nothing when they succeed, so the one line is the pixel's. The next
  // statement indexes it, hence ASSERT.
  ASSERT_EQ(first.lines.size(), 1u);
  // Keeps the text from " = " onwards, so the colour can be joined to the same pixel's label in
  // the second run without naming it here.
  const std::string surface = first.lines[0].substr(first.lines[0].find(" = "));
  // The plan surface's picture is kept beside the bag.
  EXPECT_NE(Text("changed.bag").find("Picture = File \"changed.bag.Picture.bmp\""), std::string::npos)
      << Text("changed.bag");
  EXPECT_TRUE(fs::exists(Path("changed.bag.Picture.bmp")));

  // First placement: the design steps differ from their defaults and are
  // stored; values equal to their defaults are left out.
  const std::string placed = Text("placed.bag");
  EXPECT_NE(placed.find("PasoCortoV = Integer 25"), std::string::npos) << placed;
  EXPECT_NE(placed.find("PasoLargoH = Integer 80"), std::string::npos) << placed;
  for (const char* left : {"Escala", "bMapeado", "bAcumular", "bCrearUnidad", "ScaleLeft", "ScaleTop"})
    EXPECT_EQ(placed.find(left), std::string::npos) << left << " in\n" << placed;

  // M is restored from the bag while N is placed anew in the same run. N showing 25 beside M's 7
  // proves that the saved value belongs to M's bag and did not become a general default.
  const probe::ScriptRun second = probe::RunScript(
      "form F 400 300\n"
      "create M Marvessa.ImgCementerio on F at 0 0 size 300 200 from " + Quoted("changed.bag") + "\n"
      "get M PasoCortoV\n"
      "get M PasoCortoH\n"
      "get M Escala\n"
      "get M bAcumular\n"
      "pixel M 100 100\n"
      "create N Marvessa.ImgCementerio on F at 0 0 size 300 200\n"
      "get N PasoCortoV\n");
  ASSERT_EQ(second.status, Status::Ok) << second.errors;
  EXPECT_EQ(second.lines, (Lines{"M.PasoCortoV = 7", "M.PasoCortoH = 25", "M.Escala = 2.5", "M.bAcumular = True",
                                 "M.pixel(100,100)" + surface, "N.PasoCortoV = 25"}));
}

// A bag holding just a comment is still a bag, so the control loads instead of being placed for
// the first time. PasoCortoV then takes its loading default of 10, not the 25 that a first
// placement gives it.
TEST_F(SavedProperties, AnEmptyBagGivesTheDefaultsOfLoading) {
  std::ofstream(Path("empty.bag")) << "# nothing saved\n";
  const probe::ScriptRun run = probe::RunScript(
      "form F 400 300\n"
      "create Z Tollwin.ImgZoom on F at 0 0 size 200 150 from " + Quoted("empty.bag") + "\n"
      "get Z ScaleMode\n"
      "get Z DrawMode\n"
      "create M Marvessa.ImgCementerio on F at 0 0 size 300 200 from " + Quoted("empty.bag") + "\n"
      "get M PasoCortoV\n"
      "get M PasoLargoV\n");
  ASSERT_EQ(run.status, Status::Ok) << run.errors;
  EXPECT_EQ(run.lines, (Lines{"Z.ScaleMode = 1", "Z.DrawMode = 13", "M.PasoCortoV = 10", "M.PasoLargoV = 50"}));
}

// Both controls are the same class on the same form; the word design at the end of the command is
// what turns D's user mode off.
TEST_F(SavedProperties, DesignModeIsTheAmbientUserModeFalse) {
  const probe::ScriptRun run = probe::RunScript(
      "form F 200 100\n"
      "create P Test.Probe on F at 0 0 size 60 40\n"
      "create D Test.Probe on F at 60 0 size 60 40 design\n"
      "get P UserMode\n"
      "get D UserMode\n");
  ASSERT_EQ(run.status, Status::Ok) << run.errors;
  EXPECT_EQ(run.lines, (Lines{"P.UserMode = True", "D.UserMode = False"}));
}

TEST_F(SavedProperties, BadBagsAndTargetsStopTheRun) {
  // A type without a value, which makes the bag's own first line unreadable.
  std::ofstream(Path("broken.bag")) << "PasoCortoV = Integer\n";
  // The picture is named by a path that leads out of the bag's folder.
  std::ofstream(Path("elsewhere.bag")) << "Picture = File \"../x.bmp\"\n";
  // Trouble with a file, or with a value that can't be stored, counts as HostFailure. Saving
  // something that is no control is an error of the script, so it is Malformed.
  const struct {
    std::string body;
    Status status;
    const char* error;
  } cases[] = {
      {"create M Marvessa.ImgCementerio on F at 0 0 size 9 9 from " + Quoted("missing.bag"), Status::HostFailure,
       "cannot read the property bag"},
      {"create M Marvessa.ImgCementerio on F at 0 0 size 9 9 from " + Quoted("broken.bag"), Status::HostFailure,
       "broken.bag: line 1:"},
      {"save F " + Quoted("form.bag"), Status::Malformed, "F is not a control"},
      {"create M Marvessa.ImgCementerio on F at 0 0 size 9 9 from " + Quoted("elsewhere.bag"), Status::HostFailure,
       "elsewhere.bag: line 1: cannot read ../x.bmp"},
      {"object T Marvessa.TooltipCla\nsave T " + Quoted("t.bag"), Status::Malformed, "T is not a control"},
      {"create M Marvessa.ImgCementerio on F at 0 0 size 9 9\nsave M " + Quoted("no/such/folder/m.bag"),
       Status::HostFailure, "cannot save the properties of M to"},
      {"create P Test.Probe on F at 0 0 size 9 9\nset P SaveAnError True\nsave P " + Quoted("p.bag"),
       Status::HostFailure, "which a text property bag cannot store"},
  };
  for (const auto& c : cases) {
    // The last command would print a line if the run went on, so an empty list of lines shows that
    // the run stopped at the failing command.
    const probe::ScriptRun run = probe::RunScript("form F 100 100\n" + c.body + "\nprint not reached\n");
    EXPECT_EQ(run.status, c.status) << c.body;
    EXPECT_NE(run.errors.find(c.error), std::string::npos) << c.body << " -> " << run.errors;
    EXPECT_EQ(run.lines, Lines{}) << c.body;
  }
}

}  // namespace
