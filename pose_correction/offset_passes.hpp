// The passes that put an offset set onto a fixer's bones late in the frame.
// Each visits the 53 entries of the bone table in order and acts on those
// whose enable flag is on and whose mode the pass serves:
// - multiply (mode false): hips world position + offset; local rotation
//   L * E(offset), the animated rotation on the left;
// - equal (mode true): hips world position = offset; local rotation E(offset);
// - slerp (mode true): hips as equal; local rotation eased from L toward
//   E(offset) by a weight.
// E is the Euler convention of the engine (about Z, then X, then Y).
#pragma once

#include "engine_interface/core/array.hpp"
#include "pose_correction/pose_fixer.hpp"

namespace pose_correction {

enum class Pass { multiply, equal, slerp };

// Where a pass reads its offsets: one set, or a set of an array by index,
// looked up only when an entry needs its offset (so a bad index faults only
// when an offset is actually read).
class OffsetSource {
 public:
  explicit OffsetSource(const RPlus& set) : set_(&set) {}
  OffsetSource(const engine::Array<RPlus>& sets, int index) : sets_(&sets), index_(index) {}
  const RPlus& set() const { return sets_ ? (*sets_)[index_] : *set_; }

 private:
  const RPlus* set_ = nullptr;
  const engine::Array<RPlus>* sets_ = nullptr;
  int index_ = 0;
};

// An entry whose bone the rig lacks (no upper chest, toes or fingers) is
// skipped and the others still apply.
void applyPass(PoseFixer& fixer, Pass pass, const OffsetSource& offsets, float weight = 1);

}  // namespace pose_correction
