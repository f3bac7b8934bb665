/*
 * Keeps a class's events in a list and finds them by name or dispatch id. The builder gathers
 * declarations through add, and the constructor of the finished interface checks them against each
 * other, so a duplicate surfaces at build and not at the call that declared it.
 */
#include "platform/ole/event_interface.h"

#include <algorithm>
#include <stdexcept>

namespace ole {

EventInterface::EventInterface(std::string name, Guid iid, std::vector<Guid> earlier, std::vector<EventDecl> events)
    : name_(std::move(name)), iid_(iid), earlier_(std::move(earlier)), events_(std::move(events)) {
  for (std::size_t i = 0; i < events_.size(); ++i) {
    // keys_ runs parallel to events_: an index found in one serves the other.
    keys_.push_back(FoldCase(FromUtf8(events_[i].name)));
    for (std::size_t j = 0; j < i; ++j) {
      if (keys_[i] == keys_[j] || events_[i].id == events_[j].id) {
        throw std::logic_error(name_ + ": events " + events_[j].name + " and " + events_[i].name + " clash");
      }
    }
  }
}

bool EventInterface::Answers(const Guid& iid) const {
  return iid == iid_ || std::find(earlier_.begin(), earlier_.end(), iid) != earlier_.end();
}

const EventDecl* EventInterface::Find(std::string_view name) const {
  const String key = FoldCase(FromUtf8(name));
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    // Points into events_, so it must not outlive this interface.
    if (keys_[i] == key) return &events_[i];
  }
  return nullptr;
}

const EventDecl* EventInterface::Find(DispId id) const {
  for (const EventDecl& e : events_) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

EventInterfaceBuilder& EventInterfaceBuilder::add(std::string name, DispId id, std::vector<EventParam> params,
                                                  const std::vector<std::string>& names) {
  // Checked before anything is stored, so a mismatch leaves the builder's list as it was. An empty
  // list is allowed and yields Arg1, Arg2 and so on.
  if (!names.empty() && names.size() != params.size()) {
    throw std::logic_error(name_ + "." + name + ": " + std::to_string(names.size()) + " parameter names for " +
                           std::to_string(params.size()) + " parameters");
  }
  for (std::size_t i = 0; i < params.size(); ++i) {
    params[i].name = names.empty() ? "Arg" + std::to_string(i + 1) : names[i];
  }
  events_.push_back(EventDecl{std::move(name), id, std::move(params)});
  return *this;
}

}  // namespace ole
