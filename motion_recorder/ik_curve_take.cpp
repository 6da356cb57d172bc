// The variant's curve points, trims and display: the shared operations on its
// own take. Its build sizes the curve-point and recorded-tip arrays by the
// range, its trims search the range, its edited tips cover the whole take,
// and its line renderers leave out the range's last sample.
#include "motion_recorder/curve_take.hpp"
#include "motion_recorder/ik_record_n_play.hpp"
#include "motion_recorder/take_samples.hpp"

namespace motion_recorder {

using humanoid::BoneSlot;

CurveTake ikRecordNPlay::curveTake() {
  return {*this, curve, IKR, edited, iStart, samples, samplesRec, ix, insta0, insta, doDebug};
}

// Each recorded slot gets new arrays of `samples` entries, capped at its recorded positions: 40
// samples of a 100-sample take build 40 points, so raising `samples` later leaves the added ones
// without a point until a rebuild.
void ikRecordNPlay::createCurves() {
  curve_take::createCurves(curveTake(), curve_take::PointArrays::allocated);
}
// The reverse of editCurvePoints: a point moved but not yet copied into the edited take loses that
// move here.
void ikRecordNPlay::setCurvePoints2Edited() { curve_take::setCurvePoints2Edited(curveTake()); }
// Sized by `samplesRec`, not the range, and zero-filled, so earlier edits are dropped.
void ikRecordNPlay::setEditedArrays() { curve_take::setEditedArrays(curveTake()); }
void ikRecordNPlay::editCurvePoints() { curve_take::editCurvePoints(curveTake()); }
void ikRecordNPlay::saveEditedRotations() {
  // The bound is only an upper limit: with 100 recorded samples but points for 40, tips from 40 on
  // stay as they were.
  curve_take::saveEditedRotations(curveTake(), samplesRec);
}
// If points 0 to 4 sit at the origin and point 5 does not, `iStart` becomes 5.
void ikRecordNPlay::setStartToNonZero() { curve_take::setStartToNonZero(curveTake(), samples); }
// The search begins at `iStart`, so trim the start first, or a leading sample at the origin is
// taken for the end. A first match at 30 sets `samples` to 29.
void ikRecordNPlay::setEndToNonZero() { curve_take::setEndToNonZero(curveTake(), samples); }

void ikRecordNPlay::cleanShow() { curve_take::cleanShow(curveTake()); }
void ikRecordNPlay::showBodyParts() { curve_take::showBodyParts(curveTake()); }
void ikRecordNPlay::showCurvePoints() { curve_take::showCurvePoints(curveTake()); }
void ikRecordNPlay::showEditedCurveLines() { curve_take::showEditedCurveLines(curveTake()); }
void ikRecordNPlay::renderEditedCurveLines() {
  curve_take::renderEditedCurveLines(curveTake(), lastSample(samples));
}
void ikRecordNPlay::showLineRenderers() { curve_take::showLineRenderers(curveTake()); }
void ikRecordNPlay::showOriginalCurveLines() { curve_take::showOriginalCurveLines(curveTake()); }
void ikRecordNPlay::colorEditedPoints() { curve_take::colorEditedPoints(curveTake()); }

void ikRecordNPlay::showLShoulder() { curve_take::toggleShow(curveTake(), BoneSlot::LeftShoulder); }
// Elbows go by the lower-arm slot and knees by the lower-leg slot, the slots whose positions also
// drive the IK hints.
void ikRecordNPlay::showLElbo() { curve_take::toggleShow(curveTake(), BoneSlot::LeftLowerArm); }
// Unlike the right hand, this does not go through toggleShow directly, so check both paths when
// changing how hands are shown.
void ikRecordNPlay::showLHand() { curve_take::showLHand(curveTake()); }
void ikRecordNPlay::showRShoulder() {
  curve_take::toggleShow(curveTake(), BoneSlot::RightShoulder);
}
void ikRecordNPlay::showRElbo() { curve_take::toggleShow(curveTake(), BoneSlot::RightLowerArm); }
void ikRecordNPlay::showRHand() { curve_take::toggleShow(curveTake(), BoneSlot::RightHand); }
void ikRecordNPlay::showLKnee() { curve_take::toggleShow(curveTake(), BoneSlot::LeftLowerLeg); }
void ikRecordNPlay::showLFoot() { curve_take::toggleShow(curveTake(), BoneSlot::LeftFoot); }
void ikRecordNPlay::showRKnee() { curve_take::toggleShow(curveTake(), BoneSlot::RightLowerLeg); }
void ikRecordNPlay::showRFoot() { curve_take::toggleShow(curveTake(), BoneSlot::RightFoot); }

}  // namespace motion_recorder
