// A stored array: empty until replaced whole, with checked element access.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine_interface/core/fault.hpp"

namespace engine {

template <class T>
class Array {
 public:
  Array() = default;
  explicit Array(std::size_t count) : items_(count) {}
  Array(std::size_t count, const T& value) : items_(count, value) {}
  Array(std::initializer_list<T> items) : items_(items) {}
  explicit Array(std::vector<T> items) : items_(std::move(items)) {}

  int length() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }

  T& operator[](long long index) { return items_[checkedIndex(index)]; }
  const T& operator[](long long index) const { return items_[checkedIndex(index)]; }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  std::vector<T>& items() { return items_; }
  const std::vector<T>& items() const { return items_; }

  friend bool operator==(const Array&, const Array&) = default;

 private:
  std::size_t checkedIndex(long long index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size())
      raiseFault("index " + std::to_string(index) + " outside an array of length " +
                 std::to_string(items_.size()));
    return static_cast<std::size_t>(index);
  }
  std::vector<T> items_;
};

}  // namespace engine
