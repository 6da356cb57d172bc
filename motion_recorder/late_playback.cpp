// Playback late in the frame, after animation has posed the skeleton: the
// take poses the root and hips where the IK pass does not, the edited take
// also turns the trunk, shoulders and upper limbs, the limb solvers' targets
// and hints follow the take, and the hands and feet take their recorded
// rotations.
#include <optional>

#include "motion_recorder/limbs.hpp"
#include "motion_recorder/record_n_play.hpp"
#include "motion_recorder/take_samples.hpp"

namespace motion_recorder {

using humanoid::BoneSlot;

namespace {

// Turned by their curve points' local rotations.
constexpr BoneSlot kTrunkSlots[] = {BoneSlot::Spine, BoneSlot::Chest, BoneSlot::UpperChest,
                                    BoneSlot::Neck, BoneSlot::Head};

// Turned by their edited rotations.
constexpr BoneSlot kUpperLimbSlots[] = {BoneSlot::RightShoulder, BoneSlot::RightUpperArm,
                                        BoneSlot::LeftShoulder,  BoneSlot::LeftUpperArm,
                                        BoneSlot::RightUpperLeg, BoneSlot::LeftUpperLeg};

// A limb's target takes the end slot's pose, its hint the middle slot's position.
void poseLimbTarget(const RecordNPlay::Limb& limb, std::optional<Vec3> end,
                    std::optional<Quat> endTurn, std::optional<Vec3> middle) {
  if (Node* target = limb.Target.get()) {
    if (end) target->setPosition(*end);
    if (endTurn) target->setRotation(*endTurn);
  }
  if (Node* hint = limb.Hint.get(); hint && middle) hint->setPosition(*middle);
}

}  // namespace

void RecordNPlay::lateUpdate() {
  if (exe != iz::play || i >= samples) return;
  if (playMeth == pm::time) {
    const float clock = time().time();
    timex.timeNow = clock - timex.startT;
    if (timex.timeNow >= freq) {
      timex.startT = clock;
      i = i + 1;
    }
  } else if (playMeth == pm::ntime) {
    i = ntimeSample(iStart, samples, NTime);
  }
  // Until the edited take exists for the current take nothing is written.
  if (playCurve == pc::edited && !editedTakeReady()) return;
  if (playCurve == pc::original)
    playOriginalLU();
  else
    playEditedLU();

  for (const LimbSlots& l : kLimbs) {
    if (!inUse(IKSolvane.*l.record)) continue;
    Node* bone = bones[l.end].get();
    const Quat* turn = sampleAt(IKR.R[l.end], i);
    if (bone && turn) bone->setRotation(*turn);
  }
}

// Samples the recorded take does not hold are not applied.
void RecordNPlay::playOriginalLU() {
  if (!recordin.recTypeIK.Root) {
    if (const Vec3* p = sampleAt(IKR.P.Root, i)) node().setPosition(*p);
    if (const Quat* q = sampleAt(IKR.R.Root, i)) node().setRotation(*q);
  }
  if (Node* hips = bones.Hips.get(); hips && !recordin.recTypeIK.Hips) {
    if (const Vec3* p = sampleAt(IKR.P.Hips, i)) hips->setPosition(*p);
    if (const Quat* q = sampleAt(IKR.R.Hips, i)) hips->setRotation(*q);
  }
  for (const LimbSlots& l : kLimbs) {
    const Limb& limb = IKSolvane.*l.record;
    if (!inUse(limb)) continue;
    poseLimbTarget(limb, playedSample(IKR.P[l.end], i, Blend{}),
                   playedSample(IKR.R[l.end], i, Blend{}),
                   playedSample(IKR.P[l.middle], i, Blend{}));
  }
}

// In time mode everything but the root is blended toward sample i + 1; in
// point mode only the root plays. The shoulders and upper limbs take world
// rotations by normalized time and local rotations by time.
void RecordNPlay::playEditedLU() {
  if (!recordin.recTypeIK.Root) {
    if (const Vec3* p = sampleAt(edited.P.Root, i)) node().setPosition(*p);
    if (const Quat* q = sampleAt(edited.R.Root, i)) node().setRotation(*q);
  }
  if (playMeth == pm::point) return;
  const bool byTime = playMeth == pm::time;
  const Blend blend = byTime ? blendBy(stepFactor(timex.timeNow, freq)) : Blend{};

  if (Node* hips = bones.Hips.get(); hips && !recordin.recTypeIK.Hips) {
    if (const auto p = playedSample(edited.P.Hips, i, blend)) hips->setPosition(*p);
    if (const auto q = playedSample(edited.R.Hips, i, blend)) hips->setRotation(*q);
  }
  for (BoneSlot s : kTrunkSlots) {
    Node* bone = bones[s].get();
    const Node* point = pointAt(curve.points[s], i);
    if (!playin.bones[s] || !bone || !point) continue;
    const Node* next = blend.on ? pointAt(curve.points[s], i + 1) : nullptr;
    bone->setLocalRotation(next ? blendOf(point->localRotation(), next->localRotation(), blend.t)
                                : point->localRotation());
  }
  for (BoneSlot s : kUpperLimbSlots) {
    Node* bone = bones[s].get();
    const auto turn = playedSample(edited.R[s], i, blend);
    if (!playin.bones[s] || !bone || !turn) continue;
    if (byTime)
      bone->setLocalRotation(*turn);
    else
      bone->setRotation(*turn);
  }
  for (const LimbSlots& l : kLimbs) {
    const Limb& limb = IKSolvane.*l.record;
    if (!inUse(limb)) continue;
    poseLimbTarget(limb, playedSample(edited.P[l.end], i, blend),
                   playedSample(edited.R[l.end], i, blend),
                   playedSample(edited.P[l.middle], i, blend));
  }
}

}  // namespace motion_recorder
