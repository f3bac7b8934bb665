#pragma once
// A least-recently-used map bounded by a total cost: inserting evicts the
// oldest entries until the total fits again. The newest entry always stays,
// so a reference returned by Find or Insert is valid until the next Insert.
#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace gdi::text {

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class LruCache {
 public:
  explicit LruCache(std::size_t budget) : budget_(budget) {}

  Value* Find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->value;
  }

  Value& Insert(const Key& key, Value value, std::size_t cost = 1) {
    if (auto it = index_.find(key); it != index_.end()) Erase(it);
    order_.push_front(Entry{key, std::move(value), cost});
    index_.emplace(key, order_.begin());
    total_ += cost;
    while (total_ > budget_ && order_.size() > 1) Erase(index_.find(order_.back().key));
    return order_.front().value;
  }

  std::size_t size() const { return order_.size(); }
  std::size_t cost() const { return total_; }

 private:
  struct Entry {
    Key key;
    Value value;
    std::size_t cost;
  };
  using Iterator = typename std::list<Entry>::iterator;

  void Erase(typename std::unordered_map<Key, Iterator, Hash>::iterator it) {
    total_ -= it->second->cost;
    order_.erase(it->second);
    index_.erase(it);
  }

  std::size_t budget_;
  std::size_t total_ = 0;
  std::list<Entry> order_;
  std::unordered_map<Key, Iterator, Hash> index_;
};

}  // namespace gdi::text
