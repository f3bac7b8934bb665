#pragma once
// One argument of a late-bound call: a value, or a reference to the
// caller's Variant that a by-reference parameter writes back into.
//
//   ole::Variant shown(ole::VbFalse);
//   ole::CallByName(map, "ClickZoom", ole::Kind::Method,
//                   {button, shift, x, y, ole::ByRef(shown)});
#include <type_traits>
#include <vector>

#include "platform/ole/automation_type.h"

namespace ole {

class Arg {
 public:
  Arg(Variant value) : own_(std::move(value)) {}  // NOLINT: a value argument
  template <Automatable T>
    requires(!std::same_as<T, Variant>)
  Arg(T value) : own_(ToVariant(std::move(value))) {}  // NOLINT: exact type
  Arg(const char16_t* text) : own_(ToVariant(text)) {}  // NOLINT

  static Arg Ref(Variant& target) {
    Arg a{Variant()};
    a.ref_ = &target;
    return a;
  }

  bool byRef() const { return ref_ != nullptr; }
  Variant& value() { return ref_ ? *ref_ : own_; }
  const Variant& value() const { return ref_ ? *ref_ : own_; }

 private:
  Variant own_;
  Variant* ref_ = nullptr;
};

inline Arg ByRef(Variant& target) { return Arg::Ref(target); }

using Args = std::vector<Arg>;

}  // namespace ole
