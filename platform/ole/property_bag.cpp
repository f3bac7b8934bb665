/*
 * Stores named values in two parallel vectors, the entries and their case-folded names, where the
 * same index means the same property. Writing a value equal to its default removes the entry
 * instead of storing it, so a reader gets that value back only by passing the same default.
 */
#include "platform/ole/property_bag.h"

#include <algorithm>

namespace ole {

namespace {

bool ValidName(std::string_view name) {
  if (name.empty() || name.size() > PropertyBag::kMaxNameBytes) return false;
  if (name.front() == '#' || name.front() == ' ' || name.back() == ' ') return false;
  for (const char c : name) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the
    // control-character test without this cast.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || c == '=') return false;
  }
  return ToUtf8(FromUtf8(name)) == name;  // valid UTF-8 survives the round trip
}

// Whether a written value counts as its default: numbers (booleans and Empty
// among them) by value, strings exactly (Empty as ""), objects by identity
// (Empty as Nothing), Null only as Null.
bool EqualsDefault(const Variant& v, const Variant& d) {
  if (v.isObject() || d.isObject()) {
    const ObjectPtr a = v.isEmpty() ? nullptr : (v.isObject() ? *v.get<ObjectPtr>() : nullptr);
    const ObjectPtr b = d.isEmpty() ? nullptr : (d.isObject() ? *d.get<ObjectPtr>() : nullptr);
    // A number also yields a null pointer above, so without this test 0 would match a default of
    // Nothing.
    const bool bothObjects = (v.isObject() || v.isEmpty()) && (d.isObject() || d.isEmpty());
    return bothObjects && a == b;
  }
  if (v.isNull() || d.isNull()) return v.isNull() && d.isNull();
  if (v.isString() || d.isString()) {
    const String a = v.isString() ? *v.get<String>() : String();
    const String b = d.isString() ? *d.get<String>() : String();
    // The type tests matter here too: 0 against "" gives two empty strings but isn't a match.
    return (v.isString() || v.isEmpty()) && (d.isString() || d.isEmpty()) && a == b;
  }
  if (HoldsNumber(v) && HoldsNumber(d)) return CDbl(v) == CDbl(d);
  return false;
}

}  // namespace

PropertyBagError::PropertyBagError(int line, std::string reason)
    : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + reason : reason),
      line_(line),
      reason_(std::move(reason)) {}

// The pointer leads into entries_, so a later write to the bag may invalidate it.
const Variant* PropertyBag::Find(std::string_view name) const {
  const auto it = std::find(keys_.begin(), keys_.end(), FoldCase(FromUtf8(name)));
  return it == keys_.end() ? nullptr : &entries_[static_cast<std::size_t>(it - keys_.begin())].value;
}

void PropertyBag::WriteProperty(std::string_view name, const Variant& value, const Variant& defaultValue) {
  if (!ValidName(name)) throw RuntimeError(err::InvalidProcedureCall);
  String key = FoldCase(FromUtf8(name));
  const auto at = static_cast<std::size_t>(std::find(keys_.begin(), keys_.end(), key) - keys_.begin());
  const bool present = at < keys_.size();
  // A Missing default turns the comparison off, and the value is then stored whatever it is.
  if (!defaultValue.isMissing() && EqualsDefault(value, defaultValue)) {
    if (present) {
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
      keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return;
  }
  if (present) {
    // Only the value changes: the entry keeps its position and the spelling of its first write.
    // The size limit below applies to new names only.
    entries_[at].value = value;
    return;
  }
  if (entries_.size() >= kMaxEntries) throw RuntimeError(err::OutOfMemory);
  entries_.push_back(Entry{std::string(name), value});
  // Both vectors must grow and shrink together, or Find would return another property's value.
  keys_.push_back(std::move(key));
}

Variant PropertyBag::ReadProperty(std::string_view name, const Variant& defaultValue) const {
  if (const Variant* v = Find(name)) return *v;
  if (defaultValue.isMissing()) throw RuntimeError(err::DataValueNotFound);
  return defaultValue;
}

}  // namespace ole
