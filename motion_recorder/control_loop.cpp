// The recorder's frame update: keys and one-shot requests, the start of
// playback, point-mode and frame steps, the timed build of the curve points,
// the edited take following them, the limb solvers' switches and the status
// labels. Also the methods that widgets are bound to.
#include "motion_recorder/limbs.hpp"
#include "motion_recorder/record_n_play.hpp"
#include "motion_recorder/take_samples.hpp"

namespace motion_recorder {

using engine::KeyCode;
using humanoid::BoneSlot;

namespace {

// The curve points are built once the clock has passed the recording's
// length by this much.
constexpr float kBuildMargin = 0.5f;

// The selector counters step 0, 1, 0, ...; a stored count above 2 stays.
void stepSelector(int& selected) {
  if (selected <= 1) ++selected;
  if (selected == 2) selected = 0;
}

const char* playModeText(RecordNPlay::pm mode) {
  if (mode == RecordNPlay::pm::time) return " time";
  return mode == RecordNPlay::pm::ntime ? "Ntime" : "point";
}

void writeLabel(const Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void RecordNPlay::update() {
  engine::Input& in = input();
  const float clock = time().time();
  if (samples > samplesRec) samples = samplesRec;

  if (in.getKeyDown(doEdit)) editing = !editing;
  if (in.getKeyDown(curve.doShowEditedP)) curve.showEditedP = true;
  if (in.getKeyDown(curve.doShowOriginal)) curve.showOriginal = !curve.showOriginal;
  if (in.getKeyDown(curve.doShowRotation)) curve.showRotation = !curve.showRotation;
  if (in.getKeyDown(curve.show.bodyPart.setIt)) curve.show.bodyPart.doSet = true;
  if (curve.show.bodyPart.doSet) {
    curve.show.bodyPart.doSet = false;
    cleanShow();
    showBodyParts();
  }

  if (in.getKeyDown(keys.startToNonZeroStart)) setStartToNonZero();
  if (in.getKeyDown(keys.endToNonZeroStart)) setEndToNonZero();
  if (in.getKeyDown(keys.selectPlayMode)) switchPlayMode();
  if (in.getKeyDown(keys.selectPlayCurve)) switchPlayCurve();
  if (in.getKeyDown(rebuildCurves)) createCurves();

  if (in.getKeyDown(play)) {
    doPlay = true;
    exe = iz::play;
    if (solvaneDefault && !IKSolvane.use) {
      IKSolvane.use = true;
      for (const LimbSlots& l : kLimbs) (IKSolvane.*l.record).use = true;
      setSolvaneIKFirstPose();
      playCurve = pc::edited;
      playMeth = pm::ntime;
    }
  }

  if (exe == iz::play) {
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

  const bool recordingOver = clock > animTime + kBuildMargin;
  if (recordingOver && !curve.points.isSet) {
    curve.points.isSet = true;
    createCurves();
  }
  if (recordingOver && curve.points.isSet) updateRecordedTips();
  if (curve.points.isSet && !edited.isSet) {
    edited.isSet = true;
    setEditedArrays();
  }
  if (editing) editCurvePoints();
  if (exe == iz::play) {
    showCurvePoints();
    saveEditedRotations();
  }
  if (edited.isSet) {
    showEditedCurveLines();
    if (curve.render) {
      renderEditedCurveLines();
      showLineRenderers();
    }
  }
  if (curve.showOriginal) showOriginalCurveLines();
  if (curve.showEditedP) {
    curve.showEditedP = false;
    colorEditedPoints();
  }
  switchLimbSolvers();
  writeStatusLabels();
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

// The recorded take's facing tips follow the curve points' current facing;
// the last sample of the range gets none.
void RecordNPlay::updateRecordedTips() {
  for (ix = 0; ix < lastSample(samples); ++ix) {
    for (BoneSlot s : humanoid::kLiveSlots) {
      const Node* point = pointAt(curve.points[s], ix);
      const Vec3* position = sampleAt(IKR.P[s], ix);
      if (!point || !position || !sampleAt(IKR.P2[s], ix)) continue;
      IKR.P2[s][ix] = *position + point->forward() * curve.show.lineLength;
    }
  }
}

// With the master switch off the solvers are switched off, and their limbs
// given up, once the curve points exist; limbs in use are switched on.
void RecordNPlay::switchLimbSolvers() {
  if (!IKSolvane.use && curve.points.isSet) {
    for (const LimbSlots& l : kLimbs) {
      Limb& limb = IKSolvane.*l.record;
      if (!limb.SolvaneIK) continue;
      limb.SolvaneIK->isOn = false;
      limb.use = false;
    }
  }
  for (const LimbSlots& l : kLimbs) {
    const Limb& limb = IKSolvane.*l.record;
    if (inUse(limb)) limb.SolvaneIK->isOn = true;
  }
}

void RecordNPlay::writeStatusLabels() {
  const float hundredths = engine::roundHalfEven(time().time() * 100) / 100;
  writeLabel(display.timeNow, engine::formatFloat(hundredths));
  writeLabel(display.freq, engine::formatFloat(freq));
  writeLabel(display.i, engine::formatInt(i));
  writeLabel(display.samples, engine::formatInt(samples));
  writePlayModeLabel();
  writePlayCurveLabel();
}

void RecordNPlay::writePlayModeLabel() { writeLabel(display.playmode, playModeText(playMeth)); }

void RecordNPlay::writePlayCurveLabel() {
  writeLabel(display.playcurve, playCurve == pc::original ? "ORIG" : "EDIT");
}

void RecordNPlay::switchOnEdit() { editing = !editing; }

void RecordNPlay::switchPlayMode() {
  stepSelector(keys.pmSelected);
  if (keys.pmSelected == 0) playMeth = pm::time;
  if (keys.pmSelected == 1) playMeth = pm::ntime;
  if (keys.pmSelected == 2) playMeth = pm::point;
  writePlayModeLabel();
}

void RecordNPlay::switchPlayCurve() {
  stepSelector(keys.pcSelected);
  if (keys.pcSelected == 0) playCurve = pc::original;
  if (keys.pcSelected == 1) playCurve = pc::edited;
  writePlayCurveLabel();
}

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
