// Smooths the character's position late in the frame, keeping a share of
// each frame's movement and adding a fixed offset, or holds root and body in
// place. Takes root motion over and never applies it.
#pragma once

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/core/engine.hpp"

namespace live_ik {

using engine::Vec3;

class onAnimRootP : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  Vec3 rootP{0, 0, 0};
  Vec3 rootPX{0, 0, 0};
  Vec3 rootPLast{0, 0, 0};
  float rootPCoef = 0.5f;  // share of the movement since the last late update that remains
  Vec3 offset{0, 0, 0};
  bool zeroPos = false;  // hold mode: root at the origin, body held
  bool bodyPSet = false;
  Vec3 bodyP{0, 0, 0};

  static void reflect(engine::TypeBuilder<onAnimRootP>& t);

  bool handlesRootMotion() const override { return true; }
  void onRootMotion() override;
  void lateUpdate() override;
};

}  // namespace live_ik
