// RecordNPlay's bounds on the shared curve-point operations: its build fills
// the arrays the recording set-up allocated, its edited tips and line
// renderers cover the range, and its trims search the whole take.
#include "motion_recorder/curve_take.hpp"
#include "motion_recorder/record_n_play.hpp"

namespace motion_recorder {

void RecordNPlay::createCurves() {
  curve_take::createCurves(curveTake(), curve_take::PointArrays::kept);
}
void RecordNPlay::saveEditedRotations() { curve_take::saveEditedRotations(curveTake(), samples); }
void RecordNPlay::renderEditedCurveLines() {
  curve_take::renderEditedCurveLines(curveTake(), samples);
}

void RecordNPlay::setStartToNonZero() { curve_take::setStartToNonZero(curveTake(), samplesRec); }
// The last recorded sample stays outside the range as the partner of
// time-mode interpolation.
void RecordNPlay::setEndToNonZero() { trimEnd(); }
bool RecordNPlay::trimEnd() { return curve_take::setEndToNonZero(curveTake(), samplesRec); }

void RecordNPlay::cleanShowCurvePoints() {
  for (humanoid::BoneSlot s : humanoid::kLiveSlots) curve.show[s] = false;
}

}  // namespace motion_recorder
