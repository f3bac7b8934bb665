#pragma once
// Creatable classes by programmatic identifier ("Marvessa.ImgCementerio")
// and class identifier ("{BBB2E976-13DC-42CF-9FA9-011327D0662B}"), both
// without regard to case. A library registers its classes explicitly, from
// the function that stands for its self-registration:
//
//   void RegisterMarvessa() {
//     ole::RegisterClass({"Marvessa.TooltipCla", kClsidTooltipCla,
//                         [] { return std::make_shared<TooltipCla>(); }});
//   }
//   ole::ObjectPtr tip = ole::CreateObject("Marvessa.TooltipCla");
#include <functional>
#include <string>
#include <string_view>

#include "platform/ole/guid.h"
#include "platform/ole/variant.h"

namespace ole {

using ClassFactory = std::function<ObjectPtr()>;

struct ClassInfo {
  std::string progId;
  Guid clsid;
  ClassFactory create;
};

// Replaces an earlier registration with the same identifier.
void RegisterClass(ClassInfo info);
bool UnregisterClass(std::string_view progIdOrClsid);

// nullptr when nothing is registered under the identifier.
const ClassInfo* FindClass(std::string_view progIdOrClsid);

// A new object of the class; error 429 when no such class is registered.
ObjectPtr CreateObject(std::string_view progIdOrClsid);

}  // namespace ole
