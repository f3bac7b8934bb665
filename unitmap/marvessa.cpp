// The library's self-registration: its creatable classes by programmatic
// and class identifier.
#include <memory>

#include "platform/ole/class_registry.h"
#include "auxwin/tooltip_cla.h"
#include "unitmap/img_cementerio.h"

namespace marvessa {

namespace {
constexpr ole::Guid kClsidImgCementerio = ole::Guid::From("{BBB2E976-13DC-42CF-9FA9-011327D0662B}");
constexpr ole::Guid kClsidTooltipCla = ole::Guid::From("{D0624CC1-607D-4716-89CE-5062DD204F40}");
}  // namespace

// Registering again replaces the same entries, so hosts and tests may call
// it as often as they like.
void RegistrarMarvessa() {
  ole::RegisterClass({"Marvessa.ImgCementerio", kClsidImgCementerio, [] { return std::make_shared<ImgCementerio>(); }});
  ole::RegisterClass({"Marvessa.TooltipCla", kClsidTooltipCla, [] { return std::make_shared<TooltipCla>(); }});
}

}  // namespace marvessa
