// The behaviour of the walk sample scene: reports where the character's hips
// are at every whole multiple of `everySeconds` of the clock, from the
// animator's IK pass.
#pragma once

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/core/engine.hpp"

namespace runner {

class WalkReporter : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  float everySeconds = 1;

  static void reflect(engine::TypeBuilder<WalkReporter>& t);
  void onIkPass(int layer) override;

 private:
  int reports_ = 0;
};

}  // namespace runner
