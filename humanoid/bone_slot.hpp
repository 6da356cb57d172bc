// The 23 bone slots in their fixed order, which every per-slot container
// follows, and the humanoid bone that each one binds.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine_interface/animation/human_bone.hpp"

namespace humanoid {

enum class BoneSlot {
  Root,
  Hips,
  Spine,
  Chest,
  UpperChest,
  Neck,
  Head,
  LeftShoulder,
  LeftUpperArm,
  LeftLowerArm,
  LeftHand,
  RightShoulder,
  RightUpperArm,
  RightLowerArm,
  RightHand,
  LeftUpperLeg,
  LeftLowerLeg,
  LeftFoot,
  LeftFootEnd,
  RightUpperLeg,
  RightLowerLeg,
  RightFoot,
  RightFootEnd,
};

inline constexpr std::size_t kBoneSlotCount = 23;
constexpr int enumCount(BoneSlot) { return static_cast<int>(kBoneSlotCount); }

inline constexpr std::array<std::string_view, kBoneSlotCount> kBoneSlotNames = {
    "Root",          "Hips",          "Spine",         "Chest",         "UpperChest",
    "Neck",          "Head",          "LeftShoulder",  "LeftUpperArm",  "LeftLowerArm",
    "LeftHand",      "RightShoulder", "RightUpperArm", "RightLowerArm", "RightHand",
    "LeftUpperLeg",  "LeftLowerLeg",  "LeftFoot",      "LeftFootEnd",   "RightUpperLeg",
    "RightLowerLeg", "RightFoot",     "RightFootEnd",
};

constexpr std::size_t slotIndex(BoneSlot slot) { return static_cast<std::size_t>(slot); }
constexpr std::string_view boneSlotName(BoneSlot slot) { return kBoneSlotNames[slotIndex(slot)]; }

// The 23 slots in order.
inline constexpr auto kAllSlots = [] {
  std::array<BoneSlot, kBoneSlotCount> slots{};
  for (std::size_t i = 0; i < kBoneSlotCount; ++i) slots[i] = static_cast<BoneSlot>(i);
  return slots;
}();

// The 21 slots that hold data: all but the two foot ends.
inline constexpr std::array<BoneSlot, 21> kLiveSlots = {
    BoneSlot::Root,          BoneSlot::Hips,          BoneSlot::Spine,
    BoneSlot::Chest,         BoneSlot::UpperChest,    BoneSlot::Neck,
    BoneSlot::Head,          BoneSlot::LeftShoulder,  BoneSlot::LeftUpperArm,
    BoneSlot::LeftLowerArm,  BoneSlot::LeftHand,      BoneSlot::RightShoulder,
    BoneSlot::RightUpperArm, BoneSlot::RightLowerArm, BoneSlot::RightHand,
    BoneSlot::LeftUpperLeg,  BoneSlot::LeftLowerLeg,  BoneSlot::LeftFoot,
    BoneSlot::RightUpperLeg, BoneSlot::RightLowerLeg, BoneSlot::RightFoot,
};

// The humanoid bone each slot binds, in slot order; none for Root (the
// component's own node) and for the two foot ends, which are never bound.
inline constexpr std::array<std::optional<engine::HumanBone>, kBoneSlotCount> kSlotBones = {
    std::nullopt,
    engine::HumanBone::Hips,
    engine::HumanBone::Spine,
    engine::HumanBone::Chest,
    engine::HumanBone::UpperChest,
    engine::HumanBone::Neck,
    engine::HumanBone::Head,
    engine::HumanBone::LeftShoulder,
    engine::HumanBone::LeftUpperArm,
    engine::HumanBone::LeftLowerArm,
    engine::HumanBone::LeftHand,
    engine::HumanBone::RightShoulder,
    engine::HumanBone::RightUpperArm,
    engine::HumanBone::RightLowerArm,
    engine::HumanBone::RightHand,
    engine::HumanBone::LeftUpperLeg,
    engine::HumanBone::LeftLowerLeg,
    engine::HumanBone::LeftFoot,
    std::nullopt,
    engine::HumanBone::RightUpperLeg,
    engine::HumanBone::RightLowerLeg,
    engine::HumanBone::RightFoot,
    std::nullopt,
};

constexpr std::optional<engine::HumanBone> humanBoneOf(BoneSlot slot) {
  return kSlotBones[slotIndex(slot)];
}

}  // namespace humanoid
