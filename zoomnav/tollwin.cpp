// The library's self-registration: its creatable class by programmatic and
// class identifier.
#include <memory>

#include "platform/ole/class_registry.h"
#include "zoomnav/img_zoom.h"

namespace tollwin {

namespace {
constexpr ole::Guid kClsidImgZoom = ole::Guid::From("{E09C7AF2-6F65-4527-AEE8-04B75AB08904}");
}  // namespace

// Registering again replaces the same entry.
void RegistrarTollwin() {
  ole::RegisterClass({"Tollwin.ImgZoom", kClsidImgZoom, [] { return std::make_shared<ImgZoom>(); }});
}

}  // namespace tollwin
