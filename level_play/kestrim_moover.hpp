// Moves a prop back and forth between a point and its mirror image through
// the parent's origin.
#pragma once

#include "engine_interface/core/engine.hpp"

namespace level_play {

class KESTRIM_Moover : public engine::Component {
 public:
  float distance = 0;
  float speed = 0;  // scene units per physics step

  static void reflect(engine::TypeBuilder<KESTRIM_Moover>& t);

  void start() override;
  void fixedUpdate() override;

 private:
  engine::Vec3 posToMoove{0, 0, 0};  // the current goal, in the parent's space
};

}  // namespace level_play
