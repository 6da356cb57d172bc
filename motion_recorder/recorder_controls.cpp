// The frame update both recorders share: keys and one-shot requests, the
// start of playback and point-mode steps, the timed build of the curve
// points, the edited take following them, the limb solvers' switches and the
// status labels.
#include "motion_recorder/recorder_controls.hpp"

#include "motion_recorder/curve_take.hpp"
#include "motion_recorder/limbs.hpp"

namespace motion_recorder {

using engine::KeyCode;
using humanoid::BoneSlot;

namespace {

// Any mode other than time and ntime reads as point. The leading space pads " time" to the five
// characters of the other two.
const char* playModeText(RecorderCore::pm mode) {
  if (mode == RecorderCore::pm::time) return " time";
  return mode == RecorderCore::pm::ntime ? "Ntime" : "point";
}

void writeLabel(const Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

// With count 3, a counter at 2 is raised to 3 and wraps to 0 in the same call. A stored 3 skips
// the increment but still wraps, a 5 is left alone, and a -1 climbs to 0.
void stepSelector(int& selected, int count) {
  if (selected <= count - 1) ++selected;
  if (selected == count) selected = 0;
}

void writePlayModeLabel(const DSP& display, RecorderCore::pm mode) {
  writeLabel(display.playmode, playModeText(mode));
}

void writePlayCurveLabel(const DSP& display, RecorderCore::pc take) {
  writeLabel(display.playcurve, take == RecorderCore::pc::original ? "ORIG" : "EDIT");
}

void writeStatusLabels(const DSP& display, const RecorderStatus& status) {
  // Scaling by 100, rounding and scaling back keeps two decimals: a clock of 3.14159 becomes
  // 314.159, then 314, then 3.14.
  const float hundredths = engine::roundHalfEven(status.clock * 100) / 100;
  writeLabel(display.timeNow, engine::formatFloat(hundredths));
  writeLabel(display.freq, engine::formatFloat(status.freq));
  writeLabel(display.i, engine::formatInt(status.i));
  writeLabel(display.samples, engine::formatInt(status.samples));
  writePlayModeLabel(display, status.playMeth);
  writePlayCurveLabel(display, status.playCurve);
}

void switchLimbSolvers(EIK& solvers, bool curvePointsSet) {
  // This loop must come before the switching-on below: it clears the limbs' use flags, so the
  // second loop does not turn the same solvers back on. A limb without a solver keeps its flag.
  if (!solvers.use && curvePointsSet) {
    for (const LimbSlots& l : kLimbs) {
      Limb& limb = solvers.*l.record;
      if (!limb.SolvaneIK) continue;
      limb.SolvaneIK->isOn = false;
      limb.use = false;
    }
  }
  for (const LimbSlots& l : kLimbs) {
    const Limb& limb = solvers.*l.record;
    if (inUse(limb)) limb.SolvaneIK->isOn = true;
  }
}

void RecorderCore::update() {
  engine::Input& in = input();
  const float clock = time().time();
  // The range end is capped to the recorded count before the keys and playback steps below read
  // it.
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
    pressPlay();
  }
  // The play phase goes first, so the lines and labels that serveTake refreshes show the sample
  // chosen in this frame.
  if (exe == iz::play) servePlayPhase(in, clock);
  serveTake(clock);
}

void RecorderCore::servePlayPhase(engine::Input& in, float clock) {
  // doPlay is a one-shot request: it is cleared here, and while exe is not play it stays pending.
  // The new start time makes timeNow below come out as 0 on this frame.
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
  servePlaySteps();
}

void RecorderCore::serveTake(float clock) {
  // With an animTime of 5 the build waits until the clock has passed 5.5.
  const bool recordingOver = clock > animTime + kBuildMargin;
  if (recordingOver && !curve.points.isSet) {
    // The flag is raised before the build, so createCurves is called from here once per take;
    // resetting the take lowers it again.
    curve.points.isSet = true;
    createCurves();
  }
  if (recordingOver && curve.points.isSet)
    curve_take::updateRecordedTips(curveTake(), recordedTipsEnd());
  // Placed after the build, so the edited arrays are set up in the same frame as the curve points.
  if (curve.points.isSet && !edited.isSet) {
    edited.isSet = true;
    setEditedArrays();
  }
  // Edits come before the rotations are saved and the lines drawn, so both follow this frame's
  // edits.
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
  switchLimbSolvers(IKSolvane, curve.points.isSet);
  writeStatusLabels(display, {clock, freq, i, samples, playMeth, playCurve});
}

// The counter steps through the modes the recorder cycles; the mode follows
// it while it names one, so a stored counter past them changes nothing.
void RecorderCore::switchPlayMode() {
  stepSelector(keys.pmSelected, playModes_);
  // The bounds check keeps the cast within the modes this recorder cycles; with playModes_ at 2
  // the key alternates between time and ntime.
  if (keys.pmSelected >= 0 && keys.pmSelected < playModes_)
    playMeth = static_cast<pm>(keys.pmSelected);
  writePlayModeLabel(display, playMeth);
}

void RecorderCore::switchPlayCurve() {
  stepSelector(keys.pcSelected, 2);
  // The counter runs opposite to the enum, where edited is 0 and original is 1, so it is mapped by
  // hand and cannot be cast as the play mode is.
  if (keys.pcSelected == 0) playCurve = pc::original;
  if (keys.pcSelected == 1) playCurve = pc::edited;
  writePlayCurveLabel(display, playCurve);
}

}  // namespace motion_recorder
