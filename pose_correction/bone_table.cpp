/*
 * Turns a bone table entry into the rig bone it stands for and into a readable name, both by using
 * the member index within its part's group.
 */
#include "pose_correction/bone_table.hpp"

namespace pose_correction {

namespace {
// The parts as the fixer's `body` and the offset sets spell them.
constexpr std::array<const char*, humanoid::kBodyPartCount> kPartFieldNames = {
    "root", "upbody", "headx", "lArm", "rArm", "lLeg", "rLeg", "lFingers", "rFingers"};

// Left and right limbs share one group's names; the part prefix added by name() tells them apart.
std::string_view memberName(BoneEntry e) {
  switch (e.part) {
    case BodyPart::Root:
      return humanoid::RootGroup<int>::kNames[e.member];
    case BodyPart::Upbody:
      return humanoid::UpbodyGroup<int>::kNames[e.member];
    case BodyPart::Headx:
      return humanoid::HeadGroup<int>::kNames[e.member];
    case BodyPart::LArmx:
    case BodyPart::RArmx:
      return humanoid::ArmGroup<int>::kNames[e.member];
    case BodyPart::LLegx:
    case BodyPart::RLegx:
      return humanoid::LegGroup<int>::kNames[e.member];
    case BodyPart::LFingers:
    case BodyPart::RFingers:
      return humanoid::FingersGroup<int>::kNames[e.member];
  }
  return {};
}
}  // namespace

engine::HumanBone BoneEntry::bone() const { return humanoid::bodyPartBones(part)[member]; }

std::string BoneEntry::name() const {
  // The part's enum value indexes the prefixes, so their order must follow BodyPart.
  return std::string(kPartFieldNames[static_cast<std::size_t>(part)]) + "." +
         std::string(memberName(*this));
}

}  // namespace pose_correction
