// The variant's IK pass and late update: sample i is rewritten in every pass
// of its sample period, so it ends up with the period's last pose; in the play
// phase the recorded take plays as in RecordNPlay and the edited take sample
// by sample, late in the frame with the trunk turned by its curve points'
// world rotations and the neck and head left to the animation.
#include "motion_recorder/ik_record_n_play.hpp"
#include "motion_recorder/take_playback.hpp"

namespace motion_recorder {

using humanoid::BoneSlot;

namespace {

// Recorded, and played, by world rotation.
constexpr BoneSlot kWorldTrunkSlots[] = {BoneSlot::Spine, BoneSlot::Chest, BoneSlot::UpperChest};

}  // namespace

// The step comes before the write, and sampling ends once i reaches the
// range's last sample; there is no end trim here.
void ikRecordNPlay::recordBranch() {
  if (recP != r::aGoal || i >= lastSample(samples)) return;
  const float clock = time().time();
  timex.timeNow = clock - timex.startT;
  if (freq <= timex.timeNow) {
    timex.startT = clock;
    i = i + 1;
  }
  recordBonePositions();
}

void ikRecordNPlay::playBranch() {
  if (exe != iz::play) return;
  const float clock = time().time();
  if (playMeth == pm::time) {
    if (playCurve == pc::original && i >= samples) return;
    timex.timeNow = clock - timex.startT;
    if (freq <= timex.timeNow && i < samples) {
      timex.startT = clock;
      i = i + 1;
    }
  } else if (playMeth == pm::ntime) {
    i = ntimeSample(iStart, samples, NTime);
  }
  if (playCurve == pc::edited)
    playEditedOIK();
  else if (i < samples)
    playOriginalOIK();
}

// Sample i, unblended, in every play mode; a sample the edited take does not
// hold (i at or past its end) is not applied. Nothing plays until the edited
// take exists for the current take.
void ikRecordNPlay::playEditedOIK() {
  if (!editedTakeExists(edited)) return;
  driveIkPass({*animator, IKSolvane, weight, recordin.recTypeIK.Hips}, {edited.P, edited.R}, i,
              Blend{});
}

// A trunk sample without a curve point (samples raised after the last
// build), or one the edited take has not filled, leaves that bone as
// animated.
void ikRecordNPlay::playEditedLU() {
  const TakeArrays take{edited.P, edited.R};
  poseRootLate(node(), recordin.recTypeIK.Root, take, i);
  poseHipsLate(bones.Hips.get(), recordin.recTypeIK.Hips, take, i, Blend{});
  for (BoneSlot s : kWorldTrunkSlots) {
    Node* bone = bones[s].get();
    const Node* point = filledPointAt(curve.points[s], edited.R[s], i);
    if (playin.bones[s] && bone && point) bone->setRotation(point->rotation());
  }
  turnUpperLimbs({bones, playin.bones, edited.R, Space::World}, i, Blend{});
  poseLimbTargets(IKSolvane, take, i, Blend{});
}

}  // namespace motion_recorder
