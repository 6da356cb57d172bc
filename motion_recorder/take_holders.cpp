/*
 * Builds the default slot flags and weights, and registers the holders' data members with the
 * engine's type builder. Each reflect function pairs a member pointer with a string that spells
 * the member's name, so a member added to a holder stays unregistered until a field call is added
 * here too. Holders nest: an outer holder registers an inner one as a single field, and the inner
 * type's own reflect lists what lies inside it. The flag and weight builders serve as default
 * member initializers, so they supply the values a holder has before anything else sets them.
 */
#include "motion_recorder/take_holders.hpp"

namespace motion_recorder {

using humanoid::BoneSlot;

PerSlot<bool> allSlotFlags(bool value) {
  PerSlot<bool> flags;
  flags.fill(value);
  return flags;
}

// Starts with the slots clear and sets ten: root, hips, and the middle and end slot of each limb.
// For these, sampling can read a value from the animator; trunk, shoulder and upper-limb slots are
// read from their bones whatever their flag says. The Root and Hips flags also make the late
// update leave those two poses to the IK pass.
RCN::rtIK RCN::defaultRecTypeIK() {
  rtIK flags = allSlotFlags(false);
  for (BoneSlot s : {BoneSlot::Root, BoneSlot::Hips, BoneSlot::LeftLowerArm, BoneSlot::LeftHand,
                     BoneSlot::RightLowerArm, BoneSlot::RightHand, BoneSlot::LeftLowerLeg,
                     BoneSlot::LeftFoot, BoneSlot::RightLowerLeg, BoneSlot::RightFoot})
    flags[s] = true;
  return flags;
}

// A weight of 1 gives the recorded goals and hints full effect until it is lowered.
PerSlotFromHips<float> W::ones() {
  PerSlotFromHips<float> w;
  w.fill(1.0f);
  return w;
}

void RCN::reflect(engine::TypeBuilder<RCN>& t) {
  t.field("bones", &RCN::bones).field("recTypeIK", &RCN::recTypeIK);
}

void PLN::reflect(engine::TypeBuilder<PLN>& t) { t.field("bones", &PLN::bones); }

void ikR::reflect(engine::TypeBuilder<ikR>& t) {
  t.field("P", &ikR::P).field("R", &ikR::R).field("P2", &ikR::P2);
}

void EDT::reflect(engine::TypeBuilder<EDT>& t) {
  t.field("isSet", &EDT::isSet).field("P", &EDT::P).field("R", &EDT::R).field("P2", &EDT::P2);
}

// The per-slot arrays sit in the PerSlot base, so reflectMembers has to register them in addition
// to the struct's own flag.
void PTS::reflect(engine::TypeBuilder<PTS>& t) {
  t.field("isSet", &PTS::isSet);
  reflectMembers(t);
}

void BP::reflect(engine::TypeBuilder<BP>& t) {
  t.field("doSet", &BP::doSet)
      .field("setIt", &BP::setIt)
      .field("Spine", &BP::Spine)
      .field("rArm", &BP::rArm)
      .field("lArm", &BP::lArm)
      .field("rLeg", &BP::rLeg)
      .field("lLeg", &BP::lLeg);
}

// The inherited per-slot flags are registered ahead of the struct's own fields, the reverse of the
// order in PTS.
void SHW::reflect(engine::TypeBuilder<SHW>& t) {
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

void LR::reflect(engine::TypeBuilder<LR>& t) { t.field("LRX", &LR::LRX).field("P", &LR::P); }

// Of the three display toggles, only showEditedP is registered with engine::hidden(); its key is
// registered like the other keys.
void CRV::reflect(engine::TypeBuilder<CRV>& t) {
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

void TX::reflect(engine::TypeBuilder<TX>& t) {
  t.field("timeNow", &TX::timeNow)
      .field("startT", &TX::startT)
      .field("startT0", &TX::startT0)
      .field("timeSample", &TX::timeSample);
}

void KYS::reflect(engine::TypeBuilder<KYS>& t) {
  t.field("startToNonZeroStart", &KYS::startToNonZeroStart)
      .field("endToNonZeroStart", &KYS::endToNonZeroStart)
      .field("selectPlayMode", &KYS::selectPlayMode)
      .field("pmSelected", &KYS::pmSelected)
      .field("selectPlayCurve", &KYS::selectPlayCurve)
      .field("pcSelected", &KYS::pcSelected);
}

void INS::reflect(engine::TypeBuilder<INS>& t) {
  t.field("frameUp", &INS::frameUp).field("frameDwn", &INS::frameDwn);
}

void W::reflect(engine::TypeBuilder<W>& t) { t.field("P", &W::P).field("R", &W::R); }

void Limb::reflect(engine::TypeBuilder<Limb>& t) {
  t.field("use", &Limb::use)
      .field("SolvaneIK", &Limb::SolvaneIK)
      .field("Target", &Limb::Target)
      .field("Hint", &Limb::Hint);
}

void EIK::reflect(engine::TypeBuilder<EIK>& t) {
  t.field("use", &EIK::use)
      .field("rHand", &EIK::rHand)
      .field("lHand", &EIK::lHand)
      .field("rFoot", &EIK::rFoot)
      .field("lFoot", &EIK::lFoot);
}

void DSP::reflect(engine::TypeBuilder<DSP>& t) {
  t.field("timeNow", &DSP::timeNow)
      .field("freq", &DSP::freq)
      .field("i", &DSP::i)
      .field("samples", &DSP::samples)
      .field("playmode", &DSP::playmode)
      .field("playcurve", &DSP::playcurve);
}

}  // namespace motion_recorder
