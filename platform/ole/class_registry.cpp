/*
 * Keeps one list of creatable classes and searches it linearly by either identifier. Registering
 * first drops the entries that clash with the new one, and creation looks an entry up and runs its
 * factory. A pointer from a lookup lasts only until its entry is replaced or unregistered.
 */
#include "platform/ole/class_registry.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/ole/error.h"

namespace ole {

namespace {

// Entries are held by pointer so that a FindClass result stays valid while
// other classes register.
std::vector<std::unique_ptr<ClassInfo>>& Registry() {
  static std::vector<std::unique_ptr<ClassInfo>> registry;
  return registry;
}

// Text that parses as a GUID is compared with the class identifier alone, other text with the
// programmatic identifier.
bool Matches(const ClassInfo& info, std::string_view id) {
  if (const std::optional<Guid> clsid = Guid::Parse(id)) return info.clsid == *clsid;
  return FoldCase(FromUtf8(info.progId)) == FoldCase(FromUtf8(id));
}

}  // namespace

void RegisterClass(ClassInfo info) {
  auto& registry = Registry();
  // Either identifier is enough to clash, so one registration can remove two older entries.
  std::erase_if(registry, [&](const std::unique_ptr<ClassInfo>& e) {
    return e->clsid == info.clsid || FoldCase(FromUtf8(e->progId)) == FoldCase(FromUtf8(info.progId));
  });
  registry.push_back(std::make_unique<ClassInfo>(std::move(info)));
}

bool UnregisterClass(std::string_view progIdOrClsid) {
  return std::erase_if(Registry(), [&](const std::unique_ptr<ClassInfo>& e) { return Matches(*e, progIdOrClsid); }) > 0;
}

const ClassInfo* FindClass(std::string_view progIdOrClsid) {
  for (const auto& e : Registry()) {
    if (Matches(*e, progIdOrClsid)) return e.get();
  }
  return nullptr;
}

ObjectPtr CreateObject(std::string_view progIdOrClsid) {
  const ClassInfo* info = FindClass(progIdOrClsid);
  // An entry with an empty factory fails like an unknown class instead of throwing
  // std::bad_function_call.
  if (info == nullptr || !info->create) throw RuntimeError(err::CannotCreateObject);
  ObjectPtr object = info->create();
  if (!object) throw RuntimeError(err::CannotCreateObject);
  return object;
}

}  // namespace ole
