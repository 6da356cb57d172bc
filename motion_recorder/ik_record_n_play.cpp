#include "motion_recorder/ik_record_n_play.hpp"

#include "motion_recorder/take_setup.hpp"

namespace motion_recorder {

void ikRecordNPlay::RCN::reflect(engine::TypeBuilder<RCN>& t) {
  t.field("bones", &RCN::bones).field("recTypeIK", &RCN::recTypeIK);
}

void ikRecordNPlay::reflect(engine::TypeBuilder<ikRecordNPlay>& t) {
  using R = ikRecordNPlay;
  t.field("isOn", &R::isOn)
      .field("animator", &R::animator)
      .field("delay", &R::delay)
      .field("exe", &R::exe)
      .field("recP", &R::recP)
      .field("freq", &R::freq)
      .field("bones", &R::bones)
      .field("recordin", &R::recordin)
      .field("playin", &R::playin)
      .field("IKR", &R::IKR)
      .field("curve", &R::curve)
      .field("insta0", &R::insta0, engine::privateField())
      .field("insta", &R::insta, engine::privateField())
      .field("instax1", &R::instax1, engine::privateField())
      .field("instax2", &R::instax2, engine::privateField())
      .field("x", &R::x, engine::privateField())
      .field("ix", &R::ix, engine::privateField())
      .field("edited", &R::edited)
      .field("doEdit", &R::doEdit)
      .field("editing", &R::editing)
      .field("clip", &R::clip, engine::hidden())
      .field("clipTime", &R::clipTime, engine::privateField())
      .field("animTime", &R::animTime)
      .field("samplesf", &R::samplesf, engine::privateField())
      .field("samplesRec", &R::samplesRec, engine::atMost(kMaxSamples))
      .field("samples", &R::samples, engine::atMost(kMaxSamples))
      .field("i", &R::i)
      .field("timex", &R::timex)
      .field("iStart", &R::iStart)
      .field("play", &R::play)
      .field("doPlay", &R::doPlay, engine::hidden())
      .field("keys", &R::keys)
      .field("playCurve", &R::playCurve)
      .field("playMeth", &R::playMeth)
      .field("NTime", &R::NTime, engine::slider(0, 1))
      .field("rebuildCurves", &R::rebuildCurves)
      .field("weight", &R::weight)
      .field("IKSolvane", &R::IKSolvane)
      .field("doDebug", &R::doDebug)
      .field("display", &R::display);
  t.method("animatorStart", &R::animatorStart)
      .method("resetRecorder", &R::resetRecorder)
      .method("recordBonePositions", &R::recordBonePositions)
      .method("playOriginalOIK", &R::playOriginalOIK)
      .method("playEditedOIK", &R::playEditedOIK)
      .method("playOriginalLU", &R::playOriginalLU)
      .method("playEditedLU", &R::playEditedLU)
      .method("createCurves", &R::createCurves)
      .method("setCurvePoints2Edited", &R::setCurvePoints2Edited)
      .method("setEditedArrays", &R::setEditedArrays)
      .method("editCurvePoints", &R::editCurvePoints)
      .method("saveEditedRotations", &R::saveEditedRotations)
      .method("setStartToNonZero", &R::setStartToNonZero)
      .method("setEndToNonZero", &R::setEndToNonZero)
      .method("showBodyParts", &R::showBodyParts)
      .method("showCurvePoints", &R::showCurvePoints)
      .method("showEditedCurveLines", &R::showEditedCurveLines)
      .method("renderEditedCurveLines", &R::renderEditedCurveLines)
      .method("showLineRenderers", &R::showLineRenderers)
      .method("showOriginalCurveLines", &R::showOriginalCurveLines)
      .method("colorEditedPoints", &R::colorEditedPoints)
      .method("showLShoulder", &R::showLShoulder)
      .method("showLElbo", &R::showLElbo)
      .method("showLHand", &R::showLHand)
      .method("showRShoulder", &R::showRShoulder)
      .method("showRElbo", &R::showRElbo)
      .method("showRHand", &R::showRHand)
      .method("showLKnee", &R::showLKnee)
      .method("showLFoot", &R::showLFoot)
      .method("showRKnee", &R::showRKnee)
      .method("showRFoot", &R::showRFoot);
}

}  // namespace motion_recorder
