// Spins a prop about its local axes.
#pragma once

#include "engine_interface/core/engine.hpp"

namespace level_play {

class KESTRIM_Rotator : public engine::Component {
 public:
  engine::Vec3 rotationSpeed{0, 0, 0};  // degrees per physics step

  static void reflect(engine::TypeBuilder<KESTRIM_Rotator>& t);

  void fixedUpdate() override;
};

}  // namespace level_play
