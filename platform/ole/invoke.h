#pragma once
// Late-bound calls: what a host does with a control and what the controls
// do with each other, by member name (without regard to case) or by
// dispatch id. A failed call throws the run-time error to the caller:
// 438 for a member the object lacks or a kind it doesn't have, 91 for a
// call on no object, 424 for a call on a Variant that holds no object, 383
// for a put on a property without a setter, 394 for a get on one without a
// getter, 449 for a missing required argument, 450 for too many; a member
// that fails passes on its own error.
//
//   ole::Invoke(zoom, "ColocarMarcoFOX", ole::Kind::Method);
//   ole::PutProperty(zoom, "nLeftMarco", std::int16_t{12});
//   ole::Variant x = ole::GetProperty(font, "Size");
//   ole::Variant title, text;
//   ole::CallByName(map, "Consulta", ole::Kind::Method,
//                   {u"000001", ole::ByRef(title), ole::ByRef(text)});
//
// An argument that is Missing takes the parameter's default. A method call
// on a property reads it, and a get on a method calls it, as automation
// callers that pass both flags expect.
#include <optional>
#include <string_view>

#include "platform/ole/object.h"

namespace ole {

Variant Invoke(const ObjectPtr& object, std::string_view name, Kind kind, Args args = {});
Variant Invoke(const ObjectPtr& object, DispId id, Kind kind, Args args = {});
Variant Invoke(const Variant& object, std::string_view name, Kind kind, Args args = {});

inline Variant CallByName(const ObjectPtr& object, std::string_view name, Kind kind, Args args = {}) {
  return Invoke(object, name, kind, std::move(args));
}
inline Variant CallByName(const Variant& object, std::string_view name, Kind kind, Args args = {}) {
  return Invoke(object, name, kind, std::move(args));
}

Variant GetProperty(const ObjectPtr& object, std::string_view name, Args index = {});
void PutProperty(const ObjectPtr& object, std::string_view name, Arg value);
void PutPropertyRef(const ObjectPtr& object, std::string_view name, ObjectPtr value);

// The dispatch id of a member name, as a host asks before calling by id.
std::optional<DispId> GetDispId(const Object& object, std::string_view name);

}  // namespace ole
