/*
 * Shrinks a timing ring while time is slowed and sets its enemy attacking once the ring has
 * closed. Each enabling restarts the cycle: onEnable copies the ring settings from the shared
 * GameManager, restores the start size and looks for an owning enemy among the parents. From then
 * on update works on that state, so GameManager::instnce must be set before a ring is enabled.
 */
#include "level_play/indicator_controller.hpp"

#include "level_play/enemy_controller.hpp"
#include "level_play/game_manager.hpp"

namespace level_play {

void IndicatorController::reflect(engine::TypeBuilder<IndicatorController>& t) {
  t.field("Onboarding", &IndicatorController::Onboarding)
      .field("indicatorAnim", &IndicatorController::indicatorAnim)
      .field("indicatorTr", &IndicatorController::indicatorTr)
      .field("indicatorStartSize", &IndicatorController::indicatorStartSize, engine::privateField())
      .field("indicatorRegularSize", &IndicatorController::indicatorRegularSize,
             engine::privateField())
      .field("indicatorMinSize", &IndicatorController::indicatorMinSize, engine::privateField())
      .field("indicatorDecreaseSpeed", &IndicatorController::indicatorDecreaseSpeed,
             engine::privateField())
      .field("Gamemanagerscrippt", &IndicatorController::Gamemanagerscrippt, engine::privateField())
      .field("indicatorSize", &IndicatorController::indicatorSize, engine::privateField())
      .field("enemyCtrl", &IndicatorController::enemyCtrl, engine::hidden());
}

void IndicatorController::onEnable() {
  indicatorAnim = node().getComponentInChildren<engine::Animator>();
  const GameManager& game = *GameManager::instnce;
  indicatorStartSize = game.indicatorStartSize;
  indicatorRegularSize = game.indicatorRegularSize;
  indicatorMinSize = game.indicatorMinSize;
  indicatorDecreaseSpeed = game.indicatorDecreaseSpeed;
  indicatorTr->setLocalScale(engine::Vec3(indicatorStartSize));
  // The running size is kept here and written back to the node on each shrinking update, so a
  // scale set from elsewhere is overwritten.
  indicatorSize = indicatorTr->localScale().x;
  indicatorAnim->setTrigger("FadeIn");
  // Stays null for a ring with no EnemyController above it; such a ring just stops shrinking at
  // its minimum.
  enemyCtrl = node().getComponentInParent<EnemyController>();
}

void IndicatorController::start() { Gamemanagerscrippt = GameManager::instnce; }

void IndicatorController::update() {
  const GameManager& game = *Gamemanagerscrippt;
  const float size = indicatorTr->localScale().x;
  // With playerSpeed 8 and indicatorDecreaseSpeed 1, time scale 0.5 gives 1.2 * 1.5 * 8 * -0.125 =
  // -1.8 per unit of deltaTime; time scale 2 gives 0.
  if (size > indicatorMinSize) {
    // Stands still at the running time scale 2 and shrinks in slow motion.
    indicatorSize = indicatorSize + time().deltaTime() * indicatorDecreaseSpeed * 1.2f *
                                        (2 - time().timeScale()) * game.playerSpeed * -0.125f;
    indicatorTr->setLocalScale(engine::Vec3(indicatorSize));
    if (game.Onboarding && indicatorTr->localScale().x < game.indicatorRegularSize)
      Onboarding->setActive(true);
  } else if (size < indicatorMinSize && enemyCtrl) {
    // Reached on every update while the ring stays below the minimum, not just once.
    enemyCtrl->Attack();
  }
}

}  // namespace level_play
