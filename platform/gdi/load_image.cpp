// LoadImageA for bitmap files: the file is read whole and decoded as a BMP,
// and the pixels become a 32-bit colour DIB section of the same size and
// colours. Resources (an instance), other image types and sizes other than
// the file's own are not offered; they, a missing file and a file that does
// not decode all give 0.
#include <algorithm>
#include <string>
#include <variant>

#include "platform/gdi/ansi_text.h"
#include "platform/gdi/codec/image.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/target_dc.h"

namespace gdi {

HANDLE LoadImageA(HANDLE instance, const char* name, unsigned type, std::int32_t width, std::int32_t height,
                  unsigned flags) {
  if (instance != 0 || !name || type != IMAGE_BITMAP || !(flags & LR_LOADFROMFILE)) return 0;
  if (width != 0 || height != 0) return 0;
  // Callers join folders with "\", as the platform's file access does.
  std::string path = AnsiToUtf8(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  const auto bytes = codec::ReadFileBytes(std::filesystem::path(path));
  const auto* data = std::get_if<std::vector<std::uint8_t>>(&bytes);
  if (!data || codec::Sniff(*data) != codec::Format::Bmp) return 0;
  const codec::Decoded decoded = codec::DecodeBmp(*data);
  const auto* image = std::get_if<codec::Image>(&decoded);
  if (!image) return 0;
  return CreateDIBSectionFromPixels(image->width, image->height, image->pixels.data());
}

}  // namespace gdi
