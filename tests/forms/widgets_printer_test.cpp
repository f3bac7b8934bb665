// The printer: the page in its scale and orientation, and documents
// written as PDF files or handed to a print queue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/forms/printer.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/target_dc.h"
#include "platform/ole/error.h"
#include "platform/ole/std_picture.h"
#include "platform/user/reset.h"
#include "support/error_of.h"

namespace {

namespace fs = std::filesystem;

// Paints pictures on the shared forms::Printer() and looks at the PDF files that EndDoc leaves.
// Bitmap makes something to paint, and ReadAll and CountOf search a finished file for marks of its
// page size and contents. The fixture gives a test an empty output folder and a hook that collects
// finished documents in printed. The printer outlives a test, so SetUp puts its scale and
// orientation back to known values.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::size_t CountOf(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // The search resumes one character after the last match, so overlapping matches count too: "aa"
  // is found twice in "aaa".
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

ole::ObjectPtr Bitmap(std::int32_t w, std::int32_t h, std::uint32_t pixel) {
  const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h), pixel);
  const gdi::HBITMAP bitmap = gdi::CreateDIBSectionFromPixels(w, h, pixels.data());
  // The picture takes over the bitmap: its release function gets the handle back as a plain number
  // and deletes the object.
  return ole::StdPicture::Create(static_cast<std::int32_t>(bitmap), ole::StdPicture::kBitmap,
                                 ole::HimetricFromPixels(w), ole::HimetricFromPixels(h),
                                 [](std::int32_t handle) { gdi::DeleteObject(static_cast<gdi::HBITMAP>(handle)); });
}

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    user::ResetThreadState();
    folder = fs::temp_directory_path() / ("widgets-printer-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of an earlier run would upset the test that counts the folder's entries.
    fs::remove_all(folder);
    fs::create_directories(folder);
    forms::SetPrinterOutputFolder(folder);
    forms::SetPrintQueue("");
    forms::SetPrintedDocumentHook([this](const fs::path& f) { printed.push_back(f); });
    forms::Printer().SetScaleMode(forms::vbTwips);
    forms::Printer().SetOrientation(forms::vbPRORPortrait);
  }
  void TearDown() override {
    // The hook captures this fixture, so it has to go before the fixture does.
    forms::SetPrintedDocumentHook({});
    forms::SetPrintQueue("");
    forms::SetPrinterOutputFolder({});
    fs::remove_all(folder);
  }
  fs::path folder;
  std::vector<fs::path> printed;
};

TEST_F(PrinterTest, ScaleSizeFollowsModeAndOrientation) {
  auto& printer = forms::Printer();
  struct Case {
    std::int16_t mode, orientation;
    float width, height;
  };
  // The page is 4960 x 7015 pixels, A4 at 600 to the inch, and the other units follow from those
  // whole pixels: 4960 * 1440 / 600 = 11904 twips, 7015 * 72 / 600 = 841.8 points. Orientation 2
  // swaps the sides.
  const Case cases[] = {
      {forms::vbPixels, 1, 4960, 7015},
      {forms::vbPixels, 2, 7015, 4960},
      {forms::vbTwips, 1, 11904, 16836},
      {forms::vbPoints, 2, 841.8f, 595.2f},
      {forms::vbMillimeters, 1, 209.97333f, 296.96833f},
  };
  for (const Case& c : cases) {
    printer.SetScaleMode(c.mode);
    printer.SetOrientation(c.orientation);
    EXPECT_FLOAT_EQ(printer.ScaleWidth(), c.width) << c.mode << "/" << c.orientation;
    EXPECT_FLOAT_EQ(printer.ScaleHeight(), c.height) << c.mode << "/" << c.orientation;
  }
  for (std::int16_t bad : {-1, 8}) EXPECT_EQ(ErrorOf([&] { printer.SetScaleMode(bad); }), ole::err::InvalidPropertyValue) << bad;
  for (std::int16_t bad : {0, 3}) EXPECT_EQ(ErrorOf([&] { printer.SetOrientation(bad); }), ole::err::InvalidPropertyValue) << bad;
  EXPECT_EQ(ErrorOf([&] { printer.PaintPicture(nullptr, 0, 0); }), ole::err::ObjectNotSet);
}

TEST_F(PrinterTest, EachDocumentBecomesANumberedA4PdfInItsOrientation) {
  auto& printer = forms::Printer();
  printer.EndDoc();  // nothing drawn: no document
  EXPECT_TRUE(printed.empty());

  printer.SetScaleMode(forms::vbPixels);
  // Two thirds of the width as height keeps the 3:2 shape of the 30 x 20 picture.
  printer.PaintPicture(Bitmap(30, 20, 0xFF0000), 0, 0, printer.ScaleWidth(), printer.ScaleWidth() * 2 / 3);
  printer.EndDoc();
  printer.SetOrientation(forms::vbPRORLandscape);
  printer.PaintPicture(Bitmap(20, 30, 0x00FF00), 100, 0, 2000, 3000);
  printer.EndDoc();

  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[0], folder / "printed-1.pdf");
  EXPECT_EQ(printed[1], folder / "printed-2.pdf");
  const std::string upright = ReadAll(printed[0]), across = ReadAll(printed[1]);
  EXPECT_EQ(upright.rfind("%PDF-", 0), 0u);
  // Only the start of the number is compared. The file states the true A4 width, slightly more
  // than the 595.2 points that the whole pixels give.
  EXPECT_EQ(CountOf(upright, "/MediaBox [ 0 0 595.27"), 1u);
  EXPECT_EQ(CountOf(upright, "/Count 1"), 1u);
  EXPECT_EQ(CountOf(across, "/MediaBox [ 0 0 841.88"), 1u);
  EXPECT_EQ(CountOf(across, "/Subtype /Image"), 1u);
}

TEST_F(PrinterTest, AnUnusableQueueFailsWith482AndKeepsTheFile) {
  // A shell would split this name at the semicolon and expand the rest; here it has to arrive as
  // one queue name that cannot be used.
  forms::SetPrintQueue("widgets test queue; $(none)");
  auto& printer = forms::Printer();
  printer.PaintPicture(Bitmap(4, 4, 0), 0, 0);
  EXPECT_EQ(ErrorOf([&] { printer.EndDoc(); }), ole::err::PrinterError);
  // EndDoc writes the PDF before it turns to the queue, so a refused job still leaves the file,
  // but the hook is not told of it.
  EXPECT_TRUE(fs::exists(folder / "printed-1.pdf"));
  EXPECT_TRUE(printed.empty());
}

TEST_F(PrinterTest, ProgramsRunWithoutAShell) {
  const fs::path odd = folder / "a;b $(echo c) 'd'";
  EXPECT_EQ(forms::detail::RunProgram({"touch", odd.string()}), 0);
  EXPECT_TRUE(fs::exists(odd));
  // Exactly one entry shows that the odd name reached the program as a single argument; split at
  // its spaces it would have made several files.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  // A program's own exit status comes back unchanged, while -1 means that it could not be started.
  EXPECT_EQ(forms::detail::RunProgram({"false"}), 1);
  EXPECT_EQ(forms::detail::RunProgram({"widgets-no-such-program"}), -1);
}

}  // namespace
