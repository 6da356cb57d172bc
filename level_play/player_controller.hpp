// The runner: starts the run, reacts to the trigger volumes it passes,
// dodges, jumps, attacks and dies; its model's animation events drive the
// effects of the attack.
#pragma once

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/core/engine.hpp"
#include "engine_interface/physics/path_follower.hpp"
#include "engine_interface/physics/physics.hpp"
#include "engine_interface/services/rendering.hpp"

namespace level_play {

class GameManager;
class IndicatorController;
class EnemyController;

class PlayerController : public engine::Component {
 public:
  engine::Ref<engine::Node> Fireeffectactivator;
  engine::Ref<engine::Material> redsword;
  bool fighting = false;
  bool xBoxFight = false;
  bool aboutToDodge = false;
  bool aboutToJump = false;
  engine::Ref<engine::ParticleSystem> Slash;
  engine::Ref<engine::Node> currentOpponent;
  bool playing = false;
  bool die = false;
  engine::Ref<engine::Node> Hips;
  engine::Ref<IndicatorController> indiCtrl;
  engine::Ref<engine::Node> myIndicator;
  bool forwardDodge = false;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Node> sword;
  int attackid = 0;
  // Set by the model's idle event; nothing reads it.
  bool onIdle = false;

  static void reflect(engine::TypeBuilder<PlayerController>& t);

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  void Startrun();
  void Attack();
  void Win();
  void Dodge();
  void Jump();
  void Die();

  // Animation events of the model.
  void pauseaanimation(float timer);
  void activateSword();
  void slasheffect();
  void Demolishoponent();
  void finishendlevel();
  void ReRun();

 private:
  // Delayed calls by name.
  void attackbis();
  void returntocenter();
  void activateeffect();

  EnemyController& opponent() const;
  engine::PathFollower& follower() const;
  engine::Rigidbody& body() const;
  void setTrail(bool on) const;
  void mediumImpact() const;

  engine::Ref<GameManager> GamemanagerScript;
};

}  // namespace level_play
