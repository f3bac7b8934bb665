/*
 * Holds pictures for lookup by a 1-based index and builds cursor pictures that own their system
 * handles. Add checks a picture before storing it, so ListImages hands out only items whose handle
 * was not zero when they were added.
 */
#include "platform/forms/image_list.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/target_dc.h"
#include "platform/ole/error.h"
#include "platform/user/input.h"

namespace forms {

void ImageList::SetImageWidth(std::int16_t v) {
  if (v < 0) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
  imageWidth_ = v;
}

void ImageList::SetImageHeight(std::int16_t v) {
  if (v < 0) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
  imageHeight_ = v;
}

ListImage& ImageList::ListImages(std::int16_t index) {
  if (index < 1 || index > Count()) throw ole::RuntimeError(ole::err::IndexOutOfBounds, "Index out of bounds");
  // Index 1 is images_[0]. Items are held by pointer, so a reference returned here stays good when
  // Add makes the vector grow.
  return *images_[static_cast<std::size_t>(index - 1)];
}

ListImage& ImageList::Add(ole::ObjectPtr picture) {
  const auto* p = dynamic_cast<const ole::StdPicture*>(picture.get());
  // The limit of INT16_MAX items keeps the new item's index, Count() + 1, within 16 bits.
  if (p == nullptr || p->Handle() == 0 || Count() == INT16_MAX)
    throw ole::RuntimeError(ole::err::InvalidPicture, "Invalid picture");
  images_.push_back(std::make_unique<ListImage>(std::move(picture), static_cast<std::int16_t>(Count() + 1)));
  return *images_.back();
}

std::shared_ptr<ole::StdPicture> CursorPicture(std::int32_t width, std::int32_t height, const std::uint32_t* picture,
                                               const std::uint32_t* mask, std::int32_t hotX, std::int32_t hotY) {
  user::ICONINFO info;
  // Zero asks for a cursor rather than an icon, which is what makes the hot spot count; negative
  // hot spots are moved to 0.
  info.fIcon = 0;
  info.xHotspot = static_cast<user::DWORD>(hotX < 0 ? 0 : hotX);
  info.yHotspot = static_cast<user::DWORD>(hotY < 0 ? 0 : hotY);
  info.hbmColor = gdi::CreateDIBSectionFromPixels(width, height, picture);
  info.hbmMask = gdi::CreateDIBSectionFromPixels(width, height, mask);
  const user::HCURSOR cursor = info.hbmColor && info.hbmMask ? user::CreateIconIndirect(&info) : 0;
  // No picture object exists yet to own the bitmaps, so whichever were made must be deleted here
  // before the error leaves.
  if (!cursor) {
    gdi::DeleteObject(info.hbmColor);
    gdi::DeleteObject(info.hbmMask);
    throw ole::RuntimeError(ole::err::InvalidPicture, "Invalid picture");
  }
  return ole::StdPicture::Create(static_cast<std::int32_t>(cursor), ole::StdPicture::kIcon,
                                 ole::HimetricFromPixels(width), ole::HimetricFromPixels(height),
                                 [color = info.hbmColor, maskBitmap = info.hbmMask](std::int32_t handle) {
                                   user::DestroyCursor(static_cast<user::HCURSOR>(handle));
                                   gdi::DeleteObject(color);
                                   gdi::DeleteObject(maskBitmap);
                                 });
}

}  // namespace forms
