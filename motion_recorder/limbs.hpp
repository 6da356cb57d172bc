// The recorder's four limb records with the slots their solver's target and
// hint stand for, in the order the recorder visits them.
#pragma once

#include <array>

#include "motion_recorder/take_holders.hpp"

namespace motion_recorder {

struct LimbSlots {
  Limb EIK::*record;
  humanoid::BoneSlot end;     // the target: hand or foot
  humanoid::BoneSlot middle;  // the hint: elbow or knee
};

inline constexpr std::array<LimbSlots, 4> kLimbs = {{
    {&EIK::rHand, humanoid::BoneSlot::RightHand, humanoid::BoneSlot::RightLowerArm},
    {&EIK::lHand, humanoid::BoneSlot::LeftHand, humanoid::BoneSlot::LeftLowerArm},
    {&EIK::rFoot, humanoid::BoneSlot::RightFoot, humanoid::BoneSlot::RightLowerLeg},
    {&EIK::lFoot, humanoid::BoneSlot::LeftFoot, humanoid::BoneSlot::LeftLowerLeg},
}};

// A limb is in use when its record says so and its solver is linked.
inline bool inUse(const Limb& limb) { return limb.use && limb.SolvaneIK.present(); }

}  // namespace motion_recorder
