/*
 * Registers the single-sample editor's fields and methods by name and implements its bone
 * dropdown, mode switch and rotation keys. The dropdown handler sets the bone that the range
 * copies later work on, and the mode switch decides whether they copy position or rotation. The
 * rotation keys only store a request in shared fields. Edited positions can also be put back on
 * the curve points at the recorder's current sample.
 */
#include "curve_editing/edit_curve_point.hpp"

#include "curve_editing/bone_choices.hpp"
#include "curve_editing/take_access.hpp"

namespace curve_editing {

using E = editCurvePoint;

void E::KYS::reflect(engine::TypeBuilder<KYS>& t) {
  t.field("switchBoneUp", &KYS::switchBoneUp)
      .field("switchBoneDwn", &KYS::switchBoneDwn)
      .field("switchMode", &KYS::switchMode)
      .field("up", &KYS::up)
      .field("dwn", &KYS::dwn)
      .field("rgt", &KYS::rgt)
      .field("lft", &KYS::lft)
      .field("fwd", &KYS::fwd)
      .field("bck", &KYS::bck)
      .field("copyToAll", &KYS::copyToAll);
}

// The key methods raise these flags through armRotation, which receives the one to set as a member
// pointer.
void E::INS::reflect(engine::TypeBuilder<INS>& t) {
  t.field("up", &INS::up)
      .field("dwn", &INS::dwn)
      .field("rgt", &INS::rgt)
      .field("lft", &INS::lft)
      .field("fwd", &INS::fwd)
      .field("bck", &INS::bck);
}

void E::DSP::reflect(engine::TypeBuilder<DSP>& t) {
  t.field("bonex", &DSP::bonex)
      .field("bone", &DSP::bone)
      .field("editin", &DSP::editin)
      .field("mode", &DSP::mode)
      .field("debug", &DSP::debug);
}

void E::SW::reflect(engine::TypeBuilder<SW>& t) {
  t.field("use", &SW::use)
      .field("switchCOORD", &SW::switchCOORD)
      .field("disX", &SW::disX)
      .field("disY", &SW::disY)
      .field("initialPos", &SW::initialPos);
}

// bonesx and execx hold the values last read from their dropdowns, by setShownDropdown and
// copyToAllX.
void E::DD::reflect(engine::TypeBuilder<DD>& t) {
  t.field("bones", &DD::bones)
      .field("bonesx", &DD::bonesx)
      .field("exec", &DD::exec)
      .field("execx", &DD::execx);
}

void E::RNG::MT::reflect(engine::TypeBuilder<MT>& t) {
  t.field("x", &MT::x).field("y", &MT::y).field("z", &MT::z).field("unselected", &MT::unselected);
}

void E::RNG::COLL::reflect(engine::TypeBuilder<COLL>& t) {
  t.field("x", &COLL::x).field("y", &COLL::y).field("z", &COLL::z);
}

void E::RNG::reflect(engine::TypeBuilder<RNG>& t) {
  t.field("use", &RNG::use).field("mat", &RNG::mat).field("coll", &RNG::coll);
}

// The strings are the registered names and need not match the members: recordNPlay is registered
// as "RecordNPlay".
void E::reflect(engine::TypeBuilder<E>& t) {
  t.field("RecordNPlay", &E::recordNPlay)
      .field("sliderMin", &E::sliderMin)
      .field("sliderMax", &E::sliderMax)
      .field("sliderMinvalue", &E::sliderMinvalue)
      .field("sliderMaxvalue", &E::sliderMaxvalue)
      .field("editMeth", &E::editMeth)
      .field("bone", &E::bone)
      .field("bonex", &E::bonex)
      .field("bones", &E::bones)
      .field("sliderCoef", &E::sliderCoef)
      .field("pUnit", &E::pUnit)
      .field("rUnit", &E::rUnit)
      .field("keys", &E::keys)
      .field("ins", &E::ins)
      .field("display", &E::display)
      .field("T", &E::T)
      .field("i", &E::i)
      .field("coord", &E::coord)
      .field("swipe", &E::swipe)
      .field("coef", &E::coef)
      .field("final", &E::final)
      .field("dropdown", &E::dropdown)
      .field("camera", &E::camera)
      .field("hitObj", &E::hitObj)
      .field("ax", &E::ax)
      .field("ring", &E::ring)
      .field("doDebug", &E::doDebug);
  // The position and rotation workers for next, before and selection are not registered; their
  // dispatchers choose between them by editMeth.
  t.method("setShownDropdown", &E::setShownDropdown)
      .method("switchMode", &E::switchMode)
      .method("keyUp", &E::keyUp)
      .method("keyDwn", &E::keyDwn)
      .method("keyRgt", &E::keyRgt)
      .method("keyLft", &E::keyLft)
      .method("keyFwd", &E::keyFwd)
      .method("keyBck", &E::keyBck)
      .method("addPositionsToCurvePoints", &E::addPositionsToCurvePoints)
      .method("copyToAllX", &E::copyToAllX)
      .method("copyToAll", &E::copyToAll)
      .method("copyToAllNext", &E::copyToAllNext)
      .method("copyToAllBefore", &E::copyToAllBefore)
      .method("copyToSelection", &E::copyToSelection)
      .method("copyPositionToAll", &E::copyPositionToAll)
      .method("copyRotationToAll", &E::copyRotationToAll)
      .method("cleanDisplayDebug", &E::cleanDisplayDebug);
}

// Value 0 is the clearing entry and bones start at 1, so value 3 selects index 2, Spine. A value
// outside the list changes neither the show flags nor the bone, but the points and the label are
// still refreshed.
void E::setShownDropdown() {
  dropdown.bonesx = dropdown.bones->value();
  const int index = dropdown.bonesx;
  RecordNPlay& rec = *recordNPlay;
  const bool chosen = index >= 1 && index <= enumCount(b{});
  if (index == 0) rec.cleanShowCurvePoints();
  // The flag must be set before showCurvePoints runs. Flags of bones chosen earlier are not
  // cleared on this path, so choices add up.
  if (chosen) rec.curve.show[boneChoice(static_cast<b>(index - 1)).slot] = true;
  rec.showCurvePoints();
  if (chosen) bone = static_cast<b>(index - 1);
  // After value 0 this still names the previous bone, because bone keeps its value.
  if (display.bone) display.bone->text = std::string(boneChoice(bone).name);
}

void E::switchMode() { editMeth = editMeth == em::position ? em::rotation : em::position; }

// Nothing is rotated here. ax and final hold a single request, so a later key replaces the axis
// and angle of an earlier one.
void E::armRotation(sd axis, float angle, bool INS::*flag) {
  ax = axis;
  final = angle;
  ins.*flag = true;
}

// The angle is the unit times the coefficient, and opposite keys differ only in sign: with rUnit 2
// and coef 0.5, keyUp stores +1 about x and keyDwn stores -1.
void E::keyUp() { armRotation(sd::x, rUnit * coef, &INS::up); }
void E::keyDwn() { armRotation(sd::x, -(rUnit * coef), &INS::dwn); }
void E::keyRgt() { armRotation(sd::y, rUnit * coef, &INS::rgt); }
void E::keyLft() { armRotation(sd::y, -(rUnit * coef), &INS::lft); }
void E::keyFwd() { armRotation(sd::z, rUnit * coef, &INS::fwd); }
void E::keyBck() { armRotation(sd::z, -(rUnit * coef), &INS::bck); }

// Covers every live slot, not just the chosen bone, but only at sample rec.i. Rotations stay as
// they are, and unlike the range copies it does not call editCurvePoints.
void E::addPositionsToCurvePoints() {
  RecordNPlay& rec = *recordNPlay;
  for (humanoid::BoneSlot s : humanoid::kLiveSlots) {
    engine::Node* point = curvePointAt(rec, s, rec.i);
    const engine::Vec3* position = editedPositionAt(rec, s, rec.i);
    // A slot lacking either a curve point or an edited position at this sample is skipped.
    if (point && position) point->setPosition(*position);
  }
}

void E::cleanDisplayDebug() {
  if (display.debug) display.debug->text = "";
}

}  // namespace curve_editing
