// Playback in the IK pass: the take drives what the animation system solves,
// the character's root and body and the IK goals and hints of the limbs not
// handed to a limb solver, with their weights.
#include <optional>

#include "motion_recorder/record_n_play.hpp"
#include "motion_recorder/take_samples.hpp"

namespace motion_recorder {

using engine::AvatarIKGoal;
using engine::AvatarIKHint;
using humanoid::BoneSlot;

namespace {

// Each limb's hint comes from its middle slot and its goal from its end slot.
struct IkLimb {
  RecordNPlay::Limb RecordNPlay::EIK::*solver;  // skipped while its `use` is set
  AvatarIKHint hint;
  BoneSlot hintSlot;
  AvatarIKGoal goal;
  BoneSlot goalSlot;
};

constexpr IkLimb kIkLimbs[] = {
    {&RecordNPlay::EIK::lHand, AvatarIKHint::LeftElbow, BoneSlot::LeftLowerArm,
     AvatarIKGoal::LeftHand, BoneSlot::LeftHand},
    {&RecordNPlay::EIK::rHand, AvatarIKHint::RightElbow, BoneSlot::RightLowerArm,
     AvatarIKGoal::RightHand, BoneSlot::RightHand},
    {&RecordNPlay::EIK::lFoot, AvatarIKHint::LeftKnee, BoneSlot::LeftLowerLeg,
     AvatarIKGoal::LeftFoot, BoneSlot::LeftFoot},
    {&RecordNPlay::EIK::rFoot, AvatarIKHint::RightKnee, BoneSlot::RightLowerLeg,
     AvatarIKGoal::RightFoot, BoneSlot::RightFoot},
};

}  // namespace

void RecordNPlay::playBranch() {
  if (exe != iz::play) return;
  const float clock = time().time();
  if (playCurve == pc::original) {
    if (playMeth == pm::time && i < samples) {
      timex.timeNow = clock - timex.startT;
      if (freq <= timex.timeNow) {
        timex.startT = clock;
        i = i + 1;
      }
    } else if (playMeth == pm::ntime) {
      i = ntimeSample(iStart, samples, NTime);
    }
    if (i < samples) playOriginalOIK();
    return;
  }
  if (playMeth == pm::time) {
    timex.timeNow = clock - timex.startT;
    if (i < samples) playEditedOIK();
    if (freq <= timex.timeNow && i < samples) {
      timex.startT = clock;
      i = i + 1;
    }
  } else if (playMeth == pm::ntime) {
    i = ntimeSample(iStart, samples, NTime);
    playEditedOIK();
  }
}

// Samples the recorded take does not hold are not applied.
void RecordNPlay::playOriginalOIK() {
  engine::Animator& a = *animator;
  if (const Vec3* p = sampleAt(IKR.P.Root, i)) a.setRootPosition(*p);
  if (const Quat* q = sampleAt(IKR.R.Root, i)) a.setRootRotation(*q);
  if (const Vec3* p = sampleAt(IKR.P.Hips, i)) a.setBodyPosition(*p);
  if (const Quat* q = sampleAt(IKR.R.Hips, i)) a.setBodyRotation(*q);
  for (const IkLimb& limb : kIkLimbs) {
    if ((IKSolvane.*limb.solver).use) continue;
    if (const Vec3* hint = sampleAt(IKR.P[limb.hintSlot], i); hint && !engine::isZero(*hint)) {
      a.setIkHintPosition(limb.hint, *hint);
      a.setIkHintPositionWeight(limb.hint, weight.P[limb.hintSlot]);
    }
    const Vec3* goal = sampleAt(IKR.P[limb.goalSlot], i);
    const Quat* turn = sampleAt(IKR.R[limb.goalSlot], i);
    if (goal && turn && !engine::isZero(*goal)) {
      a.setIkPosition(limb.goal, *goal);
      a.setIkRotation(limb.goal, *turn);
      a.setIkPositionWeight(limb.goal, weight.P[limb.goalSlot]);
      a.setIkRotationWeight(limb.goal, weight.R[limb.goalSlot]);
    }
  }
}

// In time mode the body, hints and goals are blended toward sample i + 1 by
// the share of the sample period that has passed; the root never is. The
// edited take plays only once its arrays exist for the current take.
void RecordNPlay::playEditedOIK() {
  if (!editedTakeReady()) return;
  engine::Animator& a = *animator;
  const Blend blend = playMeth == pm::time ? blendBy(stepFactor(timex.timeNow, freq)) : Blend{};
  if (const Vec3* p = sampleAt(edited.P.Root, i)) a.setRootPosition(*p);
  if (const Quat* q = sampleAt(edited.R.Root, i)) a.setRootRotation(*q);
  if (recordin.recTypeIK.Hips) {
    if (const auto p = playedSample(edited.P.Hips, i, blend)) a.setBodyPosition(*p);
    if (const auto q = playedSample(edited.R.Hips, i, blend)) a.setBodyRotation(*q);
  }
  for (const IkLimb& limb : kIkLimbs) {
    if ((IKSolvane.*limb.solver).use) continue;
    const Array<Vec3>& hints = edited.P[limb.hintSlot];
    if (const Vec3* hint = sampleAt(hints, i); hint && !engine::isZero(*hint)) {
      a.setIkHintPosition(limb.hint, *playedSample(hints, i, blend));
      a.setIkHintPositionWeight(limb.hint, weight.P[limb.hintSlot]);
    }
    const Array<Vec3>& goals = edited.P[limb.goalSlot];
    const auto turn = playedSample(edited.R[limb.goalSlot], i, blend);
    if (const Vec3* goal = sampleAt(goals, i); goal && turn && !engine::isZero(*goal)) {
      a.setIkPosition(limb.goal, *playedSample(goals, i, blend));
      a.setIkRotation(limb.goal, *turn);
      a.setIkPositionWeight(limb.goal, weight.P[limb.goalSlot]);
      a.setIkRotationWeight(limb.goal, weight.R[limb.goalSlot]);
    }
  }
}

}  // namespace motion_recorder
