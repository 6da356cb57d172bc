// Sampling a take in the IK pass, shared by both recorders.
#pragma once

#include "humanoid/bones.hpp"
#include "motion_recorder/take_holders.hpp"
#include "motion_recorder/take_samples.hpp"

namespace motion_recorder {

// Where the slots' poses are read: the animation system's IK-pass values for
// the slots flagged in `recTypeIK`, the recorder's own node and the bones.
// The trunk slots (Spine to Head) store their rotation in `trunkSpace`.
struct SampleSources {
  engine::Animator& animator;
  const Node& root;
  const humanoid::Bones& bones;
  const PerSlot<bool>& recTypeIK;
  Space trunkSpace;
};

// Writes sample i of every slot flagged in `recorded`. A slot whose arrays do
// not hold sample i, or whose bone the rig lacks, keeps what it holds.
void recordSample(const SampleSources& sources, const PerSlot<bool>& recorded, ikR& IKR, int i);

}  // namespace motion_recorder
