// Makes the camera on its node render a depth texture.
#pragma once

#include "engine_interface/core/engine.hpp"
#include "engine_interface/services/camera.hpp"

namespace level_play {

class DepthTexture : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<DepthTexture>& t);

  void start() override;

 private:
  engine::Ref<engine::Camera> cam;
};

}  // namespace level_play
