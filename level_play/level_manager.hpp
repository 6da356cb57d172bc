// Picks the level of this scene start from the stored progress, places the
// runner's start on the path, shows the level and labels it.
#pragma once

#include "engine_interface/core/engine.hpp"

namespace level_play {

class LevelManager : public engine::Component {
 public:
  engine::Array<engine::Ref<engine::Node>> enemybonusnormal;
  int level = 0;

  static void reflect(engine::TypeBuilder<LevelManager>& t);

  void start() override;
  void SpawnLevel();

 private:
  bool pickLevelManually = false;
  engine::Array<engine::Ref<engine::Node>> levels;
  int pickedLevel = 0;
};

}  // namespace level_play
