#include "platform/ole/invoke.h"

#include <new>

#include "platform/ole/call_depth.h"

namespace ole {

namespace {

[[noreturn]] void Fail(std::int32_t number) { throw RuntimeError(number); }

// Put and PutRef never stand in for each other: a put on a member that has only putRef ends in
// MemberNotSupported, not PropertyReadOnly.
const Accessor& Select(const Member& m, Kind kind) {
  const bool hasSetter = m.put || m.putRef;
  switch (kind) {
    case Kind::Method:
      if (m.method) return *m.method;
      if (m.get) return *m.get;
      break;
    case Kind::Get:
      if (m.get) return *m.get;
      if (m.method) return *m.method;
      if (hasSetter) Fail(err::PropertyWriteOnly);
      break;
    case Kind::Put:
      if (m.put) return *m.put;
      if (!hasSetter && m.get) Fail(err::PropertyReadOnly);
      break;
    case Kind::PutRef:
      if (m.putRef) return *m.putRef;
      if (!hasSetter && m.get) Fail(err::PropertyReadOnly);
      break;
  }
  Fail(err::MemberNotSupported);
}

Variant Call(Object& object, const Member* member, Kind kind, Args& args) {
  if (member == nullptr) Fail(err::MemberNotSupported);
  const Accessor& accessor = Select(*member, kind);
  const std::vector<ParamInfo>& params = accessor.params;
  if (args.size() > params.size()) Fail(err::WrongArgumentCount);
  Args full;
  full.reserve(params.size());
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (i < args.size() && !args[i].value().isMissing()) {
      full.push_back(args[i]);  // a reference stays a reference to the caller's Variant
    } else if (params[i].optional) {
      full.emplace_back(params[i].defaultValue);
    } else {
      Fail(err::ArgumentNotOptional);
    }
  }
  try {
    const NestedCall nested;
    return accessor.call(object, full);
  } catch (const std::bad_alloc&) {
    Fail(err::OutOfMemory);
  }
}

Object& Target(const ObjectPtr& object) {
  if (!object) Fail(err::ObjectNotSet);
  return *object;
}

}  // namespace

// The callee may drop the caller's reference to it; the call keeps its own.
Variant Invoke(const ObjectPtr& object, std::string_view name, Kind kind, Args args) {
  const ObjectPtr keep = object;
  Object& target = Target(keep);
  return Call(target, target.dispatchInterface().Find(name), kind, args);
}

Variant Invoke(const ObjectPtr& object, DispId id, Kind kind, Args args) {
  const ObjectPtr keep = object;
  Object& target = Target(keep);
  return Call(target, target.dispatchInterface().Find(id), kind, args);
}

Variant Invoke(const Variant& object, std::string_view name, Kind kind, Args args) {
  const ObjectPtr* held = object.get<ObjectPtr>();
  // A Variant holding an empty object reference passes this test and fails in Target with
  // ObjectNotSet instead.
  if (held == nullptr) Fail(err::ObjectRequired);
  return Invoke(*held, name, kind, std::move(args));
}

Variant GetProperty(const ObjectPtr& object, std::string_view name, Args index) {
  return Invoke(object, name, Kind::Get, std::move(index));
}

void PutProperty(const ObjectPtr& object, std::string_view name, Arg value) {
  // The value is the only argument, so a setter that also requires an index fails here with
  // ArgumentNotOptional.
  Invoke(object, name, Kind::Put, Args{std::move(value)});
}

void PutPropertyRef(const ObjectPtr& object, std::string_view name, ObjectPtr value) {
  Invoke(object, name, Kind::PutRef, Args{Arg(Variant(std::move(value)))});
}

std::optional<DispId> GetDispId(const Object& object, std::string_view name) {
  const Member* m = object.dispatchInterface().Find(name);
  if (m == nullptr) return std::nullopt;
  return m->id;
}

}  // namespace ole
