#pragma once
// Arrays indexed from 0 to an upper bound, as the unit map's tables are:
// an index outside the bounds fails with "Subscript out of range" (9), and
// the bounds can be redimensioned, keeping or clearing the contents.
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/ole/error.h"

namespace marvessa {

// A number no table has had before.
inline std::uint64_t NuevaVersionTabla() {
  static std::atomic<std::uint64_t> ultima{0};
  return ++ultima;
}

template <class T>
class Tabla {
 public:
  Tabla() = default;
  Tabla(const Tabla& other) : items_(other.items_) {}
  Tabla(Tabla&& other) noexcept : items_(std::move(other.items_)) { other.version_ = NuevaVersionTabla(); }
  Tabla& operator=(const Tabla& other) {
    items_ = other.items_;
    version_ = NuevaVersionTabla();
    return *this;
  }
  Tabla& operator=(Tabla&& other) noexcept {
    items_ = std::move(other.items_);
    version_ = NuevaVersionTabla();
    other.version_ = NuevaVersionTabla();
    return *this;
  }

  // Upper bound; -1 when the array holds nothing.
  std::int32_t UBound() const { return static_cast<std::int32_t>(items_.size()) - 1; }

  // New bounds 0 To upper, every element cleared.
  void ReDim(std::int32_t upper) {
    if (upper < -1) throw ole::RuntimeError(ole::err::SubscriptOutOfRange);
    items_.clear();
    items_.resize(static_cast<std::size_t>(upper + 1));
    version_ = NuevaVersionTabla();
  }
  // New bounds 0 To upper, keeping the elements that stay inside them.
  void ReDimPreserve(std::int32_t upper) {
    if (upper < -1) throw ole::RuntimeError(ole::err::SubscriptOutOfRange);
    items_.resize(static_cast<std::size_t>(upper + 1));
    version_ = NuevaVersionTabla();
  }

  // Changes whenever the array is redimensioned or assigned, so that what
  // is built from its elements (the unit indexes) knows to build again.
  std::uint64_t Version() const { return version_; }

  T& operator()(std::int32_t i) { return items_[Check(i)]; }
  const T& operator()(std::int32_t i) const { return items_[Check(i)]; }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::size_t Check(std::int32_t i) const {
    if (i < 0 || i > UBound()) throw ole::RuntimeError(ole::err::SubscriptOutOfRange);
    return static_cast<std::size_t>(i);
  }
  std::vector<T> items_;
  std::uint64_t version_ = NuevaVersionTabla();
};

// Two dimensions, each from 0: (row, column).
template <class T>
class Tabla2 {
 public:
  std::int32_t UBound1() const { return rows_ - 1; }
  std::int32_t UBound2() const { return columns_ - 1; }

  void ReDim(std::int32_t upper1, std::int32_t upper2) {
    if (upper1 < -1 || upper2 < -1) throw ole::RuntimeError(ole::err::SubscriptOutOfRange);
    rows_ = upper1 + 1;
    columns_ = upper2 + 1;
    items_.clear();
    items_.resize(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_));
  }

  T& operator()(std::int32_t i, std::int32_t j) { return items_[Check(i, j)]; }
  const T& operator()(std::int32_t i, std::int32_t j) const { return items_[Check(i, j)]; }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }

 private:
  std::size_t Check(std::int32_t i, std::int32_t j) const {
    if (i < 0 || i >= rows_ || j < 0 || j >= columns_) throw ole::RuntimeError(ole::err::SubscriptOutOfRange);
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(j);
  }
  std::int32_t rows_ = 0;
  std::int32_t columns_ = 0;
  std::vector<T> items_;
};

}  // namespace marvessa
