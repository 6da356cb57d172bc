// The behaviour of the pose sample scene: late in the frame, at every whole
// multiple of `everySeconds` of the clock, logs the local Euler angles, to a
// tenth of a degree, of the animator's humanoid bones named in `bones`.
// Placed after the pose fixer on the character, it shows the corrected pose.
#pragma once

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/core/array.hpp"
#include "engine_interface/core/engine.hpp"

namespace runner {

class PoseReporter : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Array<engine::HumanBone> bones;
  float everySeconds = 0.5f;

  static void reflect(engine::TypeBuilder<PoseReporter>& t);
  void lateUpdate() override;

 private:
  int reports_ = 0;
};

}  // namespace runner
