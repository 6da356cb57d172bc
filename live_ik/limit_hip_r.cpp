/*
 * Watches the hip angle and, once it leaves the range, holds feet and hips in stages across the
 * frame. update measures, onRootMotion compares and calls latch() to capture the look-at point and
 * the feet, onIkPass pins the feet to that capture, and lateUpdate turns the hips. The last two do
 * nothing while beyond is none.
 */
#include "live_ik/limit_hip_r.hpp"

#include <cmath>

namespace live_ik {

using engine::AvatarIKGoal;

void limitHipR::IKP::reflect(engine::TypeBuilder<IKP>& t) {
  t.field("lFoot", &IKP::lFoot).field("rFoot", &IKP::rFoot);
}

void limitHipR::reflect(engine::TypeBuilder<limitHipR>& t) {
  t.field("hipRAngle", &limitHipR::hipRAngle)
      .field("animator", &limitHipR::animator)
      .field("man", &limitHipR::man)
      .field("hip", &limitHipR::hip)
      .field("maxAngle", &limitHipR::maxAngle)
      .field("minAngle", &limitHipR::minAngle)
      .field("hipLookAtP", &limitHipR::hipLookAtP)
      .field("beyond", &limitHipR::beyond)
      .field("ikP", &limitHipR::ikP);
}

// right and fwd span the plane across axis, so a part of v along axis drops out. With forward
// (0,0,1) and axis (0,1,0), right is (1,0,0); v = (1,0,0) gives 90, or -90 when clockwise.
float limitHipR::AngleOffAroundAxis(Vec3 v, Vec3 forward, Vec3 axis, bool clockwise) {
  Vec3 right, fwd;
  if (clockwise) {
    right = engine::cross(forward, axis);
    fwd = engine::cross(axis, right);
  } else {
    right = engine::cross(axis, forward);
    fwd = engine::cross(right, axis);
  }
  return std::atan2(engine::dot(v, right), engine::dot(v, fwd)) * 57.29578f;
}

void limitHipR::update() {
  // The hips as the previous frame left them.
  hipRAngle = AngleOffAroundAxis(hip->forward(), man->forward(), man->up(), false);
}

void limitHipR::onRootMotion() {
  // Tested before the latch, so the frame that latches still moves.
  if (beyond == iz::none) animator->applyBuiltinRootMotion();
  // Only a change of side captures again. With limits of 45 and -45, 50 degrees latches over, a
  // return to 0 keeps that capture, and -50 latches below with a new one.
  if (hipRAngle > maxAngle && beyond != iz::over) latch(iz::over);
  if (hipRAngle < minAngle && beyond != iz::below) latch(iz::below);
}

void limitHipR::latch(iz side) {
  beyond = side;
  hipLookAtP = hip->position() + hip->forward();
  // The feet as this frame's animation and root motion placed them: the goals
  // the coming IK stage starts from. (Between IK stages the goals still hold
  // the previous frame's values.)
  ikP.lFoot = animator->bone(engine::HumanBone::LeftFoot)->position();
  ikP.rFoot = animator->bone(engine::HumanBone::RightFoot)->position();
}

void limitHipR::onIkPass(int /*layer*/) {
  if (beyond == iz::none) return;
  engine::Animator& anim = *animator;
  anim.setIkPosition(AvatarIKGoal::LeftFoot, ikP.lFoot);
  anim.setIkPosition(AvatarIKGoal::RightFoot, ikP.rFoot);
  for (const AvatarIKGoal foot : {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot}) {
    anim.setIkPositionWeight(foot, 1);
    anim.setIkRotationWeight(foot, 1);
  }
}

void limitHipR::lateUpdate() {
  if (beyond != iz::none) hip->lookAt(hipLookAtP);
}

}  // namespace live_ik
