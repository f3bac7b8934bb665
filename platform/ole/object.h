#pragma once
// The dispatch object: the base of every object that hosts and controls
// reach late-bound. A class says which dispatch interface it has (built once
// with InterfaceBuilder) and, when it raises events, which event interface;
// objects live in std::shared_ptr (ole::ObjectPtr).
//
//   class ImgZoom : public ole::Object {
//    public:
//     const ole::Interface& dispatchInterface() const override { return Dispatch(); }
//     const ole::EventInterface* eventInterface() const override { return &Events(); }
//     void OnClick() { RaiseEvent("MouseDown", Button, Shift, X, Y); }  // by-ref args come back
//   };
//
// Events reach only connected sinks (Advise); with none connected an event
// is dropped. A sink may call back into the object, raise further events,
// connect or disconnect while an event is being raised. A run-time error
// thrown by a sink goes back to the raiser, as an error in an event handler
// does. Raising counts as a nested call (call_depth.h): an event raised from
// within its own handlers without end fails with error 28.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/ole/call_depth.h"
#include "platform/ole/event_interface.h"
#include "platform/ole/interface.h"

namespace ole {

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  virtual const Interface& dispatchInterface() const = 0;
  virtual const EventInterface* eventInterface() const { return nullptr; }

  // Whether a query for the interface succeeds: the generic object
  // interfaces, the dispatch interface's identifier or an earlier one.
  bool Supports(const Guid& iid) const;

  // Connects a sink to the event interface; the cookie for Unadvise, 0 when
  // the class raises no events. The second form first checks the
  // identifier the host asks for (current or earlier): 0 when it isn't.
  std::uint32_t Advise(EventSink sink);
  std::uint32_t Advise(const Guid& eventIid, EventSink sink);
  bool Unadvise(std::uint32_t cookie);

 protected:
  Object() = default;

  // Raises the named event to every connected sink. The arguments are the
  // event's parameters in order: values are converted to the declared
  // types; a by-reference parameter given a variable receives what the
  // sinks wrote. Naming an undeclared event, or the wrong number of
  // arguments, is a std::logic_error.
  template <class... A>
  void RaiseEvent(std::string_view name, A&&... args);

 private:
  struct Connection {
    std::uint32_t cookie;
    std::shared_ptr<const EventSink> sink;
  };

  const EventDecl& EventToRaise(std::string_view name, std::size_t argc) const;
  bool Connected(std::uint32_t cookie) const;

  template <class X>
    requires Automatable<std::remove_cvref_t<X>>
  static Variant EventValue(const X& x) {
    return ToVariant<std::remove_cvref_t<X>>(x);
  }
  static Variant EventValue(const char16_t* text) { return ToVariant(text); }

  template <class Tuple, std::size_t... I>
  void Deliver(const EventDecl& event, Tuple& refs, std::index_sequence<I...>);

  std::vector<Connection> connections_;
  std::uint32_t nextCookie_ = 1;
};

template <class... A>
void Object::RaiseEvent(std::string_view name, A&&... args) {
  const EventDecl& event = EventToRaise(name, sizeof...(A));
  if (connections_.empty()) return;
  std::tuple<A&&...> refs(std::forward<A>(args)...);
  Deliver(event, refs, std::index_sequence_for<A...>{});
}

template <class Tuple, std::size_t... I>
void Object::Deliver(const EventDecl& event, Tuple& refs, std::index_sequence<I...>) {
  std::array<Variant, sizeof...(I)> values{ChangeType(EventValue(std::get<I>(refs)), event.params[I].type)...};
  // Sinks and the object itself stay alive while they run, whatever a sink
  // connects, disconnects or releases.
  const std::vector<Connection> snapshot = connections_;
  const auto keepAlive = weak_from_this().lock();
  const NestedCall nested;
  for (const Connection& c : snapshot) {
    if (!Connected(c.cookie)) continue;
    (*c.sink)(event, std::span<Variant>(values));
    const auto writeBack = [&]<std::size_t K>(std::integral_constant<std::size_t, K>) {
      if (!event.params[K].byRef) return;
      values[K] = ChangeType(values[K], event.params[K].type);
      using Ref = std::tuple_element_t<K, Tuple>;
      using T = std::remove_cvref_t<Ref>;
      if constexpr (std::is_lvalue_reference_v<Ref> && !std::is_const_v<std::remove_reference_t<Ref>> &&
                    Automatable<T>) {
        std::get<K>(refs) = AutomationType<T>::From(values[K]);
      }
    };
    (writeBack(std::integral_constant<std::size_t, I>{}), ...);
    (void)writeBack;  // an event without parameters writes nothing back
  }
}

}  // namespace ole
