/*
 * Works inside the animator's IK pass: moves the body by hipsOffset, pins the feet through their
 * goal weights, then works out offsetR and multiplies it onto the body rotation. start must have
 * found the animator first.
 */
#include "live_ik/offset_hips.hpp"

namespace live_ik {

using engine::AvatarIKGoal;

void offsetHips::reflect(engine::TypeBuilder<offsetHips>& t) {
  t.field("hipsOffset", &offsetHips::hipsOffset)
      .field("useHTarget", &offsetHips::useHTarget)
      .field("hTarget", &offsetHips::hTarget)
      .field("animator", &offsetHips::animator)
      .field("useEul", &offsetHips::useEul)
      .field("eul", &offsetHips::eul)
      .field("useTR", &offsetHips::useTR)
      .field("TR", &offsetHips::TR)
      .field("originalrotation", &offsetHips::originalrotation)
      .field("offsetR", &offsetHips::offsetR)
      .field("useFeetR", &offsetHips::useFeetR);
}

void offsetHips::start() { animator = node().getComponent<engine::Animator>(); }

void offsetHips::onIkPass(int layer) {
  engine::Animator& anim = *animator;
  // Overwrites whatever hipBLENDX wrote this frame.
  if (useHTarget) hipsOffset = hTarget->position() - anim.bone(engine::HumanBone::Hips)->position();
  // The body is changed for layer 0 only; with several layers the offset would otherwise be added
  // once per layer.
  if (layer != 0) return;

  anim.setBodyPosition(anim.bodyPosition() + hipsOffset);
  // Weighted goals that nobody moves keep the feet where the animation put them.
  for (const AvatarIKGoal foot : {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot}) {
    anim.setIkPositionWeight(foot, 1);
    if (useFeetR) anim.setIkRotationWeight(foot, 1);
  }

  originalrotation = anim.bodyRotation();
  if (useTR) offsetR = originalrotation * engine::inverse(TR->rotation());
  // Comes after useTR, so with both switches on the Euler angles win.
  if (useEul) offsetR = originalrotation * engine::euler(eul);
  // The animated rotation enters twice: offsetR is multiplied onto it.
  if (offsetR != engine::quatZero()) anim.setBodyRotation(anim.bodyRotation() * offsetR);
}

}  // namespace live_ik
