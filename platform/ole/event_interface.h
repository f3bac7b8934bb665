#pragma once
// An object's event interface as data: the events it raises, each with its
// dispatch id and parameters (name, type, by reference). Declared once per
// class; the parameter types come from the template arguments, a non-const
// reference marking a by-reference parameter, as in member signatures.
//
//   static const ole::EventInterface events =
//       ole::EventInterfaceBuilder("__ImgZoom", kEventIid, kEarlierEventIids)
//           .event<std::int16_t&>("KeyPress", 1, {"KeyAscii"})
//           .event<std::int16_t, std::int16_t, float, float>("CementerioClickZoom", 8,
//                                                           {"Button", "Shift", "PosH", "PosV"})
//           .event<>("Click", 6)
//           .build();
//
// A host connects an EventSink (object.h: Advise) and receives every event
// raised with its declaration and its arguments; writing an argument of a
// by-reference parameter hands the value back to the raiser.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/ole/interface.h"

namespace ole {

struct EventParam {
  std::string name;
  VarType type = VarType::vbVariant;
  bool byRef = false;
};

struct EventDecl {
  std::string name;  // UTF-8
  DispId id = 0;
  std::vector<EventParam> params;
};

using EventSink = std::function<void(const EventDecl& event, std::span<Variant> args)>;

class EventInterface {
 public:
  // Throws std::logic_error when two events share a name or a dispatch id.
  EventInterface(std::string name, Guid iid, std::vector<Guid> earlier, std::vector<EventDecl> events);

  const std::string& name() const { return name_; }
  const Guid& iid() const { return iid_; }
  bool Answers(const Guid& iid) const;  // current or earlier identifier
  const EventDecl* Find(std::string_view name) const;  // without regard to case
  const EventDecl* Find(DispId id) const;
  const std::vector<EventDecl>& events() const { return events_; }

 private:
  std::string name_;
  Guid iid_;
  std::vector<Guid> earlier_;
  std::vector<EventDecl> events_;
  std::vector<String> keys_;  // folded names, for lookup by name
};

class EventInterfaceBuilder {
 public:
  EventInterfaceBuilder(std::string name, Guid iid, std::vector<Guid> earlier = {})
      : name_(std::move(name)), iid_(iid), earlier_(std::move(earlier)) {}

  template <class... A>
  EventInterfaceBuilder& event(std::string name, DispId id, std::vector<std::string> paramNames = {}) {
    static_assert((Automatable<std::remove_cvref_t<A>> && ...), "event parameter type is not an automation type");
    std::vector<EventParam> params{EventParam{
        .name = {},
        .type = AutomationType<std::remove_cvref_t<A>>::kType,
        .byRef = std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>}...};
    return add(std::move(name), id, std::move(params), paramNames);
  }

  EventInterface build() { return EventInterface(std::move(name_), iid_, std::move(earlier_), std::move(events_)); }

 private:
  EventInterfaceBuilder& add(std::string name, DispId id, std::vector<EventParam> params,
                             const std::vector<std::string>& names);

  std::string name_;
  Guid iid_;
  std::vector<Guid> earlier_;
  std::vector<EventDecl> events_;
};

}  // namespace ole
