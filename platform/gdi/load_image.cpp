// LoadImageA for bitmap files: the file is mapped (or, where it cannot be,
// read whole) and decoded as a BMP, and the pixels become a 32-bit colour
// DIB section of the same size and colours. Resources (an instance), other image types and sizes other than
// the file's own are not offered; they, a missing file and a file that does
// not decode all give 0.
#include <filesystem>
#include <new>
#include <span>
#include <variant>
#include <vector>

#include "platform/ole/file_path.h"
#include "platform/ole/string.h"
#include "platform/gdi/codec/image.h"
#include "platform/gdi/codec/mapped_file.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/target_dc.h"

namespace gdi {

namespace {

constexpr std::uint64_t kMaxFileBytes = std::uint64_t{1} << 31;

}  // namespace

HANDLE LoadImageA(HANDLE instance, const char* name, unsigned type, std::int32_t width, std::int32_t height,
                  unsigned flags) {
  if (instance != 0 || !name || type != IMAGE_BITMAP || !(flags & LR_LOADFROMFILE)) return 0;
  if (width != 0 || height != 0) return 0;
  const std::filesystem::path path = ole::FilePath(ole::ToUtf8(ole::FromAnsi(name)));
  codec::MappedFile mapped(path, kMaxFileBytes);
  std::vector<std::uint8_t> read;
  if (!mapped) {
    auto bytes = codec::ReadFileBytes(path, kMaxFileBytes);
    if (!std::holds_alternative<std::vector<std::uint8_t>>(bytes)) return 0;
    read = std::move(std::get<std::vector<std::uint8_t>>(bytes));
  }
  const std::span<const std::uint8_t> data = mapped ? mapped.bytes() : std::span<const std::uint8_t>(read);
  if (codec::Sniff(data) != codec::Format::Bmp) return 0;
  // Decoded straight into the bitmap: a plan tile is megabytes. The rows
  // of a mapped file are read a stretch at a time rather than through the
  // mapping, so that the file is not resident beside the pixels it becomes.
  std::shared_ptr<Bitmap> bitmap;
  bool alpha = false;
  const auto target = [&](const codec::ImageShape& shape) -> std::uint32_t* {
    bitmap = MakeUnsetBitmap(shape.width, shape.height);
    alpha = shape.hasAlpha;
    return bitmap ? bitmap->pixels.data() : nullptr;
  };
  codec::ReadBytes readRows;
  if (mapped) readRows = [&mapped](std::size_t from, std::size_t to) { return mapped.Read(from, to); };
  try {
    if (codec::DecodeBmpInto(data, target, {}, readRows) || !bitmap) return 0;
  } catch (const std::bad_alloc&) {
    return 0;  // a buffer to read the file through
  }
  if (alpha) {
    for (std::uint32_t& p : bitmap->pixels) p &= 0xFFFFFFu;  // a DIB section keeps colour only
  }
  bitmap->dibSection = true;
  return detail::AddObject(detail::BitmapObject{std::move(bitmap), 0});
}

}  // namespace gdi
