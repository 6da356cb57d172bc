/*
 * Maps each body part to its name and to the bones it covers, from tables fixed at compile time.
 * The parts overlap: Hips is in both Root and Upbody, so code that visits the bones of each part
 * in turn meets it twice.
 */
#include "humanoid/body_parts.hpp"

namespace humanoid {

namespace {
using engine::HumanBone;

// Indexed by the BodyPart value in bodyPartName, so the order here must follow the enumerators.
constexpr std::array<std::string_view, kBodyPartCount> kNames = {
    "Root", "Upbody", "Headx", "LArmx", "RArmx", "LLegx", "RLegx", "LFingers", "RFingers"};

constexpr std::array<HumanBone, 1> kRoot = {HumanBone::Hips};
constexpr std::array<HumanBone, 4> kUpbody = {HumanBone::Hips, HumanBone::Spine, HumanBone::Chest,
                                              HumanBone::UpperChest};
constexpr std::array<HumanBone, 2> kHead = {HumanBone::Neck, HumanBone::Head};
constexpr std::array<HumanBone, 4> kLeftArm = {HumanBone::LeftShoulder, HumanBone::LeftUpperArm,
                                               HumanBone::LeftLowerArm, HumanBone::LeftHand};
constexpr std::array<HumanBone, 4> kRightArm = {HumanBone::RightShoulder, HumanBone::RightUpperArm,
                                                HumanBone::RightLowerArm, HumanBone::RightHand};
constexpr std::array<HumanBone, 4> kLeftLeg = {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg,
                                               HumanBone::LeftFoot, HumanBone::LeftToes};
constexpr std::array<HumanBone, 4> kRightLeg = {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg,
                                                HumanBone::RightFoot, HumanBone::RightToes};

// Fifteen finger joints from `first`, in the bone numbering's order (thumb,
// index, middle, ring, little; proximal, intermediate, distal).
constexpr std::array<HumanBone, 15> fingersFrom(HumanBone first) {
  std::array<HumanBone, 15> bones{};
  // Works only while a hand's 15 joints have consecutive values: i = 3 gives the fourth joint, the
  // index finger's proximal one.
  for (int i = 0; i < 15; ++i)
    bones[static_cast<std::size_t>(i)] = static_cast<HumanBone>(static_cast<int>(first) + i);
  return bones;
}
constexpr auto kLeftFingers = fingersFrom(HumanBone::LeftThumbProximal);
constexpr auto kRightFingers = fingersFrom(HumanBone::RightThumbProximal);
}  // namespace

std::string_view bodyPartName(BodyPart part) { return kNames[static_cast<std::size_t>(part)]; }

// The spans refer to the constant arrays above, which last for the whole program, so a caller may
// keep them. Lengths differ: 1 for Root, 15 for the fingers of a hand.
std::span<const HumanBone> bodyPartBones(BodyPart part) {
  switch (part) {
    case BodyPart::Root:
      return kRoot;
    case BodyPart::Upbody:
      return kUpbody;
    case BodyPart::Headx:
      return kHead;
    case BodyPart::LArmx:
      return kLeftArm;
    case BodyPart::RArmx:
      return kRightArm;
    case BodyPart::LLegx:
      return kLeftLeg;
    case BodyPart::RLegx:
      return kRightLeg;
    case BodyPart::LFingers:
      return kLeftFingers;
    case BodyPart::RFingers:
      return kRightFingers;
  }
  // Reached only by a value that matches no case above; the caller then gets an empty span.
  return {};
}

}  // namespace humanoid
