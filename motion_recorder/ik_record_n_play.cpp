/*
 * Registers the variant's fields and methods by name with the engine's type builder, slotting its
 * own entries between the groups that shared helpers add.
 */
#include "motion_recorder/ik_record_n_play.hpp"

namespace motion_recorder {

void ikRecordNPlay::reflect(engine::TypeBuilder<ikRecordNPlay>& t) {
  using R = ikRecordNPlay;
  reflectSwitches(t);
  t.field("freq", &R::freq).field("bones", &R::bones);
  reflectTake(t);
  reflectPlayback(t);
  reflectSolversAndLabels(t);

  // start() passes the string "animatorStart" to invoke, so the name registered here has to stay
  // equal to it.
  t.method("animatorStart", &R::animatorStart)
      .method("resetRecorder", &R::resetRecorder)
      .method("recordBonePositions", &R::recordBonePositions);
  reflectPlayMethods(t);
  reflectEditedTakeMethods(t);
  t.method("setStartToNonZero", &R::setStartToNonZero)
      .method("setEndToNonZero", &R::setEndToNonZero)
      .method("showBodyParts", &R::showBodyParts)
      .method("showCurvePoints", &R::showCurvePoints);
  reflectDisplayMethods(t);
}

}  // namespace motion_recorder
