#pragma once
// The C++ types that stand for automation types in member signatures,
// event declarations and typed property-bag reads, and the one place where
// a Variant becomes such a value and back:
//
//   std::int16_t (Integer)   std::int32_t (Long)    std::uint8_t (Byte)
//   float (Single)           double (Double)        ole::Currency
//   ole::String              ole::Bool (Boolean)    ole::Variant (any)
//   ole::ObjectPtr, std::shared_ptr<T> for T derived from ole::Object
//
// From() converts by the automation rules (errors 13, 6, 94 ...); To() is
// exact. A type without a specialisation (bool, long ...) does not compile.
#include <concepts>
#include <memory>
#include <type_traits>

#include "platform/ole/convert.h"
#include "platform/ole/error.h"
#include "platform/ole/variant.h"

namespace ole {

template <class T>
struct AutomationType;

template <class T, VarType kVarType, T (*kFrom)(const Variant&)>
struct AutomationTypeOf {
  static constexpr VarType kType = kVarType;
  static T From(const Variant& v) { return kFrom(v); }
  static Variant To(T value) { return Variant(std::move(value)); }
};

template <>
struct AutomationType<std::int16_t> : AutomationTypeOf<std::int16_t, VarType::vbInteger, CInt> {};
template <>
struct AutomationType<std::int32_t> : AutomationTypeOf<std::int32_t, VarType::vbLong, CLng> {};
template <>
struct AutomationType<std::uint8_t> : AutomationTypeOf<std::uint8_t, VarType::vbByte, CByte> {};
template <>
struct AutomationType<float> : AutomationTypeOf<float, VarType::vbSingle, CSng> {};
template <>
struct AutomationType<double> : AutomationTypeOf<double, VarType::vbDouble, CDbl> {};
template <>
struct AutomationType<Currency> : AutomationTypeOf<Currency, VarType::vbCurrency, CCur> {};
template <>
struct AutomationType<String> : AutomationTypeOf<String, VarType::vbString, CStr> {};
template <>
struct AutomationType<Bool> : AutomationTypeOf<Bool, VarType::vbBoolean, CBool> {};
template <>
struct AutomationType<ObjectPtr> : AutomationTypeOf<ObjectPtr, VarType::vbObject, CObj> {};

template <>
struct AutomationType<Variant> {
  static constexpr VarType kType = VarType::vbVariant;
  static Variant From(const Variant& v) { return v; }
  static Variant To(Variant v) { return v; }
};

// A reference to a particular class: another class's object is a type
// mismatch.
template <class T>
  requires(std::derived_from<T, Object> && !std::same_as<T, Object>)
struct AutomationType<std::shared_ptr<T>> {
  static constexpr VarType kType = VarType::vbObject;
  static std::shared_ptr<T> From(const Variant& v) {
    const ObjectPtr object = CObj(v);
    if (!object) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(object);
    if (!typed) throw RuntimeError(err::TypeMismatch);
    return typed;
  }
  static Variant To(std::shared_ptr<T> value) { return Variant(ObjectPtr(std::move(value))); }
};

template <class T>
concept Automatable = requires(const Variant& v) {
  { AutomationType<T>::kType } -> std::convertible_to<VarType>;
  AutomationType<T>::From(v);
};

// A Variant of an automatable value, exactly (a char16_t literal is a String).
template <Automatable T>
Variant ToVariant(T value) {
  return AutomationType<T>::To(std::move(value));
}
inline Variant ToVariant(const char16_t* text) { return Variant(String(text)); }

}  // namespace ole
