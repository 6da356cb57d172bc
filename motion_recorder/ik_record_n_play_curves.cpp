// The variant's bounds on the shared curve-point operations: its build sizes
// the curve-point and recorded-tip arrays by the range, its trims search the
// range, its edited tips cover the whole take, and its line renderers leave
// out the range's last sample.
#include "motion_recorder/curve_take.hpp"
#include "motion_recorder/ik_record_n_play.hpp"

namespace motion_recorder {

void ikRecordNPlay::createCurves() {
  curve_take::createCurves(curveTake(), curve_take::PointArrays::allocated);
}
void ikRecordNPlay::saveEditedRotations() {
  curve_take::saveEditedRotations(curveTake(), samplesRec);
}
void ikRecordNPlay::setStartToNonZero() { curve_take::setStartToNonZero(curveTake(), samples); }
void ikRecordNPlay::setEndToNonZero() { curve_take::setEndToNonZero(curveTake(), samples); }
void ikRecordNPlay::renderEditedCurveLines() {
  curve_take::renderEditedCurveLines(curveTake(), lastSample(samples));
}

}  // namespace motion_recorder
