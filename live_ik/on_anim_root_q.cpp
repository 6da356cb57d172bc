/*
 * Refreshes targetR from the master, when one is set, in each update, uses it for the match
 * request and again for the late hold on node or hips, while the root-motion step turns the body
 * straight from the master.
 */
#include "live_ik/on_anim_root_q.hpp"

namespace live_ik {

using engine::AvatarTarget;

void onAnimRootQ::reflect(engine::TypeBuilder<onAnimRootQ>& t) {
  t.field("animator", &onAnimRootQ::animator)
      .field("hip", &onAnimRootQ::hip)
      .field("continuousR", &onAnimRootQ::continuousR)
      .field("masterR", &onAnimRootQ::masterR)
      .field("useMatch", &onAnimRootQ::useMatch)
      .field("avtarg", &onAnimRootQ::avtarg)
      .field("targetR", &onAnimRootQ::targetR)
      .field("startT", &onAnimRootQ::startT)
      .field("endT", &onAnimRootQ::endT)
      .field("zeroOut", &onAnimRootQ::zeroOut)
      .field("zero", &onAnimRootQ::zero)
      .field("zeroY", &onAnimRootQ::zeroY)
      .field("P", &onAnimRootQ::P);
}

void onAnimRootQ::start() {
  targetR = node().rotation();
  hip = animator->bone(engine::HumanBone::Hips);
}

void onAnimRootQ::update() {
  if (masterR) targetR = masterR->rotation();
  if (!useMatch) return;
  engine::MatchTargetRequest request;
  request.position = {0, 0, 0};
  request.rotation = targetR;
  request.part = avtarg;
  // Zero position weights leave the position above without effect, so the match only turns the
  // part.
  request.mask.position = {0, 0, 0};
  request.mask.rotation = 1;
  request.startNormalizedTime = startT;
  request.endNormalizedTime = endT;
  animator->matchTarget(request);
}

void onAnimRootQ::onRootMotion() {
  if (masterR) animator->setBodyRotation(masterR->rotation());
}

void onAnimRootQ::lateUpdate() {
  // With avtarg set to a part other than Root or Body, nothing is held here.
  if (continuousR) {
    if (avtarg == AvatarTarget::Root)
      node().setRotation(targetR);
    else if (avtarg == AvatarTarget::Body)
      hip->setRotation(targetR);
  }
  if (!zeroOut) return;
  P = node().position();
  // One horizontal axis is cleared and the other kept: (3, 1, 4) with x chosen and zeroY on
  // becomes (0, 0, 4).
  if (zero == x::x)
    P.x = 0;
  else
    P.z = 0;
  if (zeroY) P.y = 0;
  node().setPosition(P);
}

}  // namespace live_ik
