/*
 * Maps humanoid bone ids to names and back through one table, in which a bone's position is its
 * id. The way from id to name passes the range check first, so a number cast to the enum faults
 * instead of reading past the table. The way back is a linear search that gives nothing for a name
 * the table lacks.
 */
#include "engine_interface/animation/human_bone.hpp"

#include <array>
#include <string>

#include "engine_interface/core/fault.hpp"

namespace engine {

namespace {
// The order must follow the enum's values, which is why "UpperChest" stands last at 54 and not
// after "Chest". An entry too few still compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, kHumanBoneCount> kNames = {
    "Hips",
    "LeftUpperLeg",
    "RightUpperLeg",
    "LeftLowerLeg",
    "RightLowerLeg",
    "LeftFoot",
    "RightFoot",
    "Spine",
    "Chest",
    "Neck",
    "Head",
    "LeftShoulder",
    "RightShoulder",
    "LeftUpperArm",
    "RightUpperArm",
    "LeftLowerArm",
    "RightLowerArm",
    "LeftHand",
    "RightHand",
    "LeftToes",
    "RightToes",
    "LeftEye",
    "RightEye",
    "Jaw",
    "LeftThumbProximal",
    "LeftThumbIntermediate",
    "LeftThumbDistal",
    "LeftIndexProximal",
    "LeftIndexIntermediate",
    "LeftIndexDistal",
    "LeftMiddleProximal",
    "LeftMiddleIntermediate",
    "LeftMiddleDistal",
    "LeftRingProximal",
    "LeftRingIntermediate",
    "LeftRingDistal",
    "LeftLittleProximal",
    "LeftLittleIntermediate",
    "LeftLittleDistal",
    "RightThumbProximal",
    "RightThumbIntermediate",
    "RightThumbDistal",
    "RightIndexProximal",
    "RightIndexIntermediate",
    "RightIndexDistal",
    "RightMiddleProximal",
    "RightMiddleIntermediate",
    "RightMiddleDistal",
    "RightRingProximal",
    "RightRingIntermediate",
    "RightRingDistal",
    "RightLittleProximal",
    "RightLittleIntermediate",
    "RightLittleDistal",
    "UpperChest",
};
}  // namespace

std::string_view humanBoneName(HumanBone bone) {
  return kNames[static_cast<std::size_t>(humanBoneFromId(static_cast<int>(bone)))];
}

// The match is exact and case-sensitive: "Jaw" gives id 23, "jaw" gives nullopt.
std::optional<HumanBone> humanBoneNamed(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<HumanBone>(i);
  return std::nullopt;
}

HumanBone humanBoneFromId(int id) {
  if (id < 0 || id >= kHumanBoneCount)
    raiseFault("humanoid bone id " + std::to_string(id) + " outside 0 to " +
               std::to_string(kHumanBoneCount - 1));
  return static_cast<HumanBone>(id);
}

}  // namespace engine
