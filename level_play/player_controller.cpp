/*
 * Turns the trigger volumes the runner passes into prompts, and the answers to them into movement,
 * animation and the end of the level. Entering a volume arms a flag such as aboutToDodge, shows
 * the ring and slows time; Dodge and Jump clear their flag and hide the ring. An enemy's volume
 * stores currentOpponent, on which the attack chain Attack, attackbis, Win depends. Die ends the
 * run instead and raises the Gameover flag in the shared GameManager, after which the trigger
 * handlers do nothing.
 */
#include "level_play/player_controller.hpp"

#include "engine_interface/services/camera.hpp"
#include "engine_interface/services/effects.hpp"
#include "engine_interface/services/haptics.hpp"
#include "engine_interface/services/virtual_camera.hpp"
#include "level_play/enemy_controller.hpp"
#include "level_play/game_manager.hpp"
#include "level_play/indicator_controller.hpp"
#include "level_play/required.hpp"
#include "level_play/sensor.hpp"
#include "level_play/timemanager.hpp"

namespace level_play {

namespace {

constexpr float kAttackDelay = 0.4f;
constexpr float kWinDelay = 2;
constexpr float kReturnDelay = 1;
constexpr float kSwordGlowDelay = 0.4f;
constexpr float kForwardDodgeDistance = 2;
constexpr float kSideDodgeOffset = 1.5f;
constexpr float kJumpSpeed = 4;

// Values of the animator's "DodgeId" parameter, written before the "Dodge" trigger that all three
// moves share.
enum DodgeId { kSideDodge = 0, kBackToCentre = 1, kForwardDodge = 2 };

}  // namespace

void PlayerController::reflect(engine::TypeBuilder<PlayerController>& t) {
  // Methods started through invoke(), such as attackbis, returntocenter and activateeffect, are
  // looked up by the names registered here, so a rename must change both places.
  t.field("GamemanagerScript", &PlayerController::GamemanagerScript, engine::privateField())
      .field("Fireeffectactivator", &PlayerController::Fireeffectactivator)
      .field("redsword", &PlayerController::redsword)
      .field("fighting", &PlayerController::fighting, engine::hidden())
      .field("xBoxFight", &PlayerController::xBoxFight, engine::hidden())
      .field("aboutToDodge", &PlayerController::aboutToDodge, engine::hidden())
      .field("aboutToJump", &PlayerController::aboutToJump, engine::hidden())
      .field("Slash", &PlayerController::Slash)
      .field("currentOpponent", &PlayerController::currentOpponent, engine::hidden())
      .field("playing", &PlayerController::playing, engine::hidden())
      .field("die", &PlayerController::die, engine::hidden())
      .field("Hips", &PlayerController::Hips)
      .field("indiCtrl", &PlayerController::indiCtrl, engine::hidden())
      .field("myIndicator", &PlayerController::myIndicator)
      .field("forwardDodge", &PlayerController::forwardDodge)
      .field("anim", &PlayerController::anim)
      .field("sword", &PlayerController::sword)
      .field("attackid", &PlayerController::attackid)
      .field("onIdle", &PlayerController::onIdle, engine::hidden())
      .method("Startrun", &PlayerController::Startrun)
      .method("Attack", &PlayerController::Attack)
      .method("attackbis", &PlayerController::attackbis)
      .method("Win", &PlayerController::Win)
      .method("Dodge", &PlayerController::Dodge)
      .method("Jump", &PlayerController::Jump)
      .method("returntocenter", &PlayerController::returntocenter)
      .method("Die", &PlayerController::Die)
      .method("pauseaanimation", &PlayerController::pauseaanimation)
      .method("activateSword", &PlayerController::activateSword)
      .method("activateeffect", &PlayerController::activateeffect)
      .method("slasheffect", &PlayerController::slasheffect)
      .method("Demolishoponent", &PlayerController::Demolishoponent)
      .method("finishendlevel", &PlayerController::finishendlevel)
      .method("ReRun", &PlayerController::ReRun);
}

// Needs currentOpponent, which is set when the runner enters an enemy's volume; the attack must
// not start before that.
EnemyController& PlayerController::opponent() const {
  return currentOpponent->requireComponent<EnemyController>();
}

engine::PathFollower& PlayerController::follower() const {
  return node().requireComponent<engine::PathFollower>();
}

engine::Rigidbody& PlayerController::body() const {
  return node().requireComponent<engine::Rigidbody>();
}

void PlayerController::setTrail(bool on) const {
  requireInChildren<engine::TrailEffect>(node()).emitting = on;
}

void PlayerController::mediumImpact() const { engine().system<engine::Haptics>().mediumImpact(); }

void PlayerController::start() {
  // A bonus level keeps this first draw for its attack; a normal attack draws again in
  // attackbis().
  attackid = engine().random().range(0, 4);
  GamemanagerScript = GameManager::instnce;
}

void PlayerController::Startrun() {
  engine::PathFollower& path = follower();
  path.follow = true;
  path.speed = GamemanagerScript->playerSpeed;
  anim->setBool("Run", true);
}

// Opens the attack; the blow itself follows in attackbis() after kAttackDelay. For the last enemy
// the camera's parent node is turned rather than the camera, so the main camera must have a
// parent.
void PlayerController::Attack() {
  if (opponent().lastOne) {
    log().info("Rotate camera from here");
    const engine::Camera* camera = engine::Camera::main(engine());
    engine::Node* rig = camera ? camera->node().parent() : nullptr;
    if (!rig) engine::raiseFault("no camera rig above the main camera");
    rig->setLocalEulerAngles({0, 90, 0});
    rig->setLocalPosition({-3, 0, 1});
  }
  invoke("attackbis", kAttackDelay);
}

// Strikes the current opponent, takes down the button prompt and schedules the win. The bonus
// branch turns the CharacterSlicer off and plays "Sliceit" in place of a numbered attack.
void PlayerController::attackbis() {
  GameManager& game = *GamemanagerScript;
  EnemyController& enemy = opponent();
  if (game.ISbonusLevevll) {
    node().requireComponent<engine::CharacterSlicer>().setEnabled(false);
    anim->applyRootMotion = true;
    anim->setTrigger("Sliceit");
    enemy.Die(attackid, true);
  } else {
    // Drawn before both uses, so the runner's attack animation and the enemy's death receive the
    // same number.
    attackid = engine().random().range(0, 2);
    anim->applyRootMotion = true;
    anim->setInt("AttackID", attackid);
    anim->setTrigger("Attack");
    enemy.Die(attackid, false);
  }
  log().info("Attack Aniamtion");
  game.indiTimerOn = false;
  game.xboxIndicatorGo->setActive(false);
  invoke("Win", kWinDelay);
}

void PlayerController::Win() { GamemanagerScript->Win(); }

// Answers a dodge prompt in one of two ways. A forward dodge skips 2 units ahead on the path and
// leaves its trail on until a trigger exit ends it. A side dodge shifts the runner 1.5 units off
// the path and comes back through returntocenter() after kReturnDelay.
void PlayerController::Dodge() {
  mediumImpact();
  aboutToDodge = false;
  if (forwardDodge) {
    anim->setInt("DodgeId", kForwardDodge);
    follower().moveForward(kForwardDodgeDistance);
    setTrail(true);
  } else {
    anim->setInt("DodgeId", kSideDodge);
    follower().motionOffset += engine::Vec2(kSideDodgeOffset, 0);
    setTrail(true);
    invoke("returntocenter", kReturnDelay);
  }
  anim->setTrigger("Dodge");
  myIndicator->setActive(false);
  // Cleared last because the branch above reads it; the next prompt is a side dodge unless its
  // obstacle sets the flag again.
  forwardDodge = false;
}

// Sets the offset to zero instead of subtracting the dodge, so two side dodges in quick
// succession, 3 units together, are also undone at once.
void PlayerController::returntocenter() {
  setTrail(false);
  anim->setInt("DodgeId", kBackToCentre);
  follower().motionOffset = engine::Vec2(0, 0);
  anim->setTrigger("Dodge");
}

void PlayerController::Jump() {
  mediumImpact();
  aboutToJump = false;
  body().addVelocity(engine::Vec3(0, 1, 0) * kJumpSpeed);
  anim->setTrigger("Jump");
  myIndicator->setActive(false);
  Timemanager::timemangerScript->timemodifier(1);
}

// Runs its body once; the die flag turns later calls away, so several hazards can call it freely.
// The body becomes kinematic and path following stops, which holds the runner where it fell. A
// missing camera or VirtualCamera is tolerated.
void PlayerController::Die() {
  if (die) return;
  myIndicator->setActive(false);
  if (anim) anim->setTrigger("Die");
  die = true;
  body().setKinematic(true);
  GamemanagerScript->Lose();
  follower().follow = false;
  Timemanager::timemangerScript->timemodifier(1);
  if (engine::Camera* camera = engine::Camera::main(engine()))
    if (auto* virtualCamera = camera->node().getComponent<engine::VirtualCamera>())
      virtualCamera->setEnabled(false);
  // Raised at the end, so Lose() above still sees Gameover as it was before the death.
  GamemanagerScript->Gameover = true;
}

void PlayerController::onTriggerEnter(engine::Collider& other) {
  GameManager& game = *GamemanagerScript;
  if (game.Gameover) return;
  engine::Node& touched = other.node();
  const std::string& tag = touched.tag();
  if (tag == "Arrow") {
    if (die) return;
    engine::Node& hips = *Hips;
    // Hangs the arrow on the hips so that it moves with the falling body.
    touched.setParent(&hips);
    touched.setPosition(hips.position());
    Die();
    playing = false;
    // Stops the traps from moving their arrows. The one that hit is still in its trap's list and
    // would otherwise be pulled off the body toward its target.
    game.touchedbyarrow = true;
    game.Lose();
  } else if (tag == "Enemy") {
    auto* sphere = touched.getComponent<engine::SphereCollider>();
    if (!sphere) return;
    currentOpponent = touched;
    // Switching the sphere off keeps the same enemy from starting a second prompt. An enemy
    // collider on a node without a sphere is ignored.
    sphere->setEnabled(false);
    touched.requireComponent<EnemyController>().ShowIndicator();
  } else if (tag == "JumpObstacle") {
    Timemanager::timemangerScript->timemodifier(0.5f);
    aboutToJump = true;
    myIndicator->setActive(true);
  } else if (tag == "Fire") {
    // Disables the whole follower component, whereas Die() only clears its follow flag.
    follower().setEnabled(false);
    Die();
  } else if (tag == "PingPongObstacle") {
    touched.requireComponent<Sensor>().targetAnim->setTrigger("On");
    // At 0.5 the prompt's ring shrinks; at the running scale of 2 it would stand still.
    time().setTimeScale(0.5f);
    myIndicator->setActive(true);
    forwardDodge = true;
    aboutToDodge = true;
    log().info("dkhal men pingpong");
  }
}

// Ends the slow motion of an obstacle left behind. After a game over it returns at once, so the
// time scale set at death is not raised back to 2.
void PlayerController::onTriggerExit(engine::Collider& other) {
  if (GamemanagerScript->Gameover) return;
  const std::string& tag = other.node().tag();
  if (tag == "JumpObstacle") {
    Timemanager::timemangerScript->timemodifier(1);
    time().setTimeScale(2);
  } else if (tag == "PingPongObstacle") {
    time().setTimeScale(2);
    log().info("Khraj men pingpong");
    myIndicator->setActive(false);
    forwardDodge = false;
    setTrail(false);
  }
}

// The animation event passes the time scale itself; the value 1 also gives a haptic knock.
void PlayerController::pauseaanimation(float timer) {
  time().setTimeScale(timer);
  if (timer == 1) mediumImpact();
}

// Puts the sword into the grip for the kind of level, relative to its parent, and takes the
// runner's body out of the physics forces. The glow follows later through activateeffect().
void PlayerController::activateSword() {
  if (GamemanagerScript->ISbonusLevevll) {
    sword->setLocalPosition({0.049f, 0.154f, -0.029f});
    sword->setLocalEulerAngles({-0.187f, 541.521f, 55.756f});
  } else {
    sword->setLocalPosition({0.022f, 0.056f, -0.029f});
    sword->setLocalEulerAngles({199.464f, 296.719f, -113.198f});
  }
  node().requireComponent<engine::MaterialEffect>().setEnabled(true);
  body().setKinematic(true);
  invoke("activateeffect", kSwordGlowDelay);
}

void PlayerController::activateeffect() {
  // Covers the trails on the sword's own node, not those on its children.
  for (engine::TrailEffect* trail : sword->getComponents<engine::TrailEffect>())
    trail->emitting = true;
  sword->requireComponent<engine::MeshRenderer>().setMaterial(redsword);
  Fireeffectactivator->setActive(true);
}

void PlayerController::slasheffect() {
  Slash->play();
  mediumImpact();
}

// Meant for an event during an attack, since it needs currentOpponent and a MeshDestruction on it
// or on an active descendant.
void PlayerController::Demolishoponent() {
  requireInChildren<engine::MeshDestruction>(*currentOpponent).setOff();
}

// Ends only the running animation; the path follower keeps its state.
void PlayerController::finishendlevel() { anim->setBool("Run", false); }

void PlayerController::ReRun() { fighting = false; }

}  // namespace level_play
