/*
 * Runs one enemy's side of a fight. For a button enemy, start fills a hidden row with random
 * icons; ShowIndicator reveals the row and hands its first button to the GameManager, which then
 * times and judges the presses. A failed fight comes back through Attack, which kills the runner
 * after a short delay, and a won one through Die. The endFight and die flags keep a second strike,
 * or a strike by a dead enemy, from starting.
 */
#include "level_play/enemy_controller.hpp"

#include "engine_interface/services/effects.hpp"
#include "engine_interface/ui/widgets.hpp"
#include "level_play/game_manager.hpp"
#include "level_play/player_controller.hpp"
#include "level_play/required.hpp"

namespace level_play {

namespace {

// Passed to invoke as the wait between the Attack trigger and the runner's death, so the swing is
// seen first.
constexpr float kStrikeDelay = 0.4f;
constexpr int kLastIcon = 3;  // A, B, X, Y
// The row is created at start, one button per count.
constexpr int kMaxButtons = 100;

}  // namespace

void EnemyController::reflect(engine::TypeBuilder<EnemyController>& t) {
  t.field("buttonCount", &EnemyController::buttonCount, engine::atMost(kMaxButtons))
      .field("indicatorHolder", &EnemyController::indicatorHolder)
      .field("xBoxIndi", &EnemyController::xBoxIndi)
      .field("endFight", &EnemyController::endFight, engine::hidden())
      .field("anim", &EnemyController::anim)
      .field("die", &EnemyController::die, engine::privateField())
      .field("lastOne", &EnemyController::lastOne)
      .method("ShowIndicator", &EnemyController::ShowIndicator)
      .method("Attack", &EnemyController::Attack)
      .method("PlayerShouldDie", &EnemyController::PlayerShouldDie);
}

// The row must stay the holder's first child: GameManager::GetTargetSprite finds it by the same
// position.
engine::Node& EnemyController::row() const { return indicatorHolder->child(0); }

void EnemyController::start() {
  if (!xBoxIndi) return;
  const GameManager& game = *GameManager::instnce;
  indicatorHolder->setActive(true);
  engine::Node& buttons = row();
  for (int i = 0; i < buttonCount; ++i) engine().instantiate(*game.xboxIndiButtonPrefab, &buttons);
  // The icon goes on the button's first child, where GetTargetSprite compares it with the pressed
  // sprite. The button's own Image is left for the countdown fill and the wrong-press colour.
  for (engine::Node* button : buttons.children())
    button->child(0).requireComponent<engine::Image>().sprite =
        game.xBoxSprites[engine().random().range(0, kLastIcon)];
  indicatorHolder->setActive(false);
}

void EnemyController::ShowIndicator() {
  GameManager& game = *GameManager::instnce;
  indicatorHolder->setActive(true);
  if (xBoxIndi) {
    game.xboxIndicatorGo->setActive(true);
    time().setTimeScale(1);
  }
  // Expects at least one button in the row.
  engine::Node& first = row().child(0);
  first.requireComponent<engine::Animator>().setBool("PopUp", true);
  game.IndicatorShowUp(first.getComponent<engine::Image>());
}

void EnemyController::Attack() {
  // A timeout and a wrong press can both lead here; the first sets endFight and later calls do
  // nothing.
  if (endFight || die) return;
  log().info("an Enemy Called ' " + node().name() + " ' Killed The Player");
  endFight = true;
  indicatorHolder->setActive(false);
  anim->setTrigger("Attack");
  // The string must match the name registered in reflect.
  invoke("PlayerShouldDie", kStrikeDelay);
}

void EnemyController::PlayerShouldDie() {
  PlayerController& runner = *GameManager::instnce->playerCtrl;
  runner.Die();
  requireInChildren<engine::MeshDestruction>(runner.node()).setOff();
}

// A bonus kill skips the hit reaction and goes straight to the death trigger. Otherwise AttackID
// is set before the Attacked trigger, so the animator already has the number when it reacts.
void EnemyController::Die(int attackanimation, bool isbonus) {
  if (!isbonus) {
    anim->applyRootMotion = true;
    anim->setInt("AttackID", attackanimation);
    anim->setTrigger("Attacked");
  }
  die = true;
  anim->setTrigger("Die");
}

}  // namespace level_play
