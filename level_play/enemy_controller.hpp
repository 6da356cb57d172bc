// An enemy along the runner's path: a row of button icons or a ring to beat;
// it strikes when the player fails and dies when the runner attacks it.
#pragma once

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/core/engine.hpp"

namespace level_play {

class EnemyController : public engine::Component {
 public:
  int buttonCount = 0;
  engine::Ref<engine::Node> indicatorHolder;
  bool xBoxIndi = false;
  bool endFight = false;
  engine::Ref<engine::Animator> anim;
  bool lastOne = false;

  static void reflect(engine::TypeBuilder<EnemyController>& t);

  void start() override;

  void ShowIndicator();
  void Attack();
  void Die(int attackanimation, bool isbonus);

 private:
  // Delayed call by name: the strike reaches the runner.
  void PlayerShouldDie();
  engine::Node& row() const;

  bool die = false;
};

}  // namespace level_play
