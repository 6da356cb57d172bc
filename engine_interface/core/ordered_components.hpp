// A set of components kept in creation order, which the frame loop walks
// while the callbacks it makes add and remove members.
//
// Entries are sorted by instance id (ids grow with creation, so that is
// creation order). Removing leaves a hole that keeps the id, so a component
// switched off and on again refills its own entry without moving any other;
// holes are swept out once they outnumber the members, and never during a
// walk. A walk follows the id of the entry it stands on, so it neither skips
// nor repeats an entry when others are inserted before it. A linked list or a
// tree would also keep the order, but cost a pointer chase per member on the
// walk that runs every frame.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine_interface/core/component.hpp"

namespace engine {

class OrderedComponents {
 public:
  // True when the component was not a member yet.
  bool insert(Component& c);
  // No effect on a component that is not a member.
  void erase(const Component& c);
  bool contains(const Component& c) const;
  bool empty() const { return members_ == 0; }
  std::size_t size() const { return members_; }
  void clear();
  std::vector<Component*> members() const;

  // Visits the members in order. A member inserted ahead of the walk's place
  // is visited in the same walk, one inserted behind it waits for the next
  // walk, and one erased before its turn is not visited.
  template <class F>
  void forEach(F&& visit) {
    ++walking_;
    struct WalkEnd {
      OrderedComponents& list;
      ~WalkEnd() {
        if (--list.walking_ == 0) list.sweepIfSparse();
      }
    } end{*this};
    std::uint64_t layout = layout_;
    for (std::size_t i = 0; i < entries_.size();) {
      const Entry here = entries_[i];
      if (here.component) visit(*here.component);
      if (layout == layout_) {
        ++i;
        continue;
      }
      layout = layout_;
      i = static_cast<std::size_t>(
          std::upper_bound(entries_.begin(), entries_.end(), here.id, idBelow) - entries_.begin());
    }
  }

 private:
  struct Entry {
    std::uint64_t id;
    Component* component;  // null for a hole
  };
  static bool idBelow(std::uint64_t id, const Entry& e) { return id < e.id; }
  std::vector<Entry>::iterator find(std::uint64_t id);
  std::vector<Entry>::const_iterator find(std::uint64_t id) const;
  void sweepIfSparse();

  std::vector<Entry> entries_;
  std::size_t members_ = 0;
  int walking_ = 0;
  // Changes whenever entries move, so a walk knows to find its place again.
  std::uint64_t layout_ = 0;
};

}  // namespace engine
