// The variant's late update: the recorded take as in RecordNPlay; the edited
// take at sample i in every play mode, the trunk turned by its curve points'
// world rotations, the neck and head left to the animation.
#include "motion_recorder/ik_record_n_play.hpp"
#include "motion_recorder/take_playback.hpp"

namespace motion_recorder {

using humanoid::BoneSlot;

namespace {

// Recorded, and played, by world rotation.
constexpr BoneSlot kWorldTrunkSlots[] = {BoneSlot::Spine, BoneSlot::Chest, BoneSlot::UpperChest};

}  // namespace

void ikRecordNPlay::lateUpdate() {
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

void ikRecordNPlay::playOriginalLU() {
  const TakeArrays take{IKR.P, IKR.R};
  poseRootLate(node(), recordin.recTypeIK.Root, take, i);
  poseHipsLate(bones.Hips.get(), recordin.recTypeIK.Hips, take, i, Blend{});
  poseLimbTargets(IKSolvane, take, i, Blend{});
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
  turnUpperLimbs({bones, playin.bones, edited.R, Space::world}, i, Blend{});
  poseLimbTargets(IKSolvane, take, i, Blend{});
}

}  // namespace motion_recorder
