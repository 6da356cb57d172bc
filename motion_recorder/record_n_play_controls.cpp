// RecordNPlay's own controls: the limb solvers' set-up on the first play
// press, the frame steps of the normalized-time slider, and the methods that
// widgets are bound to.
#include "motion_recorder/limbs.hpp"
#include "motion_recorder/record_n_play.hpp"

namespace motion_recorder {

// With `solvaneDefault`, the first play press hands all four limbs to their
// solvers at recorded sample 1 and plays the edited take by normalized time.
void RecordNPlay::pressPlay() {
  if (!solvaneDefault || IKSolvane.use) return;
  IKSolvane.use = true;
  for (const LimbSlots& l : kLimbs) (IKSolvane.*l.record).use = true;
  setSolvaneIKFirstPose();
  playCurve = pc::edited;
  playMeth = pm::ntime;
}

void RecordNPlay::servePlaySteps() {
  if (ins.frameUp) {
    ins.frameUp = false;
    if (i < samples && sliderNTime) {
      if (doDebug) log().info("++ slider " + engine::formatFloat(sliderNTime->value()));
      frameStep(+1);
    }
  }
  if (ins.frameDwn) {
    ins.frameDwn = false;
    if (i > iStart && sliderNTime) frameStep(-1);
  }
}

// Moves the normalized-time slider, counted in percent of the play range, by
// one sample from its value taken to a whole percent. An empty range has no
// sample to step to.
void RecordNPlay::frameStep(int direction) {
  const long long length = rangeLength(iStart, samples);
  if (length == 0) return;
  const auto percent = static_cast<float>(engine::roundToInt(sliderNTime->value()));
  NTime = static_cast<float>(direction) / static_cast<float>(length) + percent * 0.01f;
  sliderNTime->setValue(NTime * 100);
}

void RecordNPlay::switchOnEdit() { editing = !editing; }

void RecordNPlay::frameUp() {
  ins.frameUp = true;
  if (doDebug) log().info("frame +");
}

void RecordNPlay::frameDwn() {
  ins.frameDwn = true;
  if (doDebug) log().info("frame -");
}

// Always recorded sample 1, whatever the play range; a take shorter than two
// samples leaves the targets where they are.
void RecordNPlay::setSolvaneIKFirstPose() {
  if (doDebug) log().info("ik Solvane first");
  for (const LimbSlots& l : kLimbs) {
    const Limb& limb = IKSolvane.*l.record;
    if (!inUse(limb)) continue;
    const Vec3* end = sampleAt(IKR.P[l.end], 1);
    const Quat* endTurn = sampleAt(IKR.R[l.end], 1);
    const Vec3* middle = sampleAt(IKR.P[l.middle], 1);
    if (Node* target = limb.Target.get(); target && end && endTurn) {
      target->setPosition(*end);
      target->setRotation(*endTurn);
    }
    if (Node* hint = limb.Hint.get(); hint && middle) hint->setPosition(*middle);
  }
}

}  // namespace motion_recorder
