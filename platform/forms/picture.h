#pragma once
// Pictures as the runtime hands them around: ole::StdPicture objects whose
// handle is a bitmap of the drawing layer (type 1) or a cursor of the
// windowing layer (type 3, icons and cursors), freed when the last reference
// goes.
//
//   ole::ObjectPtr plan = forms::LoadPicture("samples\\demo\\plano.bmp");
//   forms::SavePicture(surface.Image(), "out\\view.bmp");
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/gdi/types.h"
#include "platform/ole/std_picture.h"

namespace forms {

// Bitmap, icon, cursor, GIF or JPEG, by content. An empty path gives an
// empty picture. Error 53 when the file does not exist, 481 when it is no
// picture we read.
ole::ObjectPtr LoadPicture(std::string_view path);
// As a 24-bit BMP file (icons on white); error 380 for no picture, 75 when
// the file cannot be written.
void SavePicture(const ole::ObjectPtr& picture, std::string_view path);

// A picture that owns the bitmap (deleted with the picture).
std::shared_ptr<ole::StdPicture> PictureFromBitmap(gdi::HBITMAP bitmap);
// A picture holding a copy of top-down 0x00RRGGBB pixels.
std::shared_ptr<ole::StdPicture> PictureFromPixels(std::int32_t width, std::int32_t height,
                                                   const std::uint32_t* pixels);

// The picture's size in pixels (0 x 0 for none).
gdi::SIZE PicturePixels(const ole::StdPicture& picture);
// Copies (part of) the picture onto the device context, stretched to
// width x height; an icon draws through its mask.
void DrawPicture(gdi::HDC dc, const ole::StdPicture& picture, std::int32_t x, std::int32_t y, std::int32_t width,
                 std::int32_t height, std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth,
                 std::int32_t sourceHeight, std::uint32_t rop = gdi::SRCCOPY);
inline void DrawPicture(gdi::HDC dc, const ole::StdPicture& picture, std::int32_t x, std::int32_t y) {
  const gdi::SIZE s = PicturePixels(picture);
  DrawPicture(dc, picture, x, y, s.cx, s.cy, 0, 0, s.cx, s.cy);
}

}  // namespace forms
