// The recorder's frame update: keys and one-shot requests, the start of
// playback, point-mode and frame steps, the timed build of the curve points,
// the edited take following them, the limb solvers' switches and the status
// labels. Also the methods that widgets are bound to.
#include "motion_recorder/curve_take.hpp"
#include "motion_recorder/limbs.hpp"
#include "motion_recorder/recorder_controls.hpp"
#include "motion_recorder/take_samples.hpp"

namespace motion_recorder {

using engine::KeyCode;
using humanoid::BoneSlot;

namespace {

// A mode that is neither time nor ntime reads as point.
const char* playModeText(RecordNPlay::pm mode) {
  if (mode == RecordNPlay::pm::time) return " time";
  return mode == RecordNPlay::pm::ntime ? "Ntime" : "point";
}

// Labels are optional: one that is not set is skipped, so callers need no check of their own.
void writeLabel(const Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

// Steps through 0 to count - 1 and wraps: with a count of 2, 0 becomes 1, and 1 is raised to 2 and
// then reset to 0.
void stepSelector(int& selected, int count) {
  if (selected <= count - 1) ++selected;
  if (selected == count) selected = 0;
}

void writePlayModeLabel(const RecordNPlay::DSP& display, RecordNPlay::pm mode) {
  writeLabel(display.playmode, playModeText(mode));
}

void writePlayCurveLabel(const RecordNPlay::DSP& display, RecordNPlay::pc take) {
  writeLabel(display.playcurve, take == RecordNPlay::pc::original ? "ORIG" : "EDIT");
}

void writeStatusLabels(const RecordNPlay::DSP& display, const RecorderStatus& status) {
  // Rounds the clock to two decimals: 12.3456 becomes 1234.56, then 1235, then 12.35.
  const float hundredths = engine::roundHalfEven(status.clock * 100) / 100;
  writeLabel(display.timeNow, engine::formatFloat(hundredths));
  writeLabel(display.freq, engine::formatFloat(status.freq));
  writeLabel(display.i, engine::formatInt(status.i));
  writeLabel(display.samples, engine::formatInt(status.samples));
  writePlayModeLabel(display, status.playMeth);
  writePlayCurveLabel(display, status.playCurve);
}

// The first pass runs only while the solvers are off as a whole and curve points are set. It
// clears each limb's own use flag along with its solver, because the second pass goes by the limbs
// and not by solvers.use. The second pass only switches on, so a limb that is not in use keeps
// whatever state its solver has.
void switchLimbSolvers(RecordNPlay::EIK& solvers, bool curvePointsSet) {
  if (!solvers.use && curvePointsSet) {
    for (const LimbSlots& l : kLimbs) {
      RecordNPlay::Limb& limb = solvers.*l.record;
      if (!limb.SolvaneIK) continue;
      limb.SolvaneIK->isOn = false;
      limb.use = false;
    }
  }
  for (const LimbSlots& l : kLimbs) {
    const RecordNPlay::Limb& limb = solvers.*l.record;
    if (inUse(limb)) limb.SolvaneIK->isOn = true;
  }
}

void RecordNPlay::update() {
  engine::Input& in = input();
  const float clock = time().time();
  // Done before anything below reads samples, so that playback and stepping stay within what was
  // recorded.
  if (samples > samplesRec) samples = samplesRec;

  if (in.getKeyDown(doEdit)) editing = !editing;
  curve_take::serveDisplayKeys(curveTake(), in);

  if (in.getKeyDown(keys.startToNonZeroStart)) setStartToNonZero();
  if (in.getKeyDown(keys.endToNonZeroStart)) setEndToNonZero();
  if (in.getKeyDown(keys.selectPlayMode)) switchPlayMode();
  if (in.getKeyDown(keys.selectPlayCurve)) switchPlayCurve();
  if (in.getKeyDown(rebuildCurves)) createCurves();

  if (in.getKeyDown(play)) {
    doPlay = true;
    exe = iz::play;
    // Only a press that finds the solvers off takes this branch. Later presses see use already set
    // and leave the chosen take and play mode alone.
    if (solvaneDefault && !IKSolvane.use) {
      IKSolvane.use = true;
      for (const LimbSlots& l : kLimbs) (IKSolvane.*l.record).use = true;
      // Has to follow the loop above, since limbs that are not in use are passed over when the
      // first pose is set.
      setSolvaneIKFirstPose();
      playCurve = pc::edited;
      playMeth = pm::ntime;
    }
  }

  if (exe == iz::play) {
    // A one-shot request: it restarts the play clock and returns to the range's first sample, so
    // timeNow comes out as 0 in this frame.
    if (doPlay) {
      doPlay = false;
      timex.startT0 = timex.startT = clock;
      editing = true;
      i = iStart;
    }
    timex.timeNow = clock - timex.startT;
    if (playMeth == pm::point) {
      if (in.getKeyDown(KeyCode::UpArrow) && i < samples) i = i + 1;
      if (in.getKeyDown(KeyCode::DownArrow) && i > iStart) i = i - 1;
    }
    // The request is cleared before the bounds and the slider are checked, so a step that cannot
    // be made is dropped and not repeated later. Outside play mode it stays raised until playback
    // begins.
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

  // Comes last so that the work on the take sees the keys, the clock and the frame steps already
  // handled in this update.
  serveTake(*this, clock,
            [this] { curve_take::updateRecordedTips(curveTake(), lastSample(samples)); });
}

// Moves the normalized-time slider, counted in percent of the play range, by
// one sample from its value taken to a whole percent. An empty range has no
// sample to step to.
void RecordNPlay::frameStep(int direction) {
  const long long length = rangeLength(iStart, samples);
  if (length == 0) return;
  const auto percent = static_cast<float>(engine::roundToInt(sliderNTime->value()));
  // Both operands are converted first, since dividing the integers would give 0 for any range
  // longer than 1. With 50 samples and the slider at 40.3, a step forward gives 0.02 + 0.40 = 0.42
  // and sets the slider to 42.
  NTime = static_cast<float>(direction) / static_cast<float>(length) + percent * 0.01f;
  sliderNTime->setValue(NTime * 100);
}

// Toggles like the doEdit key, so a second call turns editing off again.
void RecordNPlay::switchOnEdit() { editing = !editing; }

void RecordNPlay::switchPlayMode() {
  stepSelector(keys.pmSelected, 2);
  if (keys.pmSelected == 0) playMeth = pm::time;
  if (keys.pmSelected == 1) playMeth = pm::ntime;
  if (keys.pmSelected == 2) playMeth = pm::point;
  writePlayModeLabel(display, playMeth);
}

void RecordNPlay::switchPlayCurve() {
  stepSelector(keys.pcSelected, 2);
  if (keys.pcSelected == 0) playCurve = pc::original;
  if (keys.pcSelected == 1) playCurve = pc::edited;
  writePlayCurveLabel(display, playCurve);
}

// Only raises the flag that update serves, so several calls before one update make a single step.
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
    // The target moves only when both its position and its rotation were recorded, so it never
    // gets half a pose. The hint below is placed independently of it.
    if (Node* target = limb.Target.get(); target && end && endTurn) {
      target->setPosition(*end);
      target->setRotation(*endTurn);
    }
    if (Node* hint = limb.Hint.get(); hint && middle) hint->setPosition(*middle);
  }
}

}  // namespace motion_recorder
