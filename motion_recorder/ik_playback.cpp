// Playback in the IK pass: the take drives what the animation system solves,
// the character's root and body and the IK goals and hints of the limbs not
// handed to a limb solver, with their weights.
#include "motion_recorder/take_playback.hpp"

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

void RecordNPlay::playOriginalOIK() {
  driveIkPass({*animator, IKSolvane, weight, true}, {IKR.P, IKR.R}, i, Blend{});
}

// In time mode the body, hints and goals are blended toward sample i + 1 by
// the share of the sample period that has passed; the root never is. The
// edited take plays only once its arrays exist for the current take.
void RecordNPlay::playEditedOIK() {
  if (!editedTakeReady()) return;
  const Blend blend = playMeth == pm::time ? blendBy(stepFactor(timex.timeNow, freq)) : Blend{};
  driveIkPass({*animator, IKSolvane, weight, recordin.recTypeIK.Hips}, {edited.P, edited.R}, i,
              blend);
}

}  // namespace motion_recorder
