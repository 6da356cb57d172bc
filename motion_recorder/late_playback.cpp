// Playback late in the frame, after animation has posed the skeleton: the
// take poses the root and hips where the IK pass does not, the edited take
// also turns the trunk, shoulders and upper limbs, the limb solvers' targets
// and hints follow the take, and the hands and feet take their recorded
// rotations.
#include <algorithm>
#include <optional>

#include "motion_recorder/limbs.hpp"
#include "motion_recorder/take_playback.hpp"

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

bool editedTakeExists(const RecordNPlay::EDT& edited) {
  return edited.isSet && std::any_of(humanoid::kLiveSlots.begin(), humanoid::kLiveSlots.end(),
                                     [&](BoneSlot s) { return edited.R[s].length() > 0; });
}

bool stepLateSample(const LateStep& step, float clock) {
  int& i = step.i;
  if (step.exe != RecordNPlay::iz::play || i >= step.samples) return false;
  if (step.playMeth == RecordNPlay::pm::time) {
    step.timex.timeNow = clock - step.timex.startT;
    if (step.timex.timeNow >= step.freq) {
      step.timex.startT = clock;
      i = i + 1;
    }
  } else if (step.playMeth == RecordNPlay::pm::ntime) {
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

void poseLimbTargets(const RecordNPlay::EIK& solvers, TakeArrays take, int i, Blend blend) {
  for (const LimbSlots& l : kLimbs) {
    const RecordNPlay::Limb& limb = solvers.*l.record;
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
    if (turns.space == Space::local)
      bone->setLocalRotation(*turn);
    else
      bone->setRotation(*turn);
  }
}

void turnLimbEnds(const RecordNPlay::EIK& solvers, const humanoid::Bones& bones,
                  const PerSlot<Array<Quat>>& recorded, int i) {
  for (const LimbSlots& l : kLimbs) {
    if (!inUse(solvers.*l.record)) continue;
    Node* bone = bones[l.end].get();
    const auto turn = playedSample(recorded[l.end], recorded[l.end], i, Blend{});
    if (bone && turn) bone->setRotation(*turn);
  }
}

bool RecordNPlay::editedTakeReady() const { return editedTakeExists(edited); }

void RecordNPlay::lateUpdate() {
  if (!stepLateSample({exe, playMeth, timex, freq, i, iStart, samples, NTime}, time().time()))
    return;
  // Until the edited take exists for the current take nothing is written.
  if (playCurve == pc::edited && !editedTakeReady()) return;
  if (playCurve == pc::original)
    playOriginalLU();
  else
    playEditedLU();
  turnLimbEnds(IKSolvane, bones, IKR.R, i);
}

// Samples the recorded take does not hold are not applied.
void RecordNPlay::playOriginalLU() {
  const TakeArrays take{IKR.P, IKR.R};
  poseRootLate(node(), recordin.recTypeIK.Root, take, i);
  poseHipsLate(bones.Hips.get(), recordin.recTypeIK.Hips, take, i, Blend{});
  poseLimbTargets(IKSolvane, take, i, Blend{});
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
  turnUpperLimbs({bones, playin.bones, edited.R, byTime ? Space::local : Space::world}, i, blend);
  poseLimbTargets(IKSolvane, take, i, blend);
}

}  // namespace motion_recorder
