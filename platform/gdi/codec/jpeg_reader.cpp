// JPEG through libjpeg. The library reports fatal errors through a callback
// that must not return; it jumps back to the one function that drives the
// library, which owns no objects with destructors, so nothing is skipped.
#include <csetjmp>
#include <cstdio>
#include <string>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "platform/gdi/codec/byte_reader.h"
#include "platform/gdi/codec/image_limits.h"

namespace gdi::codec {
namespace {

// More scans than any encoder writes; a hostile progressive file could
// otherwise make every scan repeat the work over the whole picture.
constexpr int kMaxScans = 1000;

struct JpegJob {
  Bytes bytes;
  Limits limits;
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  jpeg_progress_mgr progress{};
  std::jmp_buf jump{};
  std::string error;
  Image image;
  std::vector<JSAMPLE> row;
};

JpegJob& JobOf(j_common_ptr cinfo) { return *static_cast<JpegJob*>(cinfo->client_data); }

// No object with a destructor may be alive in the frames the jump leaves.
[[noreturn]] void Fail(JpegJob& job, const char* message) {
  job.error.assign("JPEG: ").append(message);
  std::longjmp(job.jump, 1);
}

[[noreturn]] void OnFatalError(j_common_ptr cinfo) {
  char text[JMSG_LENGTH_MAX] = {};
  (*cinfo->err->format_message)(cinfo, text);
  Fail(JobOf(cinfo), text);
}

// Warnings (corrupt data the library can step over) are not printed.
void OnMessage(j_common_ptr, int) {}

void OnProgress(j_common_ptr cinfo) {
  JpegJob& job = JobOf(cinfo);
  if (job.cinfo.input_scan_number > kMaxScans) Fail(job, "too many scans");
}

std::uint32_t CmykToRgb(const JSAMPLE* p, bool inverted) {
  // Adobe writers store the inks inverted.
  auto channel = [&](JSAMPLE ink, JSAMPLE black) -> std::uint32_t {
    const std::uint32_t c = inverted ? ink : 255u - ink;
    const std::uint32_t k = inverted ? black : 255u - black;
    return (c * k + 127) / 255;
  };
  return (channel(p[0], p[3]) << 16) | (channel(p[1], p[3]) << 8) | channel(p[2], p[3]);
}

// Drives the library; returns false with job.error set on any failure.
bool Run(JpegJob& job) {
  if (setjmp(job.jump) != 0) return false;
  jpeg_create_decompress(&job.cinfo);
  jpeg_mem_src(&job.cinfo, job.bytes.data(), static_cast<unsigned long>(job.bytes.size()));
  jpeg_read_header(&job.cinfo, TRUE);
  jpeg_decompress_struct& cinfo = job.cinfo;
  if (auto sizeError = CheckImageSize("JPEG", cinfo.image_width, cinfo.image_height, job.limits)) {
    job.error = sizeError->message;
    return false;
  }
  bool cmyk = false;
  switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_RGB:
    case JCS_YCbCr: cinfo.out_color_space = JCS_RGB; break;
    case JCS_CMYK:
    case JCS_YCCK:
      cinfo.out_color_space = JCS_CMYK;
      cmyk = true;
      break;
    default: job.error = "JPEG: unsupported colour space"; return false;
  }
  cinfo.progress = &job.progress;
  jpeg_start_decompress(&cinfo);
  const int components = cmyk ? 4 : 3;
  if (cinfo.output_components != components) {
    job.error = "JPEG: unexpected number of colour components";
    return false;
  }
  const auto width = static_cast<std::int32_t>(cinfo.output_width);
  const auto height = static_cast<std::int32_t>(cinfo.output_height);
  job.image = NewImage(width, height, cmyk ? 32 : 24);
  job.row.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(components));
  while (cinfo.output_scanline < cinfo.output_height) {
    const auto y = static_cast<std::size_t>(cinfo.output_scanline);
    JSAMPROW rows[1] = {job.row.data()};
    if (jpeg_read_scanlines(&cinfo, rows, 1) != 1) {
      job.error = "JPEG: the data ends early";
      return false;
    }
    std::uint32_t* out = job.image.pixels.data() + y * static_cast<std::size_t>(width);
    const JSAMPLE* p = job.row.data();
    for (std::int32_t x = 0; x < width; ++x, p += components) {
      out[x] = cmyk ? CmykToRgb(p, cinfo.saw_Adobe_marker != 0)
                    : (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
  }
  jpeg_finish_decompress(&cinfo);
  return true;
}

}  // namespace

Decoded DecodeJpeg(std::span<const std::uint8_t> bytes, const Limits& limits) {
  if (bytes.empty()) return DecodeError{"JPEG: the file is empty"};
  JpegJob job;
  job.bytes = bytes;
  job.limits = limits;
  job.cinfo.err = jpeg_std_error(&job.errors);
  job.errors.error_exit = OnFatalError;
  job.errors.output_message = [](j_common_ptr) {};
  job.errors.emit_message = OnMessage;
  job.progress.progress_monitor = OnProgress;
  job.cinfo.client_data = &job;
  const bool ok = Run(job);
  jpeg_destroy_decompress(&job.cinfo);
  if (!ok) return DecodeError{job.error};
  return std::move(job.image);
}

}  // namespace gdi::codec
