#pragma once
// The picture object as the runtime hands it around: a handle, a type and a
// size in HIMETRIC (0.01 mm), read by dispatch id like the standard picture
// (Handle 0, Type 3, Width 4, Height 5; all read-only). It stores only
// numbers: the drawing layer that made the bitmap or icon behind the handle
// gives a release function, called once when the last reference goes.
//
//   auto pic = ole::StdPicture::Create(hbm, ole::StdPicture::kBitmap,
//                                      ole::HimetricFromPixels(w), ole::HimetricFromPixels(h),
//                                      [](std::int32_t h) { DeleteObject(h); });
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ole/object.h"

namespace ole {

class StdPicture final : public Object {
 public:
  using Release = std::function<void(std::int32_t handle)>;

  static constexpr std::int16_t kNone = 0;
  static constexpr std::int16_t kBitmap = 1;
  static constexpr std::int16_t kIcon = 3;
  static inline constexpr Guid kIid = Guid::From("{7BF80981-BF32-101A-8BBB-00AA00300CAB}");
  static inline constexpr Guid kClsid = Guid::From("{0BE35204-8F91-11CE-9DE3-00AA004BB851}");

  StdPicture() = default;  // an empty picture (type 0, handle 0)
  StdPicture(std::int32_t handle, std::int16_t type, std::int32_t width, std::int32_t height, Release release);
  ~StdPicture() override;

  static std::shared_ptr<StdPicture> Create(std::int32_t handle, std::int16_t type, std::int32_t widthHimetric,
                                            std::int32_t heightHimetric, Release release = {});

  std::int32_t Handle() const { return handle_; }
  std::int16_t Type() const { return type_; }
  std::int32_t Width() const { return width_; }    // HIMETRIC
  std::int32_t Height() const { return height_; }  // HIMETRIC

  const Interface& dispatchInterface() const override;

 private:
  std::int32_t handle_ = 0;
  std::int16_t type_ = kNone;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  Release release_;
};

// Pixels at `dpi` dots per inch and HIMETRIC, rounded half to even.
std::int32_t HimetricFromPixels(std::int32_t pixels, std::int32_t dpi = 96);
std::int32_t PixelsFromHimetric(std::int32_t himetric, std::int32_t dpi = 96);

}  // namespace ole
