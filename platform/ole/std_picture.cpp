/*
 * Holds a graphics handle with its type and size, offers them through a table of getters, and
 * hands the handle back to its maker's callback on destruction; two helpers convert lengths
 * between pixels and HIMETRIC.
 */
#include "platform/ole/std_picture.h"

#include "platform/ole/interface_builder.h"

namespace ole {

StdPicture::StdPicture(std::int32_t handle, std::int16_t type, std::int32_t width, std::int32_t height,
                       Release release)
    : handle_(handle), type_(type), width_(width), height_(height), release_(std::move(release)) {}

StdPicture::~StdPicture() {
  // Without a callback the handle is left alone, and handle 0 means there is nothing to release.
  if (release_ && handle_ != 0) release_(handle_);
}

std::shared_ptr<StdPicture> StdPicture::Create(std::int32_t handle, std::int16_t type, std::int32_t widthHimetric,
                                               std::int32_t heightHimetric, Release release) {
  return std::make_shared<StdPicture>(handle, type, widthHimetric, heightHimetric, std::move(release));
}

const Interface& StdPicture::dispatchInterface() const {
  static const Interface face = InterfaceBuilder<StdPicture>("Picture", kIid)
                                    .get("Handle", 0, &StdPicture::Handle)
                                    .get("Type", 3, &StdPicture::Type)
                                    .get("Width", 4, &StdPicture::Width)
                                    .get("Height", 5, &StdPicture::Height)
                                    .build();
  return face;
}

std::int32_t HimetricFromPixels(std::int32_t pixels, std::int32_t dpi) {
  // An inch is 2540 HIMETRIC, so 1 pixel at 96 dpi is 26.46 and gives 26. Multiplying as double
  // avoids 32-bit overflow.
  return CLng(static_cast<double>(pixels) * 2540.0 / dpi);
}

std::int32_t PixelsFromHimetric(std::int32_t himetric, std::int32_t dpi) {
  return CLng(static_cast<double>(himetric) * dpi / 2540.0);
}

}  // namespace ole
