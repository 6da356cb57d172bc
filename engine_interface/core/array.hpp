// A stored array: empty until replaced whole, with checked element access.
// The check is the engine's fault model and stays on every access; its fast
// path is one inline compare, the fault itself is built out of line. Loops over
// many elements check their bounds once with `span` and walk the span.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "engine_interface/core/fault.hpp"

namespace engine {

[[noreturn, gnu::cold, gnu::noinline]] inline void raiseIndexFault(long long index,
                                                                   std::size_t length) {
  raiseFault("index " + std::to_string(index) + " outside an array of length " +
             std::to_string(length));
}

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

  // Elements [first, first + count), checked once: faults as an index access
  // of the first element outside the array would.
  std::span<T> span(long long first, long long count) {
    return {items_.data() + checkedRange(first, count), static_cast<std::size_t>(count)};
  }
  std::span<const T> span(long long first, long long count) const {
    return {items_.data() + checkedRange(first, count), static_cast<std::size_t>(count)};
  }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  std::vector<T>& items() { return items_; }
  const std::vector<T>& items() const { return items_; }

  friend bool operator==(const Array&, const Array&) = default;

 private:
  std::size_t checkedIndex(long long index) const {
    if (static_cast<unsigned long long>(index) >= items_.size()) [[unlikely]]
      raiseIndexFault(index, items_.size());
    return static_cast<std::size_t>(index);
  }
  std::size_t checkedRange(long long first, long long count) const {
    if (count > 0) {
      checkedIndex(first);
      checkedIndex(first + count - 1);
    } else if (count < 0) [[unlikely]] {
      raiseIndexFault(first + count, items_.size());
    }
    return count > 0 ? static_cast<std::size_t>(first) : 0;
  }
  std::vector<T> items_;
};

}  // namespace engine
