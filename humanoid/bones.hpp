// A humanoid bone set: `Set`, then one node reference per slot from Hips to
// RightFootEnd, bound once from an animator's humanoid bone lookup.
#pragma once

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/core/node.hpp"
#include "humanoid/per_slot.hpp"

namespace humanoid {

struct Bones : PerSlotFromHips<engine::Ref<engine::Node>> {
  bool Set = false;

  static void reflect(engine::TypeBuilder<Bones>& t);
};

// Unless `Set` is already true: looks up the 20 bound slots' bones in slot
// order and stores each, absent when the rig lacks it, leaves the foot ends
// as they are and sets `Set`. An absent animator faults before anything
// changes.
void bindBones(Bones& bones, const engine::Ref<engine::Animator>& animator);

}  // namespace humanoid
