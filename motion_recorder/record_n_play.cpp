/*
 * Registers RecordNPlay and its nested RCN by name with the engine's type builder, placing entries
 * such as the sliders and frame steps between the groups that shared helpers add.
 */
#include "motion_recorder/record_n_play.hpp"

#include "curve_editing/slider_min_max.hpp"

namespace motion_recorder {

// Only sliderMax is declared by this type; bones and recTypeIK are inherited from the shared RCN.
void RecordNPlay::RCN::reflect(engine::TypeBuilder<RCN>& t) {
  t.field("sliderMax", &RCN::sliderMax)
      .field("bones", &RCN::bones)
      .field("recTypeIK", &RCN::recTypeIK);
}

void RecordNPlay::reflect(engine::TypeBuilder<RecordNPlay>& t) {
  using R = RecordNPlay;
  reflectSwitches(t);
  t.field("playSet", &R::playSet)
      .field("freq", &R::freq)
      .field("sliderFreq", &R::sliderFreq)
      .field("bones", &R::bones)
      .field("animStateInfo", &R::animStateInfo)
      .field("NTimex", &R::NTimex)
      .field("sliderNTime", &R::sliderNTime)
      .field("sliderMinMax", &R::sliderMinMax);
  reflectTake(t);
  t.field("ins", &R::ins);
  reflectPlayback(t);
  t.field("solvaneDefault", &R::solvaneDefault);
  reflectSolversAndLabels(t);

  // The end trim searches from iStart, so the start trim goes first: with right-hand points at the
  // origin for samples 0 to 2 and again at 10, iStart becomes 3, then samples 9.
  t.method("animatorStart", &R::animatorStart)
      .method("startAgain", &R::startAgain)
      .method("startRecordin", &R::startRecordin)
      .method("resetRecorder", &R::resetRecorder)
      .method("recordBonePositions", &R::recordBonePositions)
      .method("setStartToNonZero", &R::setStartToNonZero)
      .method("setEndToNonZero", &R::setEndToNonZero);
  reflectPlayMethods(t);
  // frameUp and frameDwn only raise flags in ins; servePlaySteps later clears them and moves the
  // slider.
  t.method("switchOnEdit", &R::switchOnEdit)
      .method("switchPlayMode", &R::switchPlayMode)
      .method("switchPlayCurve", &R::switchPlayCurve)
      .method("frameUp", &R::frameUp)
      .method("frameDwn", &R::frameDwn)
      .method("setSolvaneIKFirstPose", &R::setSolvaneIKFirstPose);
  reflectEditedTakeMethods(t);
  t.method("showBodyParts", &R::showBodyParts)
      .method("showCurvePoints", &R::showCurvePoints)
      .method("cleanShowCurvePoints", &R::cleanShowCurvePoints);
  reflectDisplayMethods(t);
}

}  // namespace motion_recorder
