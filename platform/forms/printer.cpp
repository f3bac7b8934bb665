/*
 * Collects pictures placed on a page and writes them out as a PDF when the document ends.
 * PaintPicture copies the pixels and converts the caller's units to printer dots at once, so a
 * later change of scale or picture does not alter what was placed. EndDoc closes the open page,
 * writes it under an unused file name, passes the file to the print queue if one is set and then
 * calls the hook. The printer and its settings are kept per thread, so a folder, queue or hook set
 * on one has no effect on another.
 */
#include "platform/forms/printer.h"

#include <cmath>
#include <utility>

#include "platform/forms/scale.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/target_dc.h"
#include "platform/ole/error.h"
#include "platform/ole/std_picture.h"

namespace forms {
namespace {

// 1440 twips per inch over 600 dots per inch gives 2.4.
constexpr double kTwipsPerDot = 1440.0 / PrinterObject::kDotsPerInch;

struct Settings {
  std::filesystem::path folder;
  std::string queue;
  PrintedDocumentHook hook;
};
thread_local Settings settings;

// The picture's pixels, copied out of its bitmap.
detail::PrintedPicture CopyPixels(const ole::StdPicture& picture) {
  detail::PrintedPicture copy;
  const gdi::HDC dc = gdi::CreateCompatibleDC(0);
  const gdi::HGDIOBJ old = gdi::SelectObject(dc, static_cast<gdi::HBITMAP>(picture.Handle()));
  gdi::SurfaceView surface;
  gdi::POINT origin;
  gdi::RECT clip;
  const bool ok = old != 0 && gdi::GetDCSurface(dc, surface, origin, clip);
  if (ok) {
    copy.width = surface.width;
    copy.height = surface.height;
    copy.pixels.reserve(static_cast<std::size_t>(surface.width) * static_cast<std::size_t>(surface.height));
    for (std::int32_t y = 0; y < surface.height; ++y)
      copy.pixels.insert(copy.pixels.end(), surface.row(y), surface.row(y) + surface.width);
  }
  if (old != 0) gdi::SelectObject(dc, old);
  gdi::DeleteDC(dc);
  if (!ok) throw ole::RuntimeError(ole::err::InvalidPicture, "Invalid picture");
  return copy;
}

std::filesystem::path FreeFileName(const std::filesystem::path& folder) {
  // Gaps are reused: with printed-1.pdf and printed-3.pdf present, the result is printed-2.pdf. A
  // failed query ends the search with an error.
  for (int n = 1;; ++n) {
    std::filesystem::path file = folder / ("printed-" + std::to_string(n) + ".pdf");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) && !ec) return file;
    if (ec) throw ole::RuntimeError(ole::err::PrinterError, "Printer error: " + ec.message());
  }
}

}  // namespace

void PrinterObject::SetScaleMode(std::int16_t mode) {
  if (mode < 0 || mode > vbCentimeters) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
  // The factors are read while scaleMode_ still holds the old mode: coming from twips, both become
  // 1 / 2.4, about 0.417 dots per unit. Setting user mode again reads them back unchanged.
  if (mode == vbUser) {
    userDotsPerUnitX_ = DotsPerUnit(false);
    userDotsPerUnitY_ = DotsPerUnit(true);
  }
  scaleMode_ = mode;
}

void PrinterObject::SetOrientation(std::int16_t orientation) {
  if (orientation != vbPRORPortrait && orientation != vbPRORLandscape)
    throw ole::RuntimeError(ole::err::InvalidPropertyValue);
  orientation_ = orientation;
}

double PrinterObject::DotsPerUnit(bool vertical) const {
  switch (scaleMode_) {
    case vbUser: return vertical ? userDotsPerUnitY_ : userDotsPerUnitX_;
    case vbPixels: return 1.0;  // the printer's own dots
    default: return TwipsPerUnit(scaleMode_, vertical) / kTwipsPerDot;
  }
}

float PrinterObject::ScaleWidth() const {
  // In twips an upright sheet is 4960 times 2.4, or 11904, wide.
  const std::int32_t dots = orientation_ == vbPRORLandscape ? kSheetHeightDots : kSheetWidthDots;
  return static_cast<float>(dots / DotsPerUnit(false));
}

float PrinterObject::ScaleHeight() const {
  const std::int32_t dots = orientation_ == vbPRORLandscape ? kSheetWidthDots : kSheetHeightDots;
  return static_cast<float>(dots / DotsPerUnit(true));
}

void PrinterObject::PaintPicture(const ole::ObjectPtr& picture, float x, float y, std::optional<float> width,
                           std::optional<float> height) {
  if (!picture) throw ole::RuntimeError(ole::err::ObjectNotSet);
  const auto* bitmap = dynamic_cast<const ole::StdPicture*>(picture.get());
  if (bitmap == nullptr || bitmap->Type() != ole::StdPicture::kBitmap)
    throw ole::RuntimeError(ole::err::InvalidPicture, "Invalid picture");
  // Done before a page is opened, so a picture that fails leaves no empty page behind.
  detail::PrintedPicture placed = CopyPixels(*bitmap);
  const double dx = DotsPerUnit(false), dy = DotsPerUnit(true);
  // The picture's own size: HIMETRIC (0.01 mm) in dots.
  const double ownW = bitmap->Width() * kDotsPerInch / 2540.0, ownH = bitmap->Height() * kDotsPerInch / 2540.0;
  placed.x = x * dx;
  placed.y = y * dy;
  // A missing size ignores the scale mode: a picture 2540 HIMETRIC wide is one inch, so 600 dots.
  placed.w = width ? *width * dx : ownW;
  placed.h = height ? *height * dy : ownH;
  // The orientation is fixed here; changing it later affects the next page, not this one.
  if (!page_) page_ = detail::PrintedPage{orientation_, {}};
  page_->pictures.push_back(std::move(placed));
}

void PrinterObject::EndDoc() {
  if (page_) pages_.push_back(std::move(*page_));
  page_.reset();
  // Emptied before anything is written, so a document that fails is dropped and the next EndDoc
  // does not write it again.
  std::vector<detail::PrintedPage> pages = std::exchange(pages_, {});
  if (pages.empty()) return;

  const std::filesystem::path folder = settings.folder.empty() ? std::filesystem::path(".") : settings.folder;
  const std::filesystem::path file = FreeFileName(folder);
  std::string error;
  if (!detail::WritePdf(file, pages, &error)) throw ole::RuntimeError(ole::err::PrinterError, "Printer error: " + error);
  if (!settings.queue.empty()) {
    const int status = detail::RunProgram({"lp", "-d", settings.queue, file.string()});
    // The PDF stays in the folder when the queue fails, but the hook is not called.
    if (status != 0) throw ole::RuntimeError(ole::err::PrinterError, "Printer error: the print queue refused the document");
  }
  // Called through a copy, so the hook may replace itself with SetPrintedDocumentHook while it
  // runs.
  if (PrintedDocumentHook hook = settings.hook) hook(file);
}

PrinterObject& Printer() {
  thread_local PrinterObject printer;
  return printer;
}

void SetPrinterOutputFolder(std::filesystem::path folder) { settings.folder = std::move(folder); }
void SetPrintQueue(std::string queue) { settings.queue = std::move(queue); }
const std::filesystem::path& PrinterOutputFolder() { return settings.folder; }
const std::string& PrintQueue() { return settings.queue; }
PrintedDocumentHook SetPrintedDocumentHook(PrintedDocumentHook hook) {
  return std::exchange(settings.hook, std::move(hook));
}

}  // namespace forms
