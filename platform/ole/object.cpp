/*
 * Answers interface queries and keeps the list of connected event sinks. Advise appends a sink
 * under a new cookie and Unadvise removes it; the raising template validates its event here, walks
 * a copy of the list and asks Connected before each sink, so one disconnected midway is skipped.
 */
#include "platform/ole/object.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ole {

Object::~Object() = default;

bool Object::Supports(const Guid& iid) const {
  return iid == kIidUnknown || iid == kIidDispatch || dispatchInterface().Answers(iid);
}

std::uint32_t Object::Advise(EventSink sink) {
  if (eventInterface() == nullptr || !sink) return 0;
  // Counting starts at 1, which leaves 0 to mean failure, and a removed cookie isn't reissued
  // until the 32-bit counter wraps.
  const std::uint32_t cookie = nextCookie_++;
  connections_.push_back(Connection{cookie, std::make_shared<const EventSink>(std::move(sink))});
  return cookie;
}

std::uint32_t Object::Advise(const Guid& eventIid, EventSink sink) {
  const EventInterface* events = eventInterface();
  if (events == nullptr || !events->Answers(eventIid)) return 0;
  return Advise(std::move(sink));
}

bool Object::Unadvise(std::uint32_t cookie) {
  const auto it =
      std::find_if(connections_.begin(), connections_.end(), [&](const Connection& c) { return c.cookie == cookie; });
  if (it == connections_.end()) return false;
  connections_.erase(it);
  return true;
}

bool Object::Connected(std::uint32_t cookie) const {
  return std::any_of(connections_.begin(), connections_.end(), [&](const Connection& c) { return c.cookie == cookie; });
}

// RaiseEvent calls this before looking for sinks, so a wrong name or count throws even when nobody
// listens.
const EventDecl& Object::EventToRaise(std::string_view name, std::size_t argc) const {
  const EventInterface* events = eventInterface();
  const EventDecl* event = events ? events->Find(name) : nullptr;
  if (event == nullptr) throw std::logic_error("raising undeclared event " + std::string(name));
  if (event->params.size() != argc) {
    throw std::logic_error("event " + event->name + " raised with " + std::to_string(argc) + " arguments");
  }
  return *event;
}

}  // namespace ole
