// Records the camera rig around its camera before the first frame; nothing
// uses what it keeps.
#pragma once

#include "engine_interface/core/engine.hpp"
#include "engine_interface/services/camera.hpp"

namespace level_play {

class CameraController : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<CameraController>& t);

  void start() override;

 private:
  engine::Ref<engine::Node> parentTr;
  engine::Ref<engine::Node> grandParentTr;
  engine::Ref<engine::Node> playerTr;
  engine::Ref<engine::Camera> cam;
  float fieldOfView = 0;
};

}  // namespace level_play
