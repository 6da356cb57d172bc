// RecordNPlay's IK pass and late update: sampling at most once per period,
// with the end trim at the last sample; the recorded take played at sample i,
// the edited take blended toward sample i + 1 in time mode; late in the frame
// the edited take also turns the trunk by its curve points' local rotations.
#include "motion_recorder/record_n_play.hpp"
#include "motion_recorder/take_playback.hpp"

namespace motion_recorder {

using humanoid::BoneSlot;

namespace {

// Turned by their curve points' local rotations.
constexpr BoneSlot kTrunkSlots[] = {BoneSlot::Spine, BoneSlot::Chest, BoneSlot::UpperChest,
                                    BoneSlot::Neck, BoneSlot::Head};

}  // namespace

void RecordNPlay::recordBranch() {
  const float clock = time().time();
  if (recP == r::aGoal && i < lastSample(samples)) {
    timex.timeNow = clock - timex.startT;
    if (freq <= timex.timeNow) {
      recordBonePositions();
      timex.startT = clock;
      i = i + 1;
    }
  }
  // An end trim that stopped before the curve points exist keeps the slider
  // as it is; the next pass tries again.
  if (i == lastSample(samples) && trimEnd() && recordin.sliderMax)
    recordin.sliderMax->setMaxValue(static_cast<float>(lastSample(samples)));
}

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

// In time mode the body, hints and goals are blended toward sample i + 1 by
// the share of the sample period that has passed; the root never is. The
// edited take plays only once its arrays exist for the current take.
void RecordNPlay::playEditedOIK() {
  if (!editedTakeExists(edited)) return;
  const Blend blend = playMeth == pm::time ? blendBy(stepFactor(timex.timeNow, freq)) : Blend{};
  driveIkPass({*animator, IKSolvane, weight, recordin.recTypeIK.Hips}, {edited.P, edited.R}, i,
              blend);
}

// In time mode everything but the root is blended toward sample i + 1; in
// point mode only the root plays. The shoulders and upper limbs take world
// rotations by normalized time and local rotations by time. A trunk bone
// follows its curve point only at samples the edited take has filled.
void RecordNPlay::playEditedLU() {
  const TakeArrays take{edited.P, edited.R};
  poseRootLate(node(), recordin.recTypeIK.Root, take, i);
  if (playMeth == pm::point) return;
  const bool byTime = playMeth == pm::time;
  const Blend blend = byTime ? blendBy(stepFactor(timex.timeNow, freq)) : Blend{};

  poseHipsLate(bones.Hips.get(), recordin.recTypeIK.Hips, take, i, blend);
  for (BoneSlot s : kTrunkSlots) {
    Node* bone = bones[s].get();
    const Node* point = filledPointAt(curve.points[s], edited.R[s], i);
    if (!playin.bones[s] || !bone || !point) continue;
    const Node* next = blend.on ? filledPointAt(curve.points[s], edited.R[s], i + 1) : nullptr;
    bone->setLocalRotation(next ? blendOf(point->localRotation(), next->localRotation(), blend.t)
                                : point->localRotation());
  }
  turnUpperLimbs({bones, playin.bones, edited.R, byTime ? Space::Local : Space::World}, i, blend);
  poseLimbTargets(IKSolvane, take, i, blend);
}

}  // namespace motion_recorder
