/*
 * Turns files, pixel arrays and bitmaps into shared picture objects, draws them and saves them as
 * BMP. Loading identifies and decodes the file, then wraps an icon as a colour and mask pair and
 * other images as a bitmap. A picture made from a handle carries a callback that frees it, so a
 * bitmap handed in belongs to the picture from then on. Sizes are stored in HIMETRIC and converted
 * back to pixels for drawing and saving. Saving draws onto a canvas and reads the pixels back.
 */
#include "platform/forms/picture.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/forms/file_path.h"
#include "platform/gdi/codec/image.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/target_dc.h"
#include "platform/ole/error.h"
#include "platform/user/input.h"

namespace forms {
namespace {

std::shared_ptr<ole::StdPicture> IconPicture(const gdi::codec::Image& image) {
  std::vector<std::uint32_t> color(image.pixels.size()), mask(image.pixels.size());
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const std::uint32_t p = image.pixels[i];
    // Alpha is cut to on or off at half: 0x7F is transparent, 0x80 opaque. An image without alpha
    // is opaque throughout, whatever its top byte holds.
    const bool opaque = !image.hasAlpha || (p >> 24) >= 0x80;
    // Transparent pixels must be black here: drawing ANDs the mask and then XORs the colour, so
    // mask 0xFFFFFF with colour 0 leaves the background as it was, while mask 0 lets the colour
    // replace it.
    color[i] = opaque ? (p & 0xFFFFFFu) : 0u;
    mask[i] = opaque ? 0u : 0xFFFFFFu;
  }
  user::ICONINFO info;
  info.fIcon = 1;
  info.hbmColor = gdi::CreateDIBSectionFromPixels(image.width, image.height, color.data());
  info.hbmMask = gdi::CreateDIBSectionFromPixels(image.width, image.height, mask.data());
  const user::HCURSOR cursor = user::CreateIconIndirect(&info);
  if (!cursor) {
    gdi::DeleteObject(info.hbmColor);
    gdi::DeleteObject(info.hbmMask);
    throw ole::RuntimeError(ole::err::InvalidPicture);
  }
  // The callback captures both bitmap handles, because the picture is given only the cursor; all
  // three are freed together.
  return ole::StdPicture::Create(static_cast<std::int32_t>(cursor), ole::StdPicture::kIcon,
                                 ole::HimetricFromPixels(image.width), ole::HimetricFromPixels(image.height),
                                 [info](std::int32_t handle) {
                                   user::DestroyCursor(static_cast<user::HCURSOR>(handle));
                                   gdi::DeleteObject(info.hbmColor);
                                   gdi::DeleteObject(info.hbmMask);
                                 });
}

}  // namespace

std::shared_ptr<ole::StdPicture> PictureFromBitmap(gdi::HBITMAP bitmap) {
  gdi::BITMAP info;
  if (!bitmap || !gdi::GetObject(bitmap, sizeof info, &info)) return std::make_shared<ole::StdPicture>();
  return ole::StdPicture::Create(static_cast<std::int32_t>(bitmap), ole::StdPicture::kBitmap,
                                 ole::HimetricFromPixels(info.bmWidth), ole::HimetricFromPixels(info.bmHeight),
                                 [](std::int32_t handle) { gdi::DeleteObject(static_cast<gdi::HBITMAP>(handle)); });
}

std::shared_ptr<ole::StdPicture> PictureFromPixels(std::int32_t width, std::int32_t height,
                                                   const std::uint32_t* pixels) {
  const gdi::HBITMAP bitmap = gdi::CreateDIBSectionFromPixels(width, height, pixels);
  // Checked here because PictureFromBitmap would turn a null handle into an empty picture and hide
  // the failure.
  if (!bitmap) throw ole::RuntimeError(ole::err::OutOfMemory);
  return PictureFromBitmap(bitmap);
}

ole::ObjectPtr LoadPicture(std::string_view path) {
  if (path.empty()) return std::make_shared<ole::StdPicture>();
  const std::filesystem::path file = FilePath(path);
  std::error_code ec;
  // The error_code form keeps filesystem exceptions out; a directory or a path that cannot be
  // queried also counts as not found.
  if (!std::filesystem::is_regular_file(file, ec)) throw ole::RuntimeError(ole::err::FileNotFound);
  auto bytes = gdi::codec::ReadFileBytes(file);
  if (std::holds_alternative<gdi::codec::DecodeError>(bytes)) throw ole::RuntimeError(ole::err::InvalidPicture);
  const auto& data = std::get<std::vector<std::uint8_t>>(bytes);
  const gdi::codec::Format format = gdi::codec::Sniff(data);
  gdi::codec::Decoded decoded = gdi::codec::DecodeAny(data);
  if (std::holds_alternative<gdi::codec::DecodeError>(decoded)) {
    throw ole::RuntimeError(ole::err::InvalidPicture);
  }
  gdi::codec::Image& image = std::get<gdi::codec::Image>(decoded);
  if (format == gdi::codec::Format::Ico) return IconPicture(image);
  return PictureFromPixels(image.width, image.height, image.pixels.data());
}

gdi::SIZE PicturePixels(const ole::StdPicture& picture) {
  if (!picture.Handle()) return gdi::SIZE{};
  return gdi::SIZE{ole::PixelsFromHimetric(picture.Width()), ole::PixelsFromHimetric(picture.Height())};
}

void DrawPicture(gdi::HDC dc, const ole::StdPicture& picture, std::int32_t x, std::int32_t y, std::int32_t width,
                 std::int32_t height, std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth,
                 std::int32_t sourceHeight, std::uint32_t rop) {
  if (!dc || !picture.Handle()) return;
  const auto copy = [&](gdi::HBITMAP bitmap, std::uint32_t op) {
    const gdi::HDC source = gdi::CreateCompatibleDC(0);
    const gdi::HGDIOBJ old = gdi::SelectObject(source, bitmap);
    if (old) {
      if (width == sourceWidth && height == sourceHeight) {
        gdi::BitBlt(dc, x, y, width, height, source, sourceX, sourceY, op);
      } else {
        gdi::StretchBlt(dc, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, op);
      }
      gdi::SelectObject(source, old);
    }
    gdi::DeleteDC(source);
  };
  if (picture.Type() == ole::StdPicture::kBitmap) {
    copy(static_cast<gdi::HBITMAP>(picture.Handle()), rop);
    return;
  }
  const user::CursorShape shape = user::DescribeCursor(static_cast<user::HCURSOR>(picture.Handle()));
  if (!shape.valid) return;
  // The mask goes first: SRCAND blacks out the opaque pixels, and SRCINVERT then puts the colour
  // in. With a mask the caller's rop is not used.
  if (shape.mask) {
    copy(shape.mask, gdi::SRCAND);
    copy(shape.color, gdi::SRCINVERT);
  } else {
    copy(shape.color, rop);
  }
}

void SavePicture(const ole::ObjectPtr& object, std::string_view path) {
  const auto* picture = dynamic_cast<const ole::StdPicture*>(object.get());
  // A null object, an object that is not a picture and an empty picture all end here.
  if (!picture || !picture->Handle()) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
  const gdi::SIZE size = PicturePixels(*picture);
  const gdi::HDC dc = gdi::CreateCompatibleDC(0);
  // The white shows through where an icon is transparent, since its mask leaves those pixels
  // alone.
  std::vector<std::uint32_t> white(static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy), 0xFFFFFFu);
  const gdi::HBITMAP canvas = gdi::CreateDIBSectionFromPixels(size.cx, size.cy, white.data());
  const gdi::HGDIOBJ old = gdi::SelectObject(dc, canvas);
  DrawPicture(dc, *picture, 0, 0);
  gdi::codec::Image image;
  image.width = size.cx;
  image.height = size.cy;
  image.pixels.reserve(white.size());
  gdi::SurfaceView view;
  gdi::POINT origin;
  gdi::RECT clip;
  if (gdi::GetDCSurface(dc, view, origin, clip)) {
    for (std::int32_t row = 0; row < size.cy; ++row) {
      // The context's origin is added because the view's rows and columns count from the surface's
      // corner.
      const std::uint32_t* line = view.row(row + origin.y) + origin.x;
      image.pixels.insert(image.pixels.end(), line, line + size.cx);
    }
  }
  // The canvas is taken out of the context before it is deleted, as GDI does not delete a selected
  // bitmap.
  gdi::SelectObject(dc, old);
  gdi::DeleteObject(canvas);
  gdi::DeleteDC(dc);
  std::string error;
  if (!gdi::codec::WriteBmpFile(FilePath(path), image, &error)) throw ole::RuntimeError(ole::err::PathFileAccessError);
}

}  // namespace forms
