// Late-bound commands: set, setref, get, call, let, and the handlers that
// run when a connected object raises an event.
#include "host/runner/state.h"
#include "platform/ole/convert.h"
#include "platform/ole/invoke.h"

namespace host::runner {
namespace {

void Store(State& s, const std::optional<std::string>& variable, ole::Variant value) {
  if (variable) s.Variable(*variable) = std::move(value);
}

// Whether calling the member as a method gives a value to print: a function
// or a property read. The member is looked up on the object called and, for
// a control held by its extender, on the control behind it.
bool GivesValue(const Sited& sited, const std::string& member, const ole::Variant& result) {
  for (const ole::ObjectPtr& object : {sited.object, sited.control}) {
    if (!object) continue;
    if (const ole::Member* m = object->dispatchInterface().Find(member))
      return m->method ? m->method->result != ole::VarType::vbEmpty : m->get.has_value();
  }
  return !result.isEmpty();
}

}  // namespace

void RunSet(State& s, const script::Set& c, int line) {
  Named* target = s.Require(c.object, line);
  if (!target) return;
  const std::string name = target->name;
  const ole::ObjectPtr object = target->sited.object;
  // A variable goes by reference: a let that takes its value so may write
  // back into it (a clamped value).
  const bool variable = c.value.kind == script::Value::Kind::Variable && !c.byReference;
  const std::optional<ole::Variant> value = variable ? std::nullopt : s.Evaluate(c.value, line);
  if (!variable && !value) return;
  try {
    if (variable) {
      ole::PutProperty(object, c.property, ole::ByRef(s.Variable(c.value.text)));
    } else if (c.byReference) {
      ole::PutPropertyRef(object, c.property, ole::CObj(*value));
    } else {
      ole::PutProperty(object, c.property, ole::Arg(*value));
    }
  } catch (const ole::RuntimeError& error) {
    s.Print(ErrorLine(name, c.property, error));
  }
}

void RunSetParam(State& s, const script::SetParam& c, int line) {
  if (std::optional<ole::Variant> value = s.Evaluate(c.value, line)) s.Variable(c.variable) = std::move(*value);
}

void RunGet(State& s, const script::Get& c, int line) {
  Named* target = s.Require(c.object, line);
  if (!target) return;
  const std::string name = target->name;
  try {
    ole::Variant value = ole::GetProperty(target->sited.object, c.property);
    s.Print(name + "." + c.property + " = " + s.Text(value));
    Store(s, c.storeIn, std::move(value));
  } catch (const ole::RuntimeError& error) {
    s.Print(ErrorLine(name, c.property, error));
  }
}

void RunCall(State& s, const script::Call& c, int line) {
  Named* target = s.Require(c.object, line);
  if (!target) return;
  ole::Args args;
  args.reserve(c.arguments.size());
  for (const script::Value& value : c.arguments) {
    if (value.kind == script::Value::Kind::Variable) {
      args.push_back(ole::ByRef(s.Variable(value.text)));
      continue;
    }
    std::optional<ole::Variant> v = s.Evaluate(value, line);
    if (!v) return;
    args.emplace_back(std::move(*v));
  }
  // The target may be dropped by what the call runs (the end of the script
  // inside a modal loop): keep what the line needs.
  const std::string name = target->name;
  const Sited sited = target->sited;
  try {
    ole::Variant result = ole::Invoke(sited.object, c.member, ole::Kind::Method, std::move(args));
    if (GivesValue(sited, c.member, result)) {
      s.Print(name + "." + c.member + " = " + s.Text(result));
    } else {
      s.Print(name + "." + c.member + " ok");
    }
    Store(s, c.storeIn, std::move(result));
  } catch (const ole::RuntimeError& error) {
    s.Print(ErrorLine(name, c.member, error));
  }
}

void RunOn(State& s, const script::On& c, int line) {
  if (!s.Require(c.object, line)) return;
  s.handlers.push_back(Handler{ole::AsciiLower(c.object), ole::AsciiLower(c.event), c.command});
}

void State::OnEvent(const std::string& object, const ole::EventDecl& event, std::span<ole::Variant> args) {
  std::string text = "event " + object + " " + event.name;
  for (const ole::Variant& arg : args) text += " " + Text(arg);
  Print(text);
  if (stopped || finished) return;
  Frame frame;
  for (std::size_t i = 0; i < args.size() && i < event.params.size(); ++i)
    frame.params.emplace_back(ole::AsciiLower(event.params[i].name), &args[i]);
  const std::string objectKey = ole::AsciiLower(object), eventKey = ole::AsciiLower(event.name);
  // A handler may add handlers; those run from the next event on.
  const std::vector<Handler> now = handlers;
  for (const Handler& h : now) {
    if (h.object != objectKey || h.event != eventKey) continue;
    frames.push_back(frame);
    Run(*h.command);
    frames.pop_back();
    if (stopped) return;
  }
}

}  // namespace host::runner
