/*
 * Either moves the node part of the way to its new position in the late update or, while zeroPos
 * is set, has the root-motion step pin root and body and then copies that root to the node.
 */
#include "live_ik/on_anim_root_p.hpp"

namespace live_ik {

void onAnimRootP::reflect(engine::TypeBuilder<onAnimRootP>& t) {
  t.field("animator", &onAnimRootP::animator)
      .field("rootP", &onAnimRootP::rootP)
      .field("rootPX", &onAnimRootP::rootPX)
      .field("rootPLast", &onAnimRootP::rootPLast)
      .field("rootPCoef", &onAnimRootP::rootPCoef)
      .field("offset", &onAnimRootP::offset)
      .field("zeroPos", &onAnimRootP::zeroPos)
      .field("bodyPSet", &onAnimRootP::bodyPSet)
      .field("bodyP", &onAnimRootP::bodyP);
}

void onAnimRootP::onRootMotion() {
  if (!zeroPos) return;
  engine::Animator& anim = *animator;
  anim.setRootPosition({0, 0, 0});
  // Captured on the first held pass only; later holds reuse it for as long as bodyPSet stays true.
  if (!bodyPSet) {
    bodyPSet = true;
    bodyP = anim.bodyPosition();
  }
  anim.setBodyPosition(bodyP);
}

void onAnimRootP::lateUpdate() {
  if (zeroPos) {
    node().setPosition(animator->rootPosition());
    return;
  }
  rootP = node().position();
  // With rootPLast at 2, the node at 6 and a coefficient of 0.25, the result is 3.
  rootPX = rootPLast + (rootP - rootPLast) * rootPCoef;
  node().setPosition(rootPX + offset);
  rootPLast = rootPX;
}

}  // namespace live_ik
