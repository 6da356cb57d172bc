// The timing ring of a tap prompt: shown at a start size, it shrinks toward a
// minimum during slow motion; a closed ring of an enemy makes it strike.
#pragma once

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/core/engine.hpp"

namespace level_play {

class GameManager;
class EnemyController;

class IndicatorController : public engine::Component {
 public:
  engine::Ref<engine::Node> Onboarding;
  engine::Ref<engine::Animator> indicatorAnim;
  engine::Ref<engine::Node> indicatorTr;
  engine::Ref<EnemyController> enemyCtrl;

  static void reflect(engine::TypeBuilder<IndicatorController>& t);

  void onEnable() override;
  void start() override;
  void update() override;

 private:
  float indicatorStartSize = 0;
  float indicatorRegularSize = 0;
  float indicatorMinSize = 0;
  float indicatorDecreaseSpeed = 0;
  engine::Ref<GameManager> Gamemanagerscrippt;
  float indicatorSize = 0;
};

}  // namespace level_play
