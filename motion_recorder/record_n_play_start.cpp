// RecordNPlay's start-up: the period from its slider, the recording set-up
// with the curve-point arrays, the rebuild of a stored take that sets the
// sample slider's range, and the restart.
#include "curve_editing/slider_min_max.hpp"
#include "motion_recorder/record_n_play.hpp"

namespace motion_recorder {

using humanoid::BoneSlot;

void RecordNPlay::startTake() {
  if (sliderFreq) freq = sliderFreq->value();
  if (exe == iz::record) {
    sizeTake();
    startRecordin();
    return;
  }
  checkTakeSize();
  if (sliderMinMax && sliderMinMax->maxSlider)
    sliderMinMax->maxSlider->setMaxValue(static_cast<float>(samples));
  if (!pointAt(curve.points.Hips, 0)) playSet = false;
  restoreCurvePoints();
  if (edited.isSet && playCurve != pc::original) setCurvePoints2Edited();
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

void RecordNPlay::startRecordin() {
  startRecording();
  const auto count = static_cast<std::size_t>(samplesRec);
  for (BoneSlot s : humanoid::kLiveSlots) {
    if (!recordin.bones[s]) continue;
    curve.points[s] = Array<Ref<Node>>(count);
    IKR.P2[s] = Array<Vec3>(count, Vec3(0, 0, 0));
  }
}

void RecordNPlay::checkTakeSize() { limitTakeSize(*this, samplesRec, samples); }

}  // namespace motion_recorder
