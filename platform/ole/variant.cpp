/*
 * Builds the special variants, tells a variant's type and compares and prints variants. The type
 * is not stored apart: it is derived from the alternative that value_ holds, so the two cannot
 * disagree. Printing relies on that type for its first word and then adds the value.
 */
#include "platform/ole/variant.h"

#include <ostream>

namespace ole {

Variant Variant::Null() {
  Variant v;
  v.value_ = NullTag{};
  return v;
}

Variant Variant::Missing() {
  Variant v;
  v.value_ = MissingTag{};
  return v;
}

Variant Variant::Nothing() { return Variant(ObjectPtr()); }

VarType Variant::type() const {
  // Each alternative has its own exact overload, so the small integer types are not converted into
  // one another. Missing reports vbError and has no type of its own.
  struct Visitor {
    VarType operator()(std::monostate) const { return VarType::vbEmpty; }
    VarType operator()(NullTag) const { return VarType::vbNull; }
    VarType operator()(std::int16_t) const { return VarType::vbInteger; }
    VarType operator()(std::int32_t) const { return VarType::vbLong; }
    VarType operator()(std::uint8_t) const { return VarType::vbByte; }
    VarType operator()(float) const { return VarType::vbSingle; }
    VarType operator()(double) const { return VarType::vbDouble; }
    VarType operator()(Currency) const { return VarType::vbCurrency; }
    VarType operator()(const String&) const { return VarType::vbString; }
    VarType operator()(Bool) const { return VarType::vbBoolean; }
    VarType operator()(const ObjectPtr&) const { return VarType::vbObject; }
    VarType operator()(MissingTag) const { return VarType::vbError; }
  };
  return std::visit(Visitor{}, value_);
}

// Values of different types are unequal even when the numbers match: Integer 10 is not Long 10. A
// Double NaN differs even from itself.
bool operator==(const Variant& a, const Variant& b) { return a.value_ == b.value_; }

const char* TypeName(VarType type) {
  switch (type) {
    case VarType::vbEmpty: return "Empty";
    case VarType::vbNull: return "Null";
    case VarType::vbInteger: return "Integer";
    case VarType::vbLong: return "Long";
    case VarType::vbSingle: return "Single";
    case VarType::vbDouble: return "Double";
    case VarType::vbCurrency: return "Currency";
    case VarType::vbString: return "String";
    case VarType::vbObject: return "Object";
    case VarType::vbError: return "Error";
    case VarType::vbBoolean: return "Boolean";
    case VarType::vbVariant: return "Variant";
    case VarType::vbByte: return "Byte";
  }
  return "Unknown";
}

std::ostream& operator<<(std::ostream& out, const Variant& v) {
  // Missing and objects are handled first, since the type name alone would print Error for the one
  // and would not tell Nothing from a live object.
  if (v.isMissing()) return out << "Missing";
  if (const auto* o = v.get<ObjectPtr>()) return out << (*o ? "Object" : "Nothing");
  out << TypeName(v.type());
  if (const auto* x = v.get<std::int16_t>()) out << ' ' << *x;
  if (const auto* x = v.get<std::int32_t>()) out << ' ' << *x;
  // Widened to int because a stream prints an 8-bit integer as a character.
  if (const auto* x = v.get<std::uint8_t>()) out << ' ' << static_cast<int>(*x);
  if (const auto* x = v.get<float>()) out << ' ' << *x;
  if (const auto* x = v.get<double>()) out << ' ' << *x;
  if (const auto* x = v.get<Currency>()) out << ' ' << x->toDouble();
  // Quotes and control characters inside are not escaped, so this output is for reading and not
  // for loading again.
  if (const auto* x = v.get<String>()) out << " \"" << ToUtf8(*x) << '"';
  if (const auto* x = v.get<Bool>()) out << (*x ? " True" : " False");
  return out;
}

}  // namespace ole
