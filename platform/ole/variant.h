#pragma once
// The automation variant: Empty, Null, 16-bit and 32-bit integers, 8-bit
// unsigned, 32-bit and 64-bit floats, currency, string, boolean, object
// reference and Missing (an omitted optional argument). Construction is
// explicit and by exact type only; a value changes type only through the
// conversions of convert.h (CInt, CStr, ChangeType ...).
//
//   ole::Variant v(std::int16_t{5});     v.type() == ole::VarType::vbInteger
//   ole::Variant s(u"texto");            ole::Variant::Null()
//   if (const float* f = v.get<float>()) ...
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <variant>

#include "platform/ole/bool.h"
#include "platform/ole/currency.h"
#include "platform/ole/string.h"

namespace ole {

class Object;
using ObjectPtr = std::shared_ptr<Object>;

// Type codes as the automation runtime numbers them (VarType).
enum class VarType : std::uint16_t {
  vbEmpty = 0,
  vbNull = 1,
  vbInteger = 2,
  vbLong = 3,
  vbSingle = 4,
  vbDouble = 5,
  vbCurrency = 6,
  vbString = 8,
  vbObject = 9,
  vbError = 10,  // Missing is an error value
  vbBoolean = 11,
  vbVariant = 12,  // "any type", for parameter declarations
  vbByte = 17,
};

class Variant {
 public:
  Variant() = default;  // Empty
  static Variant Null();
  static Variant Missing();
  static Variant Nothing();  // an object reference to no object

  explicit Variant(std::int16_t v) : value_(v) {}
  explicit Variant(std::int32_t v) : value_(v) {}
  explicit Variant(std::uint8_t v) : value_(v) {}
  explicit Variant(float v) : value_(v) {}
  explicit Variant(double v) : value_(v) {}
  explicit Variant(Currency v) : value_(v) {}
  explicit Variant(String v) : value_(std::move(v)) {}
  explicit Variant(const char16_t* v) : value_(String(v)) {}
  explicit Variant(Bool v) : value_(v) {}
  explicit Variant(ObjectPtr v) : value_(std::move(v)) {}
  // Any other type (bool, char, long, size_t ...) is a compile error: say
  // which automation type is meant.
  template <class T>
  explicit Variant(T) = delete;

  VarType type() const;
  bool isEmpty() const { return value_.index() == 0; }
  bool isNull() const { return std::holds_alternative<NullTag>(value_); }
  bool isMissing() const { return std::holds_alternative<MissingTag>(value_); }
  bool isObject() const { return std::holds_alternative<ObjectPtr>(value_); }
  bool isString() const { return std::holds_alternative<String>(value_); }

  // The held value when it is exactly of type T, else nullptr.
  template <class T>
  const T* get() const {
    return std::get_if<T>(&value_);
  }

  // Same type and same value (objects: the same object). Not the
  // runtime's "=" comparison, which converts.
  friend bool operator==(const Variant& a, const Variant& b);

 private:
  struct NullTag {
    friend bool operator==(NullTag, NullTag) = default;
  };
  struct MissingTag {
    friend bool operator==(MissingTag, MissingTag) = default;
  };
  std::variant<std::monostate, NullTag, std::int16_t, std::int32_t, std::uint8_t, float, double, Currency, String,
               Bool, ObjectPtr, MissingTag>
      value_;
};

// The type's name as the runtime gives it ("Integer", "String" ...).
const char* TypeName(VarType type);

// For test and log output: the type and the value, e.g. `Integer 5`,
// `String "a"`, `Object`, `Nothing`.
std::ostream& operator<<(std::ostream& out, const Variant& v);

}  // namespace ole
