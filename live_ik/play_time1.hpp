// Shows one pose of a named animation state at a normalized time that the
// configuration panel steps by small amounts; root motion follows each step once.
#pragma once

#include <string>

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/core/engine.hpp"

namespace live_ik {

class playTime1 : public engine::Component {
 public:
  bool isOn = true;
  engine::Ref<engine::Animator> animator;
  std::string animState;
  bool addRMOnMove = true;  // apply root motion once after each change of atime
  bool rm = false;          // a change of atime waits for its root motion
  float atime = 0.5f;       // not clamped
  float lastatime = 0;
  // One-shot step requests, cleared when served.
  bool fwd001 = false, bck001 = false, fwd0001 = false, bck0001 = false;

  static void reflect(engine::TypeBuilder<playTime1>& t);

  void update() override;
  bool handlesRootMotion() const override { return true; }
  void onRootMotion() override;
};

}  // namespace live_ik
