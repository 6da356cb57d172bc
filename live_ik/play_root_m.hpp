// Switches the animation's root motion on or off.
#pragma once

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/core/engine.hpp"

namespace live_ik {

class playRootM : public engine::Component {
 public:
  bool isOn = true;
  engine::Ref<engine::Animator> animator;

  static void reflect(engine::TypeBuilder<playRootM>& t) {
    t.field("isOn", &playRootM::isOn).field("animator", &playRootM::animator);
  }

  bool handlesRootMotion() const override { return true; }
  // Having taken root motion over, the component must apply it itself, so while isOn is false the
  // clip's root movement does not reach the character through this call.
  void onRootMotion() override {
    if (isOn) animator->applyBuiltinRootMotion();
  }
};

}  // namespace live_ik
