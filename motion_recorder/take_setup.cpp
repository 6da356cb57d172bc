// Start-up both recorders share: binding the bones, freezing the character
// for its delay, sizing and allocating a take, rebuilding the curve points of
// a stored one, and aiming the limb solvers at their targets and hints.
#include "motion_recorder/take_setup.hpp"

#include "motion_recorder/limbs.hpp"
#include "motion_recorder/recorder_core.hpp"

namespace motion_recorder {

using humanoid::BoneSlot;

namespace {

// Where each limb's target and hint start, in the recorder node's space.
struct LimbPlacement {
  // Pointers to members let one table row name both the limb and which of its two nodes to place,
  // so a single loop can serve all eight.
  Ref<Node> Limb::*node;
  Limb EIK::*limb;
  Vec3 local;
};

const LimbPlacement kLimbPlacements[] = {
    {&Limb::Target, &EIK::rHand, {0.3f, 0.9f, 0.2f}},
    {&Limb::Target, &EIK::lHand, {-0.3f, 0.9f, 0.2f}},
    {&Limb::Hint, &EIK::rHand, {0.3f, 1.2f, -0.5f}},
    {&Limb::Hint, &EIK::lHand, {-0.3f, 1.2f, -0.5f}},
    {&Limb::Target, &EIK::rFoot, {0.3f, 0, 0}},
    {&Limb::Target, &EIK::lFoot, {-0.3f, 0, 0}},
    {&Limb::Hint, &EIK::rFoot, {0.3f, 0, 0.5f}},
    {&Limb::Hint, &EIK::lFoot, {-0.3f, 0, 0.5f}},
};

}  // namespace

// Only `samplesRec` is tested, and both ends of the range pass: 0 and 100000 return silently,
// while -1 or 100001 logs the warning and zeroes both counts.
void limitTakeSize(const engine::Component& recorder, int& samplesRec, int& samples) {
  if (samplesRec >= 0 && samplesRec <= kMaxSamples) return;
  recorder.log().warning(std::string(recorder.typeName()) + " on \"" + recorder.node().path() +
                         "\": a take of " + engine::formatInt(samplesRec) +
                         " samples cannot be allocated (0 to " + engine::formatInt(kMaxSamples) +
                         " can: see animTime and freq); the take is left empty");
  samplesRec = samples = 0;
}

void resetTake(PTS& points, EDT& edited, TX& timex) {
  points.isSet = false;
  edited.isSet = false;
  timex.startT = 0;
  timex.startT0 = 0;
  timex.timeNow = 0;
}

void placeLimbTargets(const EIK& solvers, const Node& root) {
  for (const LimbSlots& l : kLimbs) {
    const Limb& limb = solvers.*l.record;
    // The limb record is const, but its solver is a separate object reached through a reference,
    // so it can still be switched off.
    if (!limb.use && limb.SolvaneIK) limb.SolvaneIK->isOn = false;
  }
  for (const LimbPlacement& p : kLimbPlacements) {
    const Limb& limb = solvers.*p.limb;
    Node* placed = (limb.*p.node).get();
    // The table's position is carried through the recorder's transform: with an unrotated,
    // unscaled node at (1, 0, 0) the right hand's target lands at (1.3, 0.9, 0.2). A missing
    // target or hint is skipped on its own.
    if (limb.use && placed) placed->setPosition(root.transformPoint(p.local));
  }
}

void aimLimbSolvers(const EIK& solvers) {
  for (const LimbSlots& l : kLimbs) {
    const Limb& limb = solvers.*l.record;
    if (!inUse(limb)) continue;
    limb.SolvaneIK->ikTarget = limb.Target;
    limb.SolvaneIK->poleTarget = limb.Hint;
  }
}

void RecorderCore::start() {
  if (!isOn) return;
  if (!animator) {
    log().warning(std::string(typeName()) + " on \"" + node().path() +
                  "\": no animator is linked, so nothing is bound, frozen or recorded");
    return;
  }
  humanoid::bindBones(bones, animator);
  // Speed 0 holds the character still until animatorStart, requested below by its name, sets the
  // speed to 1 after `delay`.
  animator->speed = 0;
  invoke("animatorStart", delay);
  startTake();
  aimLimbSolvers(IKSolvane);
}

void RecorderCore::animatorStart() {
  // The link is tested again because this runs later than start() and may find it empty.
  if (animator) animator->speed = 1;
}

void RecorderCore::sizeTake() {
  // A linked clip overrides the stored `animTime`. `freq` divides a duration, so it is the seconds
  // between samples and not a rate: 2.6 s at 0.25 gives 10.4, cut to 10 samples.
  if (clip) animTime = clip->length;
  samplesf = animTime / freq;
  samplesRec = samples = engine::truncToInt(samplesf);
}

void RecorderCore::startRecording() {
  resetRecorder();
  watches_.forget();
  setIKSolvaneTargets();
  i = 0;
  // This has to come before the cast below, which would turn a negative count into an enormous
  // array size.
  limitTakeSize(*this, samplesRec, samples);
  const auto count = static_cast<std::size_t>(samplesRec);
  for (BoneSlot s : humanoid::kLiveSlots) {
    // Slots without a bound bone get no arrays here, so an empty bone costs no sample memory.
    if (!recording().bones[s]) continue;
    IKR.P[s] = Array<Vec3>(count, Vec3(0, 0, 0));
    IKR.R[s] = Array<Quat>(count, engine::quatZero());
  }
}

void RecorderCore::restoreCurvePoints() {
  // The first hips point stands for the whole set: if it exists, the points count as built and
  // nothing is created twice.
  if (pointAt(curve.points.Hips, 0)) return;
  createCurves();
  if (!edited.P.Hips.empty()) setCurvePoints2Edited();
}

void RecorderCore::resetRecorder() { resetTake(curve.points, edited, timex); }

void RecorderCore::setIKSolvaneTargets() { placeLimbTargets(IKSolvane, node()); }

}  // namespace motion_recorder
