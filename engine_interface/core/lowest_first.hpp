// A free list that hands back, after a bulk of frees, the lowest entries
// first. Object slots and node blocks are reused from one: last freed first
// would give a scene made after another's was freed its slots and blocks in
// reverse or scattered order, and every walk over its nodes in creation order
// would hop through memory where a fresh scene's walk streams.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace engine::detail {

template <class T>
class LowestFirst {
 public:
  bool empty() const { return entries_.empty(); }

  void push(T entry) { entries_.push_back(entry); }

  // The entries freed since the last sort come first, last freed first, while
  // they are fewer than those sorted; then the whole list is sorted, highest
  // first, so each sort is paid for by as many frees as it orders.
  T pop() {
    const std::size_t unsorted = entries_.size() - sorted_;
    if (unsorted > kSortedFrom && unsorted > sorted_) {
      std::sort(entries_.begin(), entries_.end(), std::greater<T>());
      sorted_ = entries_.size();
    }
    const T entry = entries_.back();
    entries_.pop_back();
    sorted_ = std::min(sorted_, entries_.size());
    return entry;
  }

 private:
  // A handful of frees is reused as it came: a sort would not pay.
  static constexpr std::size_t kSortedFrom = 64;
  std::vector<T> entries_;
  std::size_t sorted_ = 0;  // entries_[0, sorted_) are in descending order
};

}  // namespace engine::detail
