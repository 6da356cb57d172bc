#include "motion_recorder/record_n_play.hpp"

#include "curve_editing/slider_min_max.hpp"
#include "motion_recorder/take_setup.hpp"

namespace motion_recorder {

using humanoid::BoneSlot;

PerSlot<bool> allSlotFlags(bool value) {
  PerSlot<bool> flags;
  flags.fill(value);
  return flags;
}

RecordNPlay::RCN::rtIK RecordNPlay::RCN::defaultRecTypeIK() {
  rtIK flags = allSlotFlags(false);
  for (BoneSlot s : {BoneSlot::Root, BoneSlot::Hips, BoneSlot::LeftLowerArm, BoneSlot::LeftHand,
                     BoneSlot::RightLowerArm, BoneSlot::RightHand, BoneSlot::LeftLowerLeg,
                     BoneSlot::LeftFoot, BoneSlot::RightLowerLeg, BoneSlot::RightFoot})
    flags[s] = true;
  return flags;
}

PerSlotFromHips<float> RecordNPlay::W::ones() {
  PerSlotFromHips<float> w;
  w.fill(1.0f);
  return w;
}

void RecordNPlay::RCN::reflect(engine::TypeBuilder<RCN>& t) {
  t.field("sliderMax", &RCN::sliderMax)
      .field("bones", &RCN::bones)
      .field("recTypeIK", &RCN::recTypeIK);
}

void RecordNPlay::PLN::reflect(engine::TypeBuilder<PLN>& t) { t.field("bones", &PLN::bones); }

void RecordNPlay::ikR::reflect(engine::TypeBuilder<ikR>& t) {
  t.field("P", &ikR::P).field("R", &ikR::R).field("P2", &ikR::P2);
}

void RecordNPlay::EDT::reflect(engine::TypeBuilder<EDT>& t) {
  t.field("isSet", &EDT::isSet).field("P", &EDT::P).field("R", &EDT::R).field("P2", &EDT::P2);
}

void RecordNPlay::PTS::reflect(engine::TypeBuilder<PTS>& t) {
  t.field("isSet", &PTS::isSet);
  reflectMembers(t);
}

void RecordNPlay::BP::reflect(engine::TypeBuilder<BP>& t) {
  t.field("doSet", &BP::doSet)
      .field("setIt", &BP::setIt)
      .field("Spine", &BP::Spine)
      .field("rArm", &BP::rArm)
      .field("lArm", &BP::lArm)
      .field("rLeg", &BP::rLeg)
      .field("lLeg", &BP::lLeg);
}

void RecordNPlay::SHW::reflect(engine::TypeBuilder<SHW>& t) {
  reflectMembers(t);
  t.field("bodyPart", &SHW::bodyPart)
      .field("lineLength", &SHW::lineLength)
      .field("color0", &SHW::color0)
      .field("color0E", &SHW::color0E)
      .field("color1", &SHW::color1)
      .field("color1E", &SHW::color1E)
      .field("cmat0", &SHW::cmat0)
      .field("cmat0F", &SHW::cmat0F)
      .field("editedP", &SHW::editedP)
      .field("editedR", &SHW::editedR);
}

void RecordNPlay::LR::reflect(engine::TypeBuilder<LR>& t) {
  t.field("LRX", &LR::LRX).field("P", &LR::P);
}

void RecordNPlay::CRV::reflect(engine::TypeBuilder<CRV>& t) {
  t.field("points", &CRV::points)
      .field("doShowRotation", &CRV::doShowRotation)
      .field("showRotation", &CRV::showRotation)
      .field("doShowEditedP", &CRV::doShowEditedP)
      .field("showEditedP", &CRV::showEditedP, engine::hidden())
      .field("doShowOriginal", &CRV::doShowOriginal)
      .field("showOriginal", &CRV::showOriginal)
      .field("pointsRoot", &CRV::pointsRoot)
      .field("show", &CRV::show)
      .field("rootx", &CRV::rootx)
      .field("empty", &CRV::empty)
      .field("render", &CRV::render)
      .field("lineRender", &CRV::lineRender);
}

void RecordNPlay::TX::reflect(engine::TypeBuilder<TX>& t) {
  t.field("timeNow", &TX::timeNow)
      .field("startT", &TX::startT)
      .field("startT0", &TX::startT0)
      .field("timeSample", &TX::timeSample);
}

void RecordNPlay::KYS::reflect(engine::TypeBuilder<KYS>& t) {
  t.field("startToNonZeroStart", &KYS::startToNonZeroStart)
      .field("endToNonZeroStart", &KYS::endToNonZeroStart)
      .field("selectPlayMode", &KYS::selectPlayMode)
      .field("pmSelected", &KYS::pmSelected)
      .field("selectPlayCurve", &KYS::selectPlayCurve)
      .field("pcSelected", &KYS::pcSelected);
}

void RecordNPlay::INS::reflect(engine::TypeBuilder<INS>& t) {
  t.field("frameUp", &INS::frameUp).field("frameDwn", &INS::frameDwn);
}

void RecordNPlay::W::reflect(engine::TypeBuilder<W>& t) { t.field("P", &W::P).field("R", &W::R); }

void RecordNPlay::Limb::reflect(engine::TypeBuilder<Limb>& t) {
  t.field("use", &Limb::use)
      .field("SolvaneIK", &Limb::SolvaneIK)
      .field("Target", &Limb::Target)
      .field("Hint", &Limb::Hint);
}

void RecordNPlay::EIK::reflect(engine::TypeBuilder<EIK>& t) {
  t.field("use", &EIK::use)
      .field("rHand", &EIK::rHand)
      .field("lHand", &EIK::lHand)
      .field("rFoot", &EIK::rFoot)
      .field("lFoot", &EIK::lFoot);
}

void RecordNPlay::DSP::reflect(engine::TypeBuilder<DSP>& t) {
  t.field("timeNow", &DSP::timeNow)
      .field("freq", &DSP::freq)
      .field("i", &DSP::i)
      .field("samples", &DSP::samples)
      .field("playmode", &DSP::playmode)
      .field("playcurve", &DSP::playcurve);
}

void RecordNPlay::reflect(engine::TypeBuilder<RecordNPlay>& t) {
  using R = RecordNPlay;
  t.field("isOn", &R::isOn)
      .field("animator", &R::animator)
      .field("delay", &R::delay)
      .field("exe", &R::exe)
      .field("recP", &R::recP)
      .field("playSet", &R::playSet)
      .field("freq", &R::freq)
      .field("sliderFreq", &R::sliderFreq)
      .field("bones", &R::bones)
      .field("animStateInfo", &R::animStateInfo)
      .field("NTimex", &R::NTimex)
      .field("sliderNTime", &R::sliderNTime)
      .field("sliderMinMax", &R::sliderMinMax)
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
      .field("ins", &R::ins)
      .field("playCurve", &R::playCurve)
      .field("playMeth", &R::playMeth)
      .field("NTime", &R::NTime, engine::slider(0, 1))
      .field("rebuildCurves", &R::rebuildCurves)
      .field("weight", &R::weight)
      .field("solvaneDefault", &R::solvaneDefault)
      .field("IKSolvane", &R::IKSolvane)
      .field("doDebug", &R::doDebug)
      .field("display", &R::display);
  t.method("animatorStart", &R::animatorStart)
      .method("startAgain", &R::startAgain)
      .method("startRecordin", &R::startRecordin)
      .method("resetRecorder", &R::resetRecorder)
      .method("recordBonePositions", &R::recordBonePositions)
      .method("setStartToNonZero", &R::setStartToNonZero)
      .method("setEndToNonZero", &R::setEndToNonZero)
      .method("playOriginalOIK", &R::playOriginalOIK)
      .method("playEditedOIK", &R::playEditedOIK)
      .method("playOriginalLU", &R::playOriginalLU)
      .method("playEditedLU", &R::playEditedLU)
      .method("switchOnEdit", &R::switchOnEdit)
      .method("switchPlayMode", &R::switchPlayMode)
      .method("switchPlayCurve", &R::switchPlayCurve)
      .method("frameUp", &R::frameUp)
      .method("frameDwn", &R::frameDwn)
      .method("setSolvaneIKFirstPose", &R::setSolvaneIKFirstPose)
      .method("createCurves", &R::createCurves)
      .method("setCurvePoints2Edited", &R::setCurvePoints2Edited)
      .method("setEditedArrays", &R::setEditedArrays)
      .method("editCurvePoints", &R::editCurvePoints)
      .method("saveEditedRotations", &R::saveEditedRotations)
      .method("showBodyParts", &R::showBodyParts)
      .method("showCurvePoints", &R::showCurvePoints)
      .method("cleanShowCurvePoints", &R::cleanShowCurvePoints)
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
