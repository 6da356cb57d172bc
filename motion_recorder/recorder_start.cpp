// Start-up and recording set-up: binding the bones, freezing the character
// for its delay, sizing and allocating a take, restoring a stored take, and
// aiming the limb solvers at their targets and hints.
#include "curve_editing/slider_min_max.hpp"
#include "motion_recorder/limbs.hpp"
#include "motion_recorder/take_samples.hpp"
#include "motion_recorder/take_setup.hpp"

namespace motion_recorder {

using humanoid::BoneSlot;

namespace {

// Where each limb's target and hint start, in the recorder node's space.
struct LimbPlacement {
  // Member pointers name the node and the limb, so one loop can place targets and hints of all
  // four limbs from a table.
  Ref<Node> RecordNPlay::Limb::*node;
  RecordNPlay::Limb RecordNPlay::EIK::*limb;
  Vec3 local;
};

// Right and left entries mirror each other in x. Hand hints sit at negative z and foot hints at
// positive z, which makes arms and legs bend to opposite sides.
const LimbPlacement kLimbPlacements[] = {
    {&RecordNPlay::Limb::Target, &RecordNPlay::EIK::rHand, {0.3f, 0.9f, 0.2f}},
    {&RecordNPlay::Limb::Target, &RecordNPlay::EIK::lHand, {-0.3f, 0.9f, 0.2f}},
    {&RecordNPlay::Limb::Hint, &RecordNPlay::EIK::rHand, {0.3f, 1.2f, -0.5f}},
    {&RecordNPlay::Limb::Hint, &RecordNPlay::EIK::lHand, {-0.3f, 1.2f, -0.5f}},
    {&RecordNPlay::Limb::Target, &RecordNPlay::EIK::rFoot, {0.3f, 0, 0}},
    {&RecordNPlay::Limb::Target, &RecordNPlay::EIK::lFoot, {-0.3f, 0, 0}},
    {&RecordNPlay::Limb::Hint, &RecordNPlay::EIK::rFoot, {0.3f, 0, 0.5f}},
    {&RecordNPlay::Limb::Hint, &RecordNPlay::EIK::lFoot, {-0.3f, 0, 0.5f}},
};

}  // namespace

// Only samplesRec is tested, but both counts drop to 0 together, so the range cannot outlast an
// emptied take.
void limitTakeSize(const engine::Component& recorder, int& samplesRec, int& samples) {
  if (samplesRec >= 0 && samplesRec <= kMaxSamples) return;
  recorder.log().warning(std::string(recorder.typeName()) + " on \"" + recorder.node().path() +
                         "\": a take of " + engine::formatInt(samplesRec) +
                         " samples cannot be allocated (0 to " + engine::formatInt(kMaxSamples) +
                         " can: see animTime and freq); the take is left empty");
  samplesRec = samples = 0;
}

// Lowering both flags lets the frame update build the curve points and the edited arrays anew for
// the next take.
void resetTake(RecordNPlay::PTS& points, RecordNPlay::EDT& edited, RecordNPlay::TX& timex) {
  points.isSet = false;
  edited.isSet = false;
  timex.startT = 0;
  timex.startT0 = 0;
  timex.timeNow = 0;
}

void placeLimbTargets(const RecordNPlay::EIK& solvers, const Node& root) {
  for (const LimbSlots& l : kLimbs) {
    const RecordNPlay::Limb& limb = solvers.*l.record;
    // Solvers of unused limbs are switched off here; those of used limbs keep their state.
    if (!limb.use && limb.SolvaneIK) limb.SolvaneIK->isOn = false;
  }
  for (const LimbPlacement& p : kLimbPlacements) {
    const RecordNPlay::Limb& limb = solvers.*p.limb;
    Node* placed = (limb.*p.node).get();
    // The table's offsets are local, so they follow the recorder node: with it unrotated and
    // unscaled at (2, 0, 0), the right hand's target lands at (2.3, 0.9, 0.2).
    if (limb.use && placed) placed->setPosition(root.transformPoint(p.local));
  }
}

void aimLimbSolvers(const RecordNPlay::EIK& solvers) {
  for (const LimbSlots& l : kLimbs) {
    const RecordNPlay::Limb& limb = solvers.*l.record;
    if (!inUse(limb)) continue;
    limb.SolvaneIK->ikTarget = limb.Target;
    limb.SolvaneIK->poleTarget = limb.Hint;
  }
}

void RecordNPlay::start() {
  if (!isOn) return;
  if (!animator) {
    log().warning("RecordNPlay on \"" + node().path() +
                  "\": no animator is linked, so nothing is bound, frozen or recorded");
    return;
  }
  humanoid::bindBones(bones, animator);
  // The character stands still until animatorStart restores the speed after the delay. The call is
  // made by name, so the string must keep matching the method.
  animator->speed = 0;
  invoke("animatorStart", delay);
  // The slider is read before the take is sized, because the sample count below depends on the
  // period.
  if (sliderFreq) freq = sliderFreq->value();

  if (exe == iz::record) {
    // A linked clip overrides the stored animTime; 5 seconds at a period of 0.02 give 250 samples.
    if (clip) animTime = clip->length;
    samplesf = animTime / freq;
    samplesRec = samples = engine::truncToInt(samplesf);
    startRecordin();
  } else {
    checkTakeSize();
    if (sliderMinMax && sliderMinMax->maxSlider)
      sliderMinMax->maxSlider->setMaxValue(static_cast<float>(samples));
    // A missing first hip point means the stored take has no curve points yet. They are built from
    // the recording, then moved to the edited take if that holds positions.
    if (!pointAt(curve.points.Hips, 0)) {
      playSet = false;
      createCurves();
      if (!edited.P.Hips.empty()) setCurvePoints2Edited();
    }
    if (edited.isSet && playCurve != pc::original) setCurvePoints2Edited();
  }
  // Done last for both phases, after a recording has placed the targets.
  aimLimbSolvers(IKSolvane);
}

void RecordNPlay::animatorStart() {
  if (animator) animator->speed = 1;
}

void RecordNPlay::startAgain() {
  if (animator) {
    animator->setEnabled(false);
    animator->setEnabled(true);
  }
  exe = iz::record;
  if (sliderFreq) freq = sliderFreq->value();
  startRecordin();
}

// The flags, limb targets and sample index are reset before anything is allocated. The arrays are
// then replaced, not reused, so nothing of an earlier take remains in the recorded slots.
void RecordNPlay::startRecordin() {
  resetRecorder();
  setIKSolvaneTargets();
  i = 0;
  // Must precede the cast below, where a negative count would turn into a huge unsigned size.
  checkTakeSize();
  const auto count = static_cast<std::size_t>(samplesRec);
  for (BoneSlot s : humanoid::kLiveSlots) {
    // Slots that are not recorded keep whatever arrays they had.
    if (!recordin.bones[s]) continue;
    IKR.P[s] = Array<Vec3>(count, Vec3(0, 0, 0));
    IKR.R[s] = Array<Quat>(count, engine::quatZero());
    curve.points[s] = Array<Ref<Node>>(count);
    IKR.P2[s] = Array<Vec3>(count, Vec3(0, 0, 0));
  }
}

void RecordNPlay::checkTakeSize() { limitTakeSize(*this, samplesRec, samples); }

void RecordNPlay::resetRecorder() { resetTake(curve.points, edited, timex); }

void RecordNPlay::setIKSolvaneTargets() { placeLimbTargets(IKSolvane, node()); }

}  // namespace motion_recorder
