// Playback both recorders share. In the IK pass the take drives what the
// animation system solves: the character's root and body and the IK goals and
// hints of the limbs not handed to a limb solver, with their weights. Late in
// the frame, after animation has posed the skeleton, the take poses the root
// and hips where the IK pass does not, the limb solvers' targets and hints
// follow the take, and the hands and feet take their recorded rotations.
#include "motion_recorder/take_playback.hpp"

#include <algorithm>
#include <optional>

#include "motion_recorder/limbs.hpp"

namespace motion_recorder {

using engine::AvatarIKGoal;
using engine::AvatarIKHint;
using humanoid::BoneSlot;

namespace {

// Turned by their edited rotations.
constexpr BoneSlot kUpperLimbSlots[] = {BoneSlot::RightShoulder, BoneSlot::RightUpperArm,
                                        BoneSlot::LeftShoulder,  BoneSlot::LeftUpperArm,
                                        BoneSlot::RightUpperLeg, BoneSlot::LeftUpperLeg};

// A limb's target takes the end slot's pose, its hint the middle slot's position.
void poseLimbTarget(const Limb& limb, std::optional<Vec3> end, std::optional<Quat> endTurn,
                    std::optional<Vec3> middle) {
  if (Node* target = limb.Target.get()) {
    if (end) target->setPosition(*end);
    if (endTurn) target->setRotation(*endTurn);
  }
  if (Node* hint = limb.Hint.get(); hint && middle) hint->setPosition(*middle);
}

// Each limb's hint comes from its middle slot and its goal from its end slot.
struct IkLimb {
  Limb EIK::*solver;  // skipped while its `use` is set
  AvatarIKHint hint;
  BoneSlot hintSlot;
  AvatarIKGoal goal;
  BoneSlot goalSlot;
};

constexpr IkLimb kIkLimbs[] = {
    {&EIK::lHand, AvatarIKHint::LeftElbow, BoneSlot::LeftLowerArm, AvatarIKGoal::LeftHand,
     BoneSlot::LeftHand},
    {&EIK::rHand, AvatarIKHint::RightElbow, BoneSlot::RightLowerArm, AvatarIKGoal::RightHand,
     BoneSlot::RightHand},
    {&EIK::lFoot, AvatarIKHint::LeftKnee, BoneSlot::LeftLowerLeg, AvatarIKGoal::LeftFoot,
     BoneSlot::LeftFoot},
    {&EIK::rFoot, AvatarIKHint::RightKnee, BoneSlot::RightLowerLeg, AvatarIKGoal::RightFoot,
     BoneSlot::RightFoot},
};

}  // namespace

bool editedTakeExists(const EDT& edited) {
  return edited.isSet && std::any_of(humanoid::kLiveSlots.begin(), humanoid::kLiveSlots.end(),
                                     [&](BoneSlot s) { return edited.R[s].length() > 0; });
}

bool stepLateSample(const LateStep& step, float clock) {
  int& i = step.i;
  if (step.exe != RecorderCore::iz::play || i >= step.samples) return false;
  if (step.playMeth == RecorderCore::pm::time) {
    step.timex.timeNow = clock - step.timex.startT;
    if (step.timex.timeNow >= step.freq) {
      step.timex.startT = clock;
      i = i + 1;
    }
  } else if (step.playMeth == RecorderCore::pm::ntime) {
    i = ntimeSample(step.iStart, step.samples, step.NTime);
  }
  return true;
}

void poseRootLate(Node& root, bool byIkPass, TakeArrays take, int i) {
  if (byIkPass) return;
  if (const auto p = take.position(BoneSlot::Root, i)) root.setPosition(*p);
  if (const auto q = take.rotation(BoneSlot::Root, i)) root.setRotation(*q);
}

void poseHipsLate(Node* hips, bool byIkPass, TakeArrays take, int i, Blend blend) {
  if (!hips || byIkPass) return;
  if (const auto p = take.position(BoneSlot::Hips, i, blend)) hips->setPosition(*p);
  if (const auto q = take.rotation(BoneSlot::Hips, i, blend)) hips->setRotation(*q);
}

void poseLimbTargets(const EIK& solvers, TakeArrays take, int i, Blend blend) {
  for (const LimbSlots& l : kLimbs) {
    const Limb& limb = solvers.*l.record;
    if (!inUse(limb)) continue;
    poseLimbTarget(limb, take.position(l.end, i, blend), take.rotation(l.end, i, blend),
                   take.position(l.middle, i, blend));
  }
}

void turnUpperLimbs(const UpperLimbTurns& turns, int i, Blend blend) {
  for (BoneSlot s : kUpperLimbSlots) {
    Node* bone = turns.bones[s].get();
    const auto turn = playedSample(turns.rotations[s], turns.rotations[s], i, blend);
    if (!turns.played[s] || !bone || !turn) continue;
    if (turns.space == Space::Local)
      bone->setLocalRotation(*turn);
    else
      bone->setRotation(*turn);
  }
}

void turnLimbEnds(const EIK& solvers, const humanoid::Bones& bones,
                  const PerSlot<Array<Quat>>& recorded, int i) {
  for (const LimbSlots& l : kLimbs) {
    if (!inUse(solvers.*l.record)) continue;
    Node* bone = bones[l.end].get();
    const auto turn = playedSample(recorded[l.end], recorded[l.end], i, Blend{});
    if (bone && turn) bone->setRotation(*turn);
  }
}

void driveIkPass(const IkPassDrive& drive, TakeArrays take, int i, Blend blend) {
  engine::Animator& a = drive.animator;
  if (const auto p = take.position(BoneSlot::Root, i)) a.setRootPosition(*p);
  if (const auto q = take.rotation(BoneSlot::Root, i)) a.setRootRotation(*q);
  if (drive.withBody) {
    if (const auto p = take.position(BoneSlot::Hips, i, blend)) a.setBodyPosition(*p);
    if (const auto q = take.rotation(BoneSlot::Hips, i, blend)) a.setBodyRotation(*q);
  }
  // The zero test looks at sample i alone, not at its blend partner.
  const auto recordedAt = [&](BoneSlot s) {
    const Vec3* p = sampleAt(take.P[s], i);
    return p && !engine::isZero(*p);
  };
  for (const IkLimb& limb : kIkLimbs) {
    if ((drive.solvers.*limb.solver).use) continue;
    if (const auto hint = take.position(limb.hintSlot, i, blend);
        hint && recordedAt(limb.hintSlot)) {
      a.setIkHintPosition(limb.hint, *hint);
      a.setIkHintPositionWeight(limb.hint, drive.weight.P[limb.hintSlot]);
    }
    const auto goal = take.position(limb.goalSlot, i, blend);
    const auto turn = take.rotation(limb.goalSlot, i, blend);
    if (goal && turn && recordedAt(limb.goalSlot)) {
      a.setIkPosition(limb.goal, *goal);
      a.setIkRotation(limb.goal, *turn);
      a.setIkPositionWeight(limb.goal, drive.weight.P[limb.goalSlot]);
      a.setIkRotationWeight(limb.goal, drive.weight.R[limb.goalSlot]);
    }
  }
}

void RecorderCore::onIkPass(int /*layer*/) {
  if (!isOn || !animator) return;
  if (exe == iz::record) recordBranch();
  playBranch();
}

void RecorderCore::playOriginalOIK() {
  driveIkPass({*animator, IKSolvane, weight, true}, {IKR.P, IKR.R}, i, Blend{});
}

void RecorderCore::lateUpdate() {
  if (!stepLateSample({exe, playMeth, timex, freq, i, iStart, samples, NTime}, time().time()))
    return;
  // Until the edited take exists for the current take nothing is written.
  if (playCurve == pc::edited && !editedTakeExists(edited)) return;
  if (playCurve == pc::original)
    playOriginalLU();
  else
    playEditedLU();
  turnLimbEnds(IKSolvane, bones, IKR.R, i);
}

// Samples the recorded take does not hold are not applied.
void RecorderCore::playOriginalLU() {
  const TakeArrays take{IKR.P, IKR.R};
  poseRootLate(node(), recording().recTypeIK.Root, take, i);
  poseHipsLate(bones.Hips.get(), recording().recTypeIK.Hips, take, i, Blend{});
  poseLimbTargets(IKSolvane, take, i, Blend{});
}

}  // namespace motion_recorder
