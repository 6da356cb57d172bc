// Humanoid bone ids: the one numbering that rigs, avatars, clips and every
// humanoid component share.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class HumanBone {
  Hips = 0,
  LeftUpperLeg = 1,
  RightUpperLeg = 2,
  LeftLowerLeg = 3,
  RightLowerLeg = 4,
  LeftFoot = 5,
  RightFoot = 6,
  Spine = 7,
  Chest = 8,
  Neck = 9,
  Head = 10,
  LeftShoulder = 11,
  RightShoulder = 12,
  LeftUpperArm = 13,
  RightUpperArm = 14,
  LeftLowerArm = 15,
  RightLowerArm = 16,
  LeftHand = 17,
  RightHand = 18,
  LeftToes = 19,
  RightToes = 20,
  LeftEye = 21,
  RightEye = 22,
  Jaw = 23,
  LeftThumbProximal = 24,
  LeftThumbIntermediate = 25,
  LeftThumbDistal = 26,
  LeftIndexProximal = 27,
  LeftIndexIntermediate = 28,
  LeftIndexDistal = 29,
  LeftMiddleProximal = 30,
  LeftMiddleIntermediate = 31,
  LeftMiddleDistal = 32,
  LeftRingProximal = 33,
  LeftRingIntermediate = 34,
  LeftRingDistal = 35,
  LeftLittleProximal = 36,
  LeftLittleIntermediate = 37,
  LeftLittleDistal = 38,
  RightThumbProximal = 39,
  RightThumbIntermediate = 40,
  RightThumbDistal = 41,
  RightIndexProximal = 42,
  RightIndexIntermediate = 43,
  RightIndexDistal = 44,
  RightMiddleProximal = 45,
  RightMiddleIntermediate = 46,
  RightMiddleDistal = 47,
  RightRingProximal = 48,
  RightRingIntermediate = 49,
  RightRingDistal = 50,
  RightLittleProximal = 51,
  RightLittleIntermediate = 52,
  RightLittleDistal = 53,
  UpperChest = 54,
};

inline constexpr int kHumanBoneCount = 55;
constexpr int enumCount(HumanBone) { return kHumanBoneCount; }

// The bone's name, which is also the name the standard rig gives its node.
std::string_view humanBoneName(HumanBone bone);
std::optional<HumanBone> humanBoneNamed(std::string_view name);
// Faults for an id outside [0, kHumanBoneCount).
HumanBone humanBoneFromId(int id);

}  // namespace engine
