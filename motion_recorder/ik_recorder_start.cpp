// The variant's start-up: binding the bones, freezing the character for its
// delay, and either the recording set-up or the rebuild of a stored take.
#include "motion_recorder/ik_record_n_play.hpp"
#include "motion_recorder/take_samples.hpp"
#include "motion_recorder/take_setup.hpp"

namespace motion_recorder {

using humanoid::BoneSlot;

// Curve points and recorded tips are left to createCurves, which sizes them
// by the range at each build.
void ikRecordNPlay::start() {
  if (!isOn) return;
  if (!animator) {
    log().warning("ikRecordNPlay on \"" + node().path() +
                  "\": no animator is linked, so nothing is bound, frozen or recorded");
    return;
  }
  humanoid::bindBones(bones, animator);
  animator->speed = 0;
  invoke("animatorStart", delay);

  if (exe == iz::record) {
    if (clip) animTime = clip->length;
    samplesf = animTime / freq;
    samplesRec = samples = engine::truncToInt(samplesf);
    resetRecorder();
    setIKSolvaneTargets();
    i = 0;
    limitTakeSize(*this, samplesRec, samples);
    const auto count = static_cast<std::size_t>(samplesRec);
    for (BoneSlot s : humanoid::kLiveSlots) {
      if (!recordin.bones[s]) continue;
      IKR.P[s] = Array<Vec3>(count, Vec3(0, 0, 0));
      IKR.R[s] = Array<Quat>(count, engine::quatZero());
    }
  } else {
    limitTakeSize(*this, samplesRec, samples);
    if (!pointAt(curve.points.Hips, 0)) {
      createCurves();
      if (!edited.P.Hips.empty()) setCurvePoints2Edited();
    }
    if (edited.isSet) setCurvePoints2Edited();
  }
  aimLimbSolvers(IKSolvane);
}

void ikRecordNPlay::animatorStart() {
  if (animator) animator->speed = 1;
}

void ikRecordNPlay::resetRecorder() { resetTake(curve.points, edited, timex); }

void ikRecordNPlay::setIKSolvaneTargets() { placeLimbTargets(IKSolvane, node()); }

}  // namespace motion_recorder
