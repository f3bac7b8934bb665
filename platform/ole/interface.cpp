/*
 * Indexes a class's members by folded name and by dispatch id, refusing duplicates during
 * construction, so a lookup is a single hash search.
 */
#include "platform/ole/interface.h"

#include <algorithm>
#include <stdexcept>

namespace ole {

Interface::Interface(std::string name, Guid iid, std::vector<Guid> earlier, std::vector<Member> members)
    : name_(std::move(name)), iid_(iid), earlier_(std::move(earlier)), members_(std::move(members)) {
  for (std::size_t i = 0; i < members_.size(); ++i) {
    // emplace leaves an existing entry alone and reports false, which exposes the duplicate. The
    // maps hold positions, not pointers, so they stay right when the interface is copied or moved.
    if (!byName_.emplace(FoldCase(FromUtf8(members_[i].name)), i).second) {
      throw std::logic_error(name_ + ": two members named " + members_[i].name);
    }
    if (!byId_.emplace(members_[i].id, i).second) {
      throw std::logic_error(name_ + ": two members with the dispatch id of " + members_[i].name);
    }
  }
}

bool Interface::Answers(const Guid& iid) const {
  return iid == iid_ || std::find(earlier_.begin(), earlier_.end(), iid) != earlier_.end();
}

const Member* Interface::Find(std::string_view name) const {
  const auto it = byName_.find(FoldCase(FromUtf8(name)));
  return it == byName_.end() ? nullptr : &members_[it->second];
}

const Member* Interface::Find(DispId id) const {
  const auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : &members_[it->second];
}

}  // namespace ole
