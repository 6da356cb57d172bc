// Points the virtual camera on its node at the runner, as follow and look-at
// target.
#pragma once

#include "engine_interface/core/engine.hpp"
#include "engine_interface/services/virtual_camera.hpp"

namespace level_play {

class TarvoCam : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<TarvoCam>& t);

  void start() override;

 private:
  engine::Ref<engine::VirtualCamera> c_VirtualCamera;
  engine::Ref<engine::Node> target;
};

}  // namespace level_play
