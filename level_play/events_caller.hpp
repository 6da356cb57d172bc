// Relays the idle event of the runner's model to the runner.
#pragma once

#include "engine_interface/core/engine.hpp"

namespace level_play {

class PlayerController;

class EventsCaller : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<EventsCaller>& t);

  void start() override;
  void OnIdle();

 private:
  engine::Ref<PlayerController> playerCtrl;
};

}  // namespace level_play
