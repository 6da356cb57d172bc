// Control-loop pieces both recorders share: the selector counters behind the
// play-mode and take keys, the status labels and the limb solvers' switches.
#pragma once

#include <string>

#include "motion_recorder/record_n_play.hpp"

namespace motion_recorder {

// The curve points are built once the clock has passed the recording's
// length by this much.
inline constexpr float kBuildMargin = 0.5f;

// Steps a selector counter 0, 1, ..., count - 1, 0, ...; a stored counter
// above count - 1 stays where it is.
void stepSelector(int& selected, int count);

void writePlayModeLabel(const RecordNPlay::DSP& display, RecordNPlay::pm mode);
void writePlayCurveLabel(const RecordNPlay::DSP& display, RecordNPlay::pc take);

// The clock to hundredths, the sample period, the sample, the range end, the
// play mode and the take.
struct RecorderStatus {
  float clock, freq;
  int i, samples;
  RecordNPlay::pm playMeth;
  RecordNPlay::pc playCurve;
};
void writeStatusLabels(const RecordNPlay::DSP& display, const RecorderStatus& status);

// With the master switch off the solvers are switched off, and their limbs
// given up, once the curve points exist; limbs in use are switched on.
void switchLimbSolvers(RecordNPlay::EIK& solvers, bool curvePointsSet);

// The frame update's steps after the keys, shared by both recorders: the
// timed build of the curve points (and, once the recording is over, the
// recorded facing tips by `updateRecordedTips`), the allocation of the edited
// arrays, the commit, the play phase's display, the path lines, the colouring
// request, the limb solvers and the status labels.
template <class Recorder, class UpdateTips>
void serveTake(Recorder& r, float clock, UpdateTips&& updateRecordedTips) {
  const bool recordingOver = clock > r.animTime + kBuildMargin;
  if (recordingOver && !r.curve.points.isSet) {
    r.curve.points.isSet = true;
    r.createCurves();
  }
  if (recordingOver && r.curve.points.isSet) updateRecordedTips();
  if (r.curve.points.isSet && !r.edited.isSet) {
    r.edited.isSet = true;
    r.setEditedArrays();
  }
  if (r.editing) r.editCurvePoints();
  if (r.exe == RecordNPlay::iz::play) {
    r.showCurvePoints();
    r.saveEditedRotations();
  }
  if (r.edited.isSet) {
    r.showEditedCurveLines();
    if (r.curve.render) {
      r.renderEditedCurveLines();
      r.showLineRenderers();
    }
  }
  if (r.curve.showOriginal) r.showOriginalCurveLines();
  if (r.curve.showEditedP) {
    r.curve.showEditedP = false;
    r.colorEditedPoints();
  }
  switchLimbSolvers(r.IKSolvane, r.curve.points.isSet);
  writeStatusLabels(r.display, {clock, r.freq, r.i, r.samples, r.playMeth, r.playCurve});
}

}  // namespace motion_recorder
