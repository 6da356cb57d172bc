// Marks a ping-pong obstacle: names its moving part for the runner and
// switches the runner's trail off when the runner leaves it.
#pragma once

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/core/engine.hpp"

namespace level_play {

class Sensor : public engine::Component {
 public:
  engine::Ref<engine::Animator> targetAnim;

  static void reflect(engine::TypeBuilder<Sensor>& t);

  void onTriggerExit(engine::Collider& other) override;
};

}  // namespace level_play
