#pragma once
// A dispatch interface as data: its name, identifier, earlier identifiers
// that answer as it, and its members, each with a name, a dispatch id and
// the accessors it has (method, property get, put, putref), every accessor
// with its parameters (name, type, by-reference, optional and default) and
// result type. Classes build theirs once with InterfaceBuilder
// (interface_builder.h); callers reach members through invoke.h.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ole/arg.h"
#include "platform/ole/guid.h"

namespace ole {

using DispId = std::int32_t;

// What a call asks of a member, as the automation call flags say it.
enum class Kind : std::uint8_t { Method = 1, Get = 2, Put = 4, PutRef = 8 };

struct ParamInfo {
  std::string name;
  VarType type = VarType::vbVariant;
  bool byRef = false;
  bool optional = false;
  // For an optional parameter: the value an omitted argument takes
  // (Missing: the parameter sees Missing).
  Variant defaultValue = Variant::Missing();
};

// Runs one accessor on an object. It receives exactly one argument per
// parameter, omitted optional ones already replaced by their defaults.
using Thunk = std::function<Variant(Object& self, std::span<Arg> args)>;

struct Accessor {
  std::vector<ParamInfo> params;
  VarType result = VarType::vbEmpty;  // Empty: returns nothing
  Thunk call;
};

struct Member {
  std::string name;  // UTF-8
  DispId id = 0;
  std::optional<Accessor> method;
  std::optional<Accessor> get;
  std::optional<Accessor> put;
  std::optional<Accessor> putRef;
};

class Interface {
 public:
  // Throws std::logic_error when two members share a name or a dispatch id.
  Interface(std::string name, Guid iid, std::vector<Guid> earlier, std::vector<Member> members);

  const std::string& name() const { return name_; }
  const Guid& iid() const { return iid_; }
  const std::vector<Guid>& earlierIids() const { return earlier_; }
  // The current identifier or an earlier one.
  bool Answers(const Guid& iid) const;

  // By name, without regard to case; nullptr when there is none.
  const Member* Find(std::string_view name) const;
  const Member* Find(DispId id) const;
  const std::vector<Member>& members() const { return members_; }

 private:
  std::string name_;
  Guid iid_;
  std::vector<Guid> earlier_;
  std::vector<Member> members_;
  std::unordered_map<String, std::size_t> byName_;
  std::unordered_map<DispId, std::size_t> byId_;
};

}  // namespace ole
