/*
 * Captures a marker's position in update, measures the marker's offset from the root in the
 * root-motion step and combines the two in the late update to place the root, so the three have to
 * run in that order.
 */
#include "live_ik/root_shift.hpp"

#include "humanoid/clip_time.hpp"

namespace live_ik {

void rootShift::reflect(engine::TypeBuilder<rootShift>& t) {
  t.field("animator", &rootShift::animator)
      .field("animStateInfo", &rootShift::animStateInfo)
      .field("NTime", &rootShift::NTime)
      .field("offset0", &rootShift::offset0)
      .field("T", &rootShift::T)
      .field("nTimeStart", &rootShift::nTimeStart)
      .field("nTimeEnd", &rootShift::nTimeEnd)
      .field("x", &rootShift::x)
      .field("i", &rootShift::i)
      .field("TPX", &rootShift::TPX)
      .field("newP", &rootShift::newP);
}

// Sized once from T, so T has to keep its length afterwards; both time arrays need an entry for
// each marker.
void rootShift::start() { TPX = Array<Vec3>(static_cast<std::size_t>(T.length()), Vec3(0, 0, 0)); }

void rootShift::update() {
  animStateInfo = animator->currentState(0);
  NTime = humanoid::normalizedClipTime(animStateInfo.normalizedTime);
  // Of overlapping windows the last open one wins.
  for (i = 0; i < T.length(); ++i) {
    if (!(nTimeStart[i] < NTime && NTime < nTimeEnd[i])) continue;
    x = i;
    if (engine::isZero(TPX[i])) TPX[i] = T[i]->position();
  }
}

void rootShift::onRootMotion() {
  engine::Animator& anim = *animator;
  anim.applyBuiltinRootMotion();
  // Measured after the root motion is applied, so the offset belongs to this frame's root
  // position.
  offset0 = T[x]->position() - anim.rootPosition();
}

void rootShift::lateUpdate() {
  // A marker captured at x 5 with an offset of 2 puts the root at x 3, which brings the marker
  // back to 5; y is set to 0.
  newP = {TPX[x].x - offset0.x, 0, TPX[x].z - offset0.z};
  animator->setRootPosition(newP);
}

}  // namespace live_ik
