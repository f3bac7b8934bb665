// The printed document as a PDF file drawn with cairo: one A4 page per
// page, each picture an image scaled into its place.
#include <cairo-pdf.h>
#include <cairo.h>

#include <cstring>
#include <memory>

#include "platform/forms/printer.h"

namespace forms::detail {
namespace {

// 72 / 600 = 0.12 points per dot.
constexpr double kPointsPerDot = 72.0 / PrinterObject::kDotsPerInch;
// Millimetres to points: 210 mm is about 595.3 points, 297 mm about 841.9.
constexpr double kSheetWidthPoints = 210.0 / 25.4 * 72.0;
constexpr double kSheetHeightPoints = 297.0 / 25.4 * 72.0;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// On failure the surface is returned in its error state, not as null. Using it as a source puts
// the context into error too, and WritePdf reports that at the end.
Surface ImageOf(const PrintedPicture& picture) {
  Surface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height));
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return image;
  // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards. Rows
  // are copied singly because cairo chooses the stride.
  cairo_surface_flush(image.get());
  unsigned char* data = cairo_image_surface_get_data(image.get());
  const int stride = cairo_image_surface_get_stride(image.get());
  // Both hold 0x00RRGGBB in native 32-bit words.
  for (std::int32_t y = 0; y < picture.height; ++y)
    std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride,
                picture.pixels.data() + static_cast<std::ptrdiff_t>(y) * picture.width,
                static_cast<std::size_t>(picture.width) * sizeof(std::uint32_t));
  cairo_surface_mark_dirty(image.get());
  return image;
}

void DrawPicture(cairo_t* cr, const PrintedPicture& picture) {
  // A zero size would give a matrix that cannot be inverted and put the whole context into error.
  // Negative sizes pass and mirror the picture.
  if (picture.width <= 0 || picture.height <= 0 || picture.w == 0 || picture.h == 0) return;
  Surface image = ImageOf(picture);
  cairo_save(cr);
  // The transform set last applies first: image pixels are scaled to dots, moved into place, then
  // turned into points. For 300 pixels placed 600 dots wide at x = 1200, the right edge goes 300,
  // 600, 1800 dots, 216 points.
  cairo_scale(cr, kPointsPerDot, kPointsPerDot);
  cairo_translate(cr, picture.x, picture.y);
  cairo_scale(cr, picture.w / picture.width, picture.h / picture.height);
  cairo_set_source_surface(cr, image.get(), 0, 0);
  cairo_rectangle(cr, 0, 0, picture.width, picture.height);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

bool WritePdf(const std::filesystem::path& file, const std::vector<PrintedPage>& pages, std::string* error) {
  Surface pdf(cairo_pdf_surface_create(file.c_str(), kSheetWidthPoints, kSheetHeightPoints));
  // Plain objects, no object streams: readers of every age take the file.
  cairo_pdf_surface_restrict_to_version(pdf.get(), CAIRO_PDF_VERSION_1_4);
  Context cr(cairo_create(pdf.get()));
  for (const PrintedPage& page : pages) {
    const bool across = page.orientation == vbPRORLandscape;
    // The size has to be set before anything is drawn on the page.
    cairo_pdf_surface_set_size(pdf.get(), across ? kSheetHeightPoints : kSheetWidthPoints,
                               across ? kSheetWidthPoints : kSheetHeightPoints);
    for (const PrintedPicture& picture : page.pictures) DrawPicture(cr.get(), picture);
    cairo_show_page(cr.get());
  }
  // Cairo errors stick to the context, so one check covers all the drawing above.
  cairo_status_t status = cairo_status(cr.get());
  cr.reset();
  // Finishing writes the rest of the file, so the surface status is read only after it.
  cairo_surface_finish(pdf.get());
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(pdf.get());
  if (status == CAIRO_STATUS_SUCCESS) return true;
  if (error) *error = cairo_status_to_string(status);
  std::error_code ignored;
  // Removes a partial file; the cairo error is the one reported.
  std::filesystem::remove(file, ignored);
  return false;
}

}  // namespace forms::detail
