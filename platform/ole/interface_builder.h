#pragma once
// Builds a class's dispatch interface once, as data, from its C++ members:
// the member function's signature supplies the parameter and result types
// and which parameters are by reference (a non-const reference), the list
// of P(...) supplies names and defaults. Arguments are converted here, in
// one place, by the automation rules (errors 13, 6 ...); a by-reference
// parameter writes its final value back into the caller's Variant (also
// when the member fails).
//
//   static const ole::Interface& Dispatch() {
//     static const ole::Interface face =
//         ole::InterfaceBuilder<ImgZoom>("_ImgZoom", kIid, kEarlierIids)
//             .variable("bActivoMoveZoom", 0x40030000, &ImgZoom::bActivoMoveZoom)
//             .method("ColocarMarco", 0x60030018, &ImgZoom::ColocarMarco,
//                     {P("nPosH"), P("nPosV"), P("nAncho").opt(), P("nAlto").opt()})
//             .property("ForeColor", 0x68030017, &ImgZoom::ForeColor, &ImgZoom::SetForeColor)
//             .get("hdc", 0x68030016, &ImgZoom::hdc)
//             .propertyRef("Picture", 0x6803000D, &ImgZoom::Picture, &ImgZoom::SetPicture)
//             .build();
//     return face;
//   }
//
// A member may also be a lambda taking the object first:
//   .get("Appearance", id, [](ImgZoom& z) { return z.surface.Appearance(); })
// Parameter types: see automation_type.h. Mistakes in a table (a name list
// of the wrong length, a default that does not convert, a required
// parameter after an optional one, a name or id used twice) throw
// std::logic_error when the table is built.
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ole/interface.h"

namespace ole {

// A parameter's name and, for an optional one, its default.
class P {
 public:
  explicit P(std::string name) : name_(std::move(name)) {}

  template <Automatable T>
  P opt(T defaultValue) const {
    return Optional(ToVariant(std::move(defaultValue)));
  }
  P opt(const char16_t* defaultValue) const { return Optional(ToVariant(defaultValue)); }
  // Optional without a default: a Variant parameter sees Missing, a typed
  // one the type's empty value (0, "", False, Nothing).
  P opt() const { return Optional(Variant::Missing()); }

  const std::string& name() const { return name_; }
  bool optional() const { return optional_; }
  const Variant& defaultValue() const { return default_; }

 private:
  P Optional(Variant value) const {
    P p = *this;
    p.optional_ = true;
    p.default_ = std::move(value);
    return p;
  }
  std::string name_;
  bool optional_ = false;
  Variant default_ = Variant::Missing();
};

namespace detail {

template <class... A>
struct TypeList {};

template <class F>
struct MemberSignature;
template <class B, class R, class... A>
struct MemberSignature<R (B::*)(A...)> {
  using Result = R;
  using Params = TypeList<A...>;
};
template <class B, class R, class... A>
struct MemberSignature<R (B::*)(A...) const> : MemberSignature<R (B::*)(A...)> {};
template <class B, class R, class... A>
struct MemberSignature<R (B::*)(A...) noexcept> : MemberSignature<R (B::*)(A...)> {};
template <class B, class R, class... A>
struct MemberSignature<R (B::*)(A...) const noexcept> : MemberSignature<R (B::*)(A...)> {};

// A lambda's call operator, less its first parameter (the object).
template <class F>
struct LambdaSignature;
template <class L, class R, class S, class... A>
struct LambdaSignature<R (L::*)(S, A...) const> {
  using Result = R;
  using Params = TypeList<A...>;
};
template <class L, class R, class S, class... A>
struct LambdaSignature<R (L::*)(S, A...)> : LambdaSignature<R (L::*)(S, A...) const> {};

template <class F>
struct CallableSignature : LambdaSignature<decltype(&F::operator())> {};
template <class F>
  requires std::is_member_function_pointer_v<F>
struct CallableSignature<F> : MemberSignature<F> {};

// One parameter during a call: the argument converted to the parameter's
// type, handed to the member, and for a by-reference parameter written back.
template <class A>
class Slot {
 public:
  using T = std::remove_cvref_t<A>;
  static_assert(Automatable<T>, "parameter type is not an automation type (see automation_type.h)");
  static_assert(!std::is_rvalue_reference_v<A>, "a parameter is a value or a reference");
  static constexpr bool kByRef = std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;

  explicit Slot(Arg& arg) : arg_(&arg), value_(AutomationType<T>::From(arg.value())) {}

  A pass() {
    if constexpr (std::is_reference_v<A>) {
      return value_;
    } else {
      return std::move(value_);
    }
  }
  void writeBack() {
    if constexpr (kByRef) {
      if (arg_->byRef()) arg_->value() = AutomationType<T>::To(value_);
    }
  }

 private:
  Arg* arg_;
  T value_;
};

template <class R>
constexpr VarType ResultType() {
  if constexpr (std::is_void_v<R>) {
    return VarType::vbEmpty;
  } else {
    return AutomationType<std::remove_cvref_t<R>>::kType;
  }
}

template <class R, class... A, class Call, std::size_t... I>
Variant CallWithSlots(std::span<Arg> args, Call&& call, std::index_sequence<I...>) {
  (void)args;
  std::tuple<Slot<A>...> slots{Slot<A>(args[I])...};  // converted left to right
  const auto writeBack = [&] { (std::get<I>(slots).writeBack(), ...); };
  try {
    if constexpr (std::is_void_v<R>) {
      call(std::get<I>(slots).pass()...);
      writeBack();
      return Variant();
    } else {
      Variant result = ToVariant<std::remove_cvref_t<R>>(call(std::get<I>(slots).pass()...));
      writeBack();
      return result;
    }
  } catch (...) {
    writeBack();
    throw;
  }
}

template <class C, class R, class F, class... A>
Thunk MakeThunk(F fn, TypeList<A...>) {
  return [fn](Object& self, std::span<Arg> args) -> Variant {
    C& target = static_cast<C&>(self);
    return CallWithSlots<R, A...>(
        args, [&](auto&&... xs) -> R { return std::invoke(fn, target, std::forward<decltype(xs)>(xs)...); },
        std::index_sequence_for<A...>{});
  };
}

std::vector<ParamInfo> NameParams(const std::string& where, std::vector<ParamInfo> params, const std::vector<P>& names,
                                  bool lastIsValue);

template <class... A>
std::vector<ParamInfo> MakeParams(const std::string& where, TypeList<A...>, const std::vector<P>& names,
                                  bool lastIsValue) {
  std::vector<ParamInfo> params{
      ParamInfo{.name = {}, .type = AutomationType<std::remove_cvref_t<A>>::kType, .byRef = Slot<A>::kByRef}...};
  return NameParams(where, std::move(params), names, lastIsValue);
}

}  // namespace detail

template <class C>
class InterfaceBuilder {
 public:
  InterfaceBuilder(std::string name, Guid iid, std::vector<Guid> earlier = {})
      : name_(std::move(name)), iid_(iid), earlier_(std::move(earlier)) {}

  template <class F>
  InterfaceBuilder& method(std::string name, DispId id, F fn, std::vector<P> params = {}) {
    return add(&Member::method, std::move(name), id, std::move(fn), params);
  }
  template <class F>
  InterfaceBuilder& get(std::string name, DispId id, F fn, std::vector<P> params = {}) {
    return add(&Member::get, std::move(name), id, std::move(fn), params);
  }
  template <class F>
  InterfaceBuilder& put(std::string name, DispId id, F fn, std::vector<P> params = {}) {
    return add(&Member::put, std::move(name), id, std::move(fn), params);
  }
  template <class F>
  InterfaceBuilder& putref(std::string name, DispId id, F fn, std::vector<P> params = {}) {
    return add(&Member::putRef, std::move(name), id, std::move(fn), params);
  }
  // get and put / get and putref.
  template <class G, class S>
  InterfaceBuilder& property(std::string name, DispId id, G getter, S setter) {
    get(name, id, std::move(getter));
    return put(std::move(name), id, std::move(setter));
  }
  template <class G, class S>
  InterfaceBuilder& propertyRef(std::string name, DispId id, G getter, S setter) {
    get(name, id, std::move(getter));
    return putref(std::move(name), id, std::move(setter));
  }

  // A public variable: get returns it, put (putref for an object, both for
  // a Variant) only stores it.
  template <class T, class B>
  InterfaceBuilder& variable(std::string name, DispId id, T B::*field) {
    static_assert(std::is_base_of_v<B, C>);
    static_assert(Automatable<T>, "variable type is not an automation type (see automation_type.h)");
    Member& m = entry(name, id);
    const VarType type = AutomationType<T>::kType;
    set(m.get, Accessor{{}, type, [field](Object& self, std::span<Arg>) {
                          return ToVariant<T>(static_cast<C&>(self).*field);
                        }});
    Accessor store{{ParamInfo{.name = "value", .type = type}}, VarType::vbEmpty,
                   [field](Object& self, std::span<Arg> args) {
                     static_cast<C&>(self).*field = AutomationType<T>::From(args[0].value());
                     return Variant();
                   }};
    if (type != VarType::vbObject) set(m.put, store);
    if (type == VarType::vbObject || type == VarType::vbVariant) set(m.putRef, store);
    return *this;
  }

  Interface build() { return Interface(std::move(name_), iid_, std::move(earlier_), std::move(members_)); }

 private:
  template <class F>
  InterfaceBuilder& add(std::optional<Accessor> Member::*slot, std::string name, DispId id, F fn,
                        const std::vector<P>& names) {
    using Sig = detail::CallableSignature<F>;
    using R = typename Sig::Result;
    Member& m = entry(name, id);
    const bool setter = slot == &Member::put || slot == &Member::putRef;
    Accessor a{detail::MakeParams(name_ + "." + name, typename Sig::Params{}, names, setter), detail::ResultType<R>(),
               detail::MakeThunk<C, R>(std::move(fn), typename Sig::Params{})};
    if (setter && a.params.empty()) throw std::logic_error(name_ + "." + name + ": a setter takes the value");
    set(m.*slot, std::move(a));
    return *this;
  }

  Member& entry(const std::string& name, DispId id) {
    for (Member& m : members_) {
      if (FoldCase(FromUtf8(m.name)) == FoldCase(FromUtf8(name))) {
        if (m.id != id) throw std::logic_error(name_ + "." + name + ": accessors with different dispatch ids");
        return m;
      }
    }
    members_.push_back(Member{.name = name, .id = id, .method = {}, .get = {}, .put = {}, .putRef = {}});
    return members_.back();
  }

  void set(std::optional<Accessor>& slot, Accessor a) {
    if (slot) throw std::logic_error(name_ + ": an accessor declared twice");
    slot = std::move(a);
  }

  std::string name_;
  Guid iid_;
  std::vector<Guid> earlier_;
  std::vector<Member> members_;
};

}  // namespace ole
