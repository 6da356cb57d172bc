// A billboard: late in every frame its forward axis points at the main camera.
#pragma once

#include "engine_interface/core/engine.hpp"

namespace level_play {

class FaceCamera : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<FaceCamera>& t);

  void start() override;
  void lateUpdate() override;

 private:
  engine::Ref<engine::Node> cameraTr;
};

}  // namespace level_play
