// An arrow trap by the path: the runner's entry slows time, opens its dodge
// prompt and sets off arrows that fly along the trap's axis.
#pragma once

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/core/engine.hpp"

namespace level_play {

class GameManager;

class KESTRIM_Dispenser : public engine::Component {
 public:
  engine::Ref<engine::Node> arrowPrefab;
  float arrowSpeed = 0;  // scene units per physics step, once scaled in start()
  float shootingDistance = 0;
  float shootingSpeed = 0;
  engine::Ref<engine::Node> currentArrow;
  bool manual = false;
  bool forward = false;

  static void reflect(engine::TypeBuilder<KESTRIM_Dispenser>& t);

  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  // Animation events of the trap.
  void CreateArrow();
  void Shoot();
  void PauseAnimation();

 private:
  void downoject();
  // Delayed call by name: the fallen trap goes away.
  void desactive();

  engine::Ref<engine::Node> arrowsParent;
  engine::Ref<GameManager> GMscript;
  engine::Array<engine::Ref<engine::Node>> arrows;
  engine::Ref<engine::Animator> anim;
  engine::Vec3 targetPosition{0, 0, 0};
  bool onPlayer = false;
};

}  // namespace level_play
