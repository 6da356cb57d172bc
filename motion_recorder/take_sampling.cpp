// Sampling in the IK pass, where the animation system's root, body, IK goals
// and hints of the current frame can be read.
#include "motion_recorder/take_sampling.hpp"

#include <optional>

#include "motion_recorder/recorder_core.hpp"

namespace motion_recorder {

using engine::AvatarIKGoal;
using engine::AvatarIKHint;
using humanoid::BoneSlot;

namespace {

// Where a slot's sample comes from. With the slot's recTypeIK flag set, the
// root, body, hint and goal sources read the animation system's IK-pass
// values; with it clear, or for the other sources, the bone.
enum class Source {
  Root,   // animator root, or the recorder's own node
  Body,   // animator body, or the hips bone
  Trunk,  // bone world position, and rotation in the recorder's trunk space
  Bone,   // bone world pose
  Hint,   // IK hint position, or the bone's; the bone's world rotation either way
  Goal,   // IK goal pose, or the bone's world pose
};

struct SampleRule {
  BoneSlot slot;
  Source source;
  AvatarIKHint hint = AvatarIKHint::LeftKnee;  // for Source::Hint
  AvatarIKGoal goal = AvatarIKGoal::LeftFoot;  // for Source::Goal
};

const SampleRule kSampleRules[] = {
    {BoneSlot::Root, Source::Root},
    {BoneSlot::Hips, Source::Body},
    {BoneSlot::Spine, Source::Trunk},
    {BoneSlot::Chest, Source::Trunk},
    {BoneSlot::UpperChest, Source::Trunk},
    {BoneSlot::Neck, Source::Trunk},
    {BoneSlot::Head, Source::Trunk},
    {BoneSlot::LeftShoulder, Source::Bone},
    {BoneSlot::LeftUpperArm, Source::Bone},
    {BoneSlot::LeftLowerArm, Source::Hint, AvatarIKHint::LeftElbow},
    {BoneSlot::LeftHand, Source::Goal, {}, AvatarIKGoal::LeftHand},
    {BoneSlot::RightShoulder, Source::Bone},
    {BoneSlot::RightUpperArm, Source::Bone},
    {BoneSlot::RightLowerArm, Source::Hint, AvatarIKHint::RightElbow},
    {BoneSlot::RightHand, Source::Goal, {}, AvatarIKGoal::RightHand},
    {BoneSlot::LeftUpperLeg, Source::Bone},
    {BoneSlot::LeftLowerLeg, Source::Hint, AvatarIKHint::LeftKnee},
    {BoneSlot::LeftFoot, Source::Goal, {}, AvatarIKGoal::LeftFoot},
    {BoneSlot::RightUpperLeg, Source::Bone},
    {BoneSlot::RightLowerLeg, Source::Hint, AvatarIKHint::RightKnee},
    {BoneSlot::RightFoot, Source::Goal, {}, AvatarIKGoal::RightFoot},
};

struct Pose {
  Vec3 position;
  Quat rotation;
};

// The slot's pose in this pass; none when its source is a bone the rig lacks.
std::optional<Pose> sampledPose(const SampleSources& from, const SampleRule& rule) {
  const bool ik = from.recTypeIK[rule.slot];
  engine::Animator& animator = from.animator;
  if (rule.source == Source::Root) {
    if (ik) return Pose{animator.rootPosition(), animator.rootRotation()};
    return Pose{from.root.position(), from.root.rotation()};
  }
  if (ik && rule.source == Source::Body)
    return Pose{animator.bodyPosition(), animator.bodyRotation()};
  if (ik && rule.source == Source::Goal)
    return Pose{animator.ikPosition(rule.goal), animator.ikRotation(rule.goal)};
  const Node* bone = from.bones[rule.slot].get();
  if (!bone) return std::nullopt;
  if (ik && rule.source == Source::Hint)
    return Pose{animator.ikHintPosition(rule.hint), bone->rotation()};
  if (rule.source == Source::Trunk && from.trunkSpace == Space::Local)
    return Pose{bone->position(), bone->localRotation()};
  return Pose{bone->position(), bone->rotation()};
}

}  // namespace

void recordSample(const SampleSources& sources, const PerSlot<bool>& recorded, ikR& IKR, int i) {
  for (const SampleRule& rule : kSampleRules) {
    if (!recorded[rule.slot]) continue;
    Array<Vec3>& positions = IKR.P[rule.slot];
    Array<Quat>& rotations = IKR.R[rule.slot];
    if (!sampleAt(positions, i) || !sampleAt(rotations, i)) continue;
    const std::optional<Pose> pose = sampledPose(sources, rule);
    if (!pose) continue;
    positions[i] = pose->position;
    rotations[i] = pose->rotation;
  }
}

void RecorderCore::recordBonePositions() {
  watches_.forgetSample(i);
  recordSample({*animator, node(), bones, recording().recTypeIK, trunkSpace_}, recording().bones,
               IKR, i);
}

}  // namespace motion_recorder
