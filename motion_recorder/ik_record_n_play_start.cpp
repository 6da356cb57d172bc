// The variant's start-up: the recording set-up or the rebuild of a stored
// take. Curve points and recorded tips are left to createCurves, which sizes
// them by the range at each build.
#include "motion_recorder/ik_record_n_play.hpp"

namespace motion_recorder {

void ikRecordNPlay::startTake() {
  if (exe == iz::record) {
    sizeTake();
    startRecording();
    return;
  }
  limitTakeSize(*this, samplesRec, samples);
  restoreCurvePoints();
  if (edited.isSet) setCurvePoints2Edited();
}

}  // namespace motion_recorder
