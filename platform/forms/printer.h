#pragma once
// The printer object, one per thread (`Printer()`, a PrinterObject): the page being drawn,
// in the scale the caller chooses, and EndDoc that turns the document into
// a PDF file.
//
// Page model: an A4 sheet at 600 dots per inch, 4960 x 7015 dots upright
// (Orientation 1) and 7015 x 4960 across (Orientation 2); the whole sheet
// is printable, so ScaleWidth and ScaleHeight are the sheet in the current
// ScaleMode (pixels are the printer's dots, 2.4 twips each). A page takes
// the orientation in force when its first picture is drawn.
//
// EndDoc writes the document (nothing when nothing was drawn) as
// printed-N.pdf, N the smallest number not yet taken in the output folder,
// one PDF page per page; when a print queue is set it is then handed to
// `lp -d QUEUE FILE`, run without a shell. The document hook hears of every
// finished file. A failure to write or to queue the file is error 482.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/scale.h"
#include "platform/ole/variant.h"

namespace forms {

constexpr std::int16_t vbPRORPortrait = 1;
constexpr std::int16_t vbPRORLandscape = 2;

namespace detail {
// One picture placed on a page: its pixels (top-down 0x00RRGGBB) and where
// they land, in printer dots.
struct PrintedPicture {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> pixels;
  double x = 0, y = 0, w = 0, h = 0;
};
struct PrintedPage {
  std::int16_t orientation = vbPRORPortrait;
  std::vector<PrintedPicture> pictures;
};
}  // namespace detail

class PrinterObject {
 public:
  static constexpr std::int32_t kDotsPerInch = 600;
  static constexpr std::int32_t kSheetWidthDots = 4960;   // 210 mm
  static constexpr std::int32_t kSheetHeightDots = 7015;  // 297 mm

  // 0 (user: keeps the current unit) and 1 to 7; others error 380.
  std::int16_t ScaleMode() const { return scaleMode_; }
  void SetScaleMode(std::int16_t mode);
  // 1 or 2; others error 380.
  std::int16_t Orientation() const { return orientation_; }
  void SetOrientation(std::int16_t orientation);
  float ScaleWidth() const;
  float ScaleHeight() const;

  // Draws a bitmap picture at (x, y) with the given size, all in the
  // current scale; a missing size is the picture's own. Nothing: error 91;
  // a picture that is not a bitmap: error 481.
  void PaintPicture(const ole::ObjectPtr& picture, float x, float y, std::optional<float> width = {},
                    std::optional<float> height = {});
  void EndDoc();

 private:
  double DotsPerUnit(bool vertical) const;

  std::int16_t scaleMode_ = vbTwips;
  std::int16_t orientation_ = vbPRORPortrait;
  double userDotsPerUnitX_ = 1.0 / 2.4, userDotsPerUnitY_ = 1.0 / 2.4;  // while ScaleMode is 0
  std::optional<detail::PrintedPage> page_;
  std::vector<detail::PrintedPage> pages_;
};

// The thread's printer.
PrinterObject& Printer();

// Host settings. The folder defaults to the current one; an empty queue
// (the default) means files only.
void SetPrinterOutputFolder(std::filesystem::path folder);
void SetPrintQueue(std::string queue);
const std::filesystem::path& PrinterOutputFolder();
const std::string& PrintQueue();
using PrintedDocumentHook = std::function<void(const std::filesystem::path& file)>;
PrintedDocumentHook SetPrintedDocumentHook(PrintedDocumentHook hook);

namespace detail {
// Writes the pages as a PDF file; false with the reason on failure.
bool WritePdf(const std::filesystem::path& file, const std::vector<PrintedPage>& pages, std::string* error);
// Runs the program (found on PATH) with these arguments, no shell between,
// and waits for it: its exit status, or -1 when it could not be started.
int RunProgram(const std::vector<std::string>& argv);
}  // namespace detail

}  // namespace forms
