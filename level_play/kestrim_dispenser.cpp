/*
 * Runs an arrow trap whose animation creates and releases arrows, while the physics step carries
 * the released ones to a fixed target point. An arrow is first a child of arrowsParent, then Shoot
 * detaches it and enters it in the arrows list, and fixedUpdate moves it until it arrives and is
 * destroyed. A manual trap holds its animation until the runner enters the trigger. The runner's
 * exit restores the running time scale and lets the trap drop.
 */
#include "level_play/kestrim_dispenser.hpp"

#include <algorithm>

#include "engine_interface/physics/physics.hpp"
#include "engine_interface/services/rendering.hpp"
#include "level_play/game_manager.hpp"
#include "level_play/player_controller.hpp"
#include "level_play/required.hpp"

namespace level_play {

namespace {

constexpr float kArrival = 0.1f;  // an arrow this close to its target is done
constexpr float kFallTime = 1;

}  // namespace

void KESTRIM_Dispenser::reflect(engine::TypeBuilder<KESTRIM_Dispenser>& t) {
  // The delayed call in downoject() finds desactive by its registered name, so the two strings
  // must stay equal.
  t.field("arrowPrefab", &KESTRIM_Dispenser::arrowPrefab)
      .field("arrowSpeed", &KESTRIM_Dispenser::arrowSpeed)
      .field("shootingDistance", &KESTRIM_Dispenser::shootingDistance)
      .field("shootingSpeed", &KESTRIM_Dispenser::shootingSpeed)
      .field("arrowsParent", &KESTRIM_Dispenser::arrowsParent, engine::privateField())
      .field("currentArrow", &KESTRIM_Dispenser::currentArrow)
      .field("GMscript", &KESTRIM_Dispenser::GMscript, engine::privateField())
      .field("arrows", &KESTRIM_Dispenser::arrows, engine::privateField())
      .field("anim", &KESTRIM_Dispenser::anim, engine::privateField())
      .field("targetPosition", &KESTRIM_Dispenser::targetPosition, engine::privateField())
      .field("onPlayer", &KESTRIM_Dispenser::onPlayer, engine::privateField())
      .field("manual", &KESTRIM_Dispenser::manual)
      .field("forward", &KESTRIM_Dispenser::forward)
      .method("CreateArrow", &KESTRIM_Dispenser::CreateArrow)
      .method("Shoot", &KESTRIM_Dispenser::Shoot)
      .method("PauseAnimation", &KESTRIM_Dispenser::PauseAnimation)
      .method("desactive", &KESTRIM_Dispenser::desactive);
}

void KESTRIM_Dispenser::start() {
  GMscript = GameManager::instnce;
  // Scales the authored value in place: 0.1 with playerSpeed 8 becomes 8 * 0.1 * 0.25 = 0.2 units
  // per physics step.
  arrowSpeed = GMscript->playerSpeed * arrowSpeed * 0.25f;
  arrows = {};
  anim = node().getComponent<engine::Animator>();
  anim->speed = shootingSpeed;
  arrowsParent = node().firstChild();
  // The target lies on the trap's local negative z axis but at the height of the arrows' parent,
  // so arrows leaving from there fly level. It is computed once and does not follow a trap that
  // moves later.
  targetPosition = node().transformPoint({0, 0, -shootingDistance});
  targetPosition.y = arrowsParent->position().y;
}

void KESTRIM_Dispenser::CreateArrow() {
  // A manual trap makes its arrow before the runner arrives; once onPlayer is set it makes no
  // more.
  if (manual && onPlayer) return;
  currentArrow = engine().instantiate(*arrowPrefab, &*arrowsParent);
}

void KESTRIM_Dispenser::Shoot() {
  if (!currentArrow) return;
  currentArrow->setParent(nullptr);
  // A trap that created no new arrow shoots the same one again; it flies once.
  auto& flying = arrows.items();
  if (std::find(flying.begin(), flying.end(), currentArrow) == flying.end())
    flying.push_back(currentArrow);
}

void KESTRIM_Dispenser::PauseAnimation() {
  if (manual && !onPlayer) anim->speed = 0;
}

void KESTRIM_Dispenser::fixedUpdate() {
  auto& flying = arrows.items();
  // Walks backwards so that erasing an entry does not shift those still to be visited. Entries
  // whose arrow is gone are dropped as well.
  for (auto i = static_cast<std::ptrdiff_t>(flying.size()) - 1; i >= 0; --i) {
    engine::Node* arrow = flying[static_cast<std::size_t>(i)].get();
    if (arrow && engine::distance(arrow->position(), targetPosition) >= kArrival) continue;
    if (arrow) engine().destroy(*arrow);
    flying.erase(flying.begin() + i);
  }
  // Once an arrow has hit the runner, the remaining ones hang still; the removal above goes on.
  if (GMscript->touchedbyarrow) return;
  for (const engine::Ref<engine::Node>& arrow : flying)
    arrow->setPosition(engine::moveTowards(arrow->position(), targetPosition, arrowSpeed));
}

void KESTRIM_Dispenser::onTriggerEnter(engine::Collider& other) {
  if (other.node().tag() != "Player" || GMscript->Gameover) return;
  time().setTimeScale(0.5f);
  // Set before CreateArrow(), which therefore adds an arrow at this point only for a trap that is
  // not manual. Restoring the animation speed releases a manual trap from PauseAnimation().
  onPlayer = true;
  anim->speed = shootingSpeed;
  CreateArrow();
  PlayerController& runner = other.node().requireComponent<PlayerController>();
  runner.myIndicator->setActive(true);
  runner.aboutToDodge = true;
  if (forward) runner.forwardDodge = true;
}

void KESTRIM_Dispenser::onTriggerExit(engine::Collider& other) {
  if (other.node().tag() != "Player") return;
  requireInChildren<engine::TrailEffect>(other.node()).emitting = false;
  downoject();
  time().setTimeScale(2);
}

// Hands the trap over to physics and hides it after kFallTime. A trap without a Rigidbody stays in
// place and active.
void KESTRIM_Dispenser::downoject() {
  engine::Rigidbody* body = node().getComponent<engine::Rigidbody>();
  if (!body) return;
  body->setKinematic(false);
  invoke("desactive", kFallTime);
}

void KESTRIM_Dispenser::desactive() { node().setActive(false); }

}  // namespace level_play
