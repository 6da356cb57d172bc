// Which curve points may have moved since a per-frame copy last ran, so the
// copies between the points and the take's arrays touch only those. Each
// copy keeps its own watch. A look whose shape differs from the last one (an
// array replaced or resized, the range or the line length changed, a panel
// write to the recorder's fields, a new take) counts every point as moved,
// and so does the first; a sample written in place counts its point as moved.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine_interface/core/array.hpp"
#include "engine_interface/core/node.hpp"
#include "humanoid/bones.hpp"

namespace motion_recorder {

// What a copy depends on besides the points' poses, as words compared whole.
class WatchShape {
 public:
  template <class T>
  WatchShape& add(const engine::Array<T>& array) {
    words_.push_back(reinterpret_cast<std::uintptr_t>(array.items().data()));
    words_.push_back(array.items().size());
    return *this;
  }
  WatchShape& add(std::uint64_t word) {
    words_.push_back(word);
    return *this;
  }
  friend bool operator==(const WatchShape&, const WatchShape&) = default;

 private:
  std::vector<std::uint64_t> words_;
};

class PointWatch {
 public:
  using PointRow = std::span<const engine::Ref<engine::Node>>;

  // Starts a look: the points moved since the last one are those stamped
  // after its mark.
  void beginLook(WatchShape shape);
  // The next look counts every point as moved.
  void forget() { everything_ = true; }
  // The next look counts the point of sample `k` as moved.
  void forgetSample(int k) {
    if (rewritten_.size() < kRewrittenKept)
      rewritten_.push_back(k);
    else
      everything_ = true;
  }

  // Runs `visit(k, point)` for each present point of the slot's row that may
  // have moved since the last look. Where every point of the row sits under
  // one parent and nothing in that parent's subtree changed, the row costs
  // the parent's chain and nothing more.
  template <class Visit>
  void visitMoved(humanoid::BoneSlot slot, PointRow points, Visit&& visit) {
    SlotParent& shared = parents_[humanoid::slotIndex(slot)];
    engine::Node* parent = shared.node.get();
    // The parent is checked to hold every point only when its chain did not
    // move, once after each whole copy: a row that moves every frame never
    // needs it. Once it holds, a point leaving the
    // parent marks the parent's subtree and is caught by the scan below.
    bool whole = all_ || !parent || parent->worldPoseChangedSince(since_);
    if (!whole && !shared.holdsAll) {
      shared.holdsAll = childrenInOrder(*parent, points);
      whole = !shared.holdsAll;
    }
    if (whole) {
      engine::Node* first = visitAll(points, visit);
      shared = {first ? first->parent() : nullptr, false};
      return;
    }
    if (parent->subtreeChangedSince(since_)) {
      for (std::size_t k = 0; k < points.size(); ++k) {
        engine::Node* point = points[k].get();
        if (!point || !point->ownPoseChangedSince(since_)) continue;
        visit(k, *point);
        if (point->parent() != parent) shared.holdsAll = false;
      }
    }
    for (const int k : looked_)
      if (k >= 0 && static_cast<std::size_t>(k) < points.size())
        if (engine::Node* point = points[static_cast<std::size_t>(k)].get())
          visit(static_cast<std::size_t>(k), *point);
  }

 private:
  // The parent a slot's points were last found under, and whether it was
  // checked to hold them all.
  struct SlotParent {
    engine::Ref<engine::Node> node;
    bool holdsAll = false;
  };

  // Visits every present point; returns the first.
  template <class Visit>
  static engine::Node* visitAll(PointRow points, Visit& visit) {
    engine::Node* first = nullptr;
    for (std::size_t k = 0; k < points.size(); ++k) {
      if (k + kPrefetchAhead < points.size())
        if (const engine::Node* ahead = points[k + kPrefetchAhead].get()) __builtin_prefetch(ahead);
      engine::Node* point = points[k].get();
      if (!point) continue;
      visit(k, *point);
      if (!first) first = point;
    }
    return first;
  }

  // Whether every present point is a child of `parent`, in the order of the
  // row: read from the parent's child list, so no point is touched again.
  static bool childrenInOrder(const engine::Node& parent, PointRow points) {
    const std::vector<engine::Node*>& children = parent.children();
    std::size_t j = 0;
    for (const engine::Ref<engine::Node>& ref : points) {
      const engine::Node* point = ref.get();
      if (!point) continue;
      while (j < children.size() && children[j] != point) ++j;
      if (j == children.size()) return false;
      ++j;
    }
    return true;
  }

  // The points of a long take lie far apart in memory: while one is read,
  // the node a few points ahead is asked for, so the cache misses overlap.
  static constexpr std::size_t kPrefetchAhead = 16;
  // Past this many samples written between two looks, the look takes them all.
  static constexpr std::size_t kRewrittenKept = 256;

  WatchShape shape_;
  bool everything_ = true;      // asked of the next look
  bool all_ = true;             // this look's
  std::vector<int> rewritten_;  // samples written in place, for the next look
  std::vector<int> looked_;     // and for this one
  engine::Node::PoseMark since_ = 0;
  engine::Node::PoseMark mark_ = 0;
  std::array<SlotParent, humanoid::kBoneSlotCount> parents_{};
};

inline void PointWatch::beginLook(WatchShape shape) {
  all_ = everything_ || !(shape == shape_);
  everything_ = false;
  looked_.clear();
  if (!all_) looked_.swap(rewritten_);
  rewritten_.clear();
  shape_ = std::move(shape);
  since_ = mark_;
  mark_ = engine::Node::takePoseMark();
}

}  // namespace motion_recorder
