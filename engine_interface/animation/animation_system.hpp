// The animation system: after the frame updates, delayed calls and routines,
// and before the late updates, it evaluates every live animator in the order
// they woke: advance time and transitions, pose the nodes from the clips, fire
// the crossed events, run the root-motion step, then the IK passes and the
// limb solve.
#pragma once

#include <vector>

#include "engine_interface/core/engine.hpp"

namespace engine {

class Animator;

class AnimationSystem : public System {
 public:
  using System::System;

  void add(Animator& animator);
  void animate() override;
  void sceneUnloading() override { animators_.clear(); }

 private:
  void evaluate(Animator& animator);
  void fireEvents(Animator& animator);
  void rootMotionStep(Animator& animator);
  void ikStage(Animator& animator);

  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
