// The library's self-registration: its creatable classes by programmatic
// and class identifier.
#include <memory>

#include "platform/ole/class_registry.h"
#include "unitmap/img_cementerio.h"

namespace marvessa {

namespace {
constexpr ole::Guid kClsidImgCementerio = ole::Guid::From("{BBB2E976-13DC-42CF-9FA9-011327D0662B}");
}  // namespace

// Registering again replaces the same entries, so hosts and tests may call
// it as often as they like.
void RegistrarMarvessa() {
  ole::RegisterClass({"Marvessa.ImgCementerio", kClsidImgCementerio, [] { return std::make_shared<ImgCementerio>(); }});
}

}  // namespace marvessa
