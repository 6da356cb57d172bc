/*
 * Decides how a level goes: it judges taps and button presses, runs the button countdown and
 * settles the win or loss. awake publishes the shared instance and the player, which other
 * components read in their start. MainTap routes a tap by the runner's state to the ring or the
 * prompt handler, while GetTargetSprite moves along the current enemy's button row. A success
 * calls the runner and a failed fight calls the enemy. Win and Lose set the flags that stop
 * further input, stop the countdown and inform the panels, analytics and UiManager.
 */
#include "level_play/game_manager.hpp"

#include "engine_interface/services/analytics.hpp"
#include "level_play/enemy_controller.hpp"
#include "level_play/indicator_controller.hpp"
#include "level_play/level_manager.hpp"
#include "level_play/player_controller.hpp"
#include "level_play/ui_manager.hpp"

namespace level_play {

namespace {

constexpr int kFrameRateCap = 30;
// Sent with each level report, so the attempt number stays 1 however often a level is replayed.
constexpr int kAttempt = 1;

// The win, loss and sequence panels are optional: an absent one is skipped
// and the level still ends.
void setActiveIfPresent(const engine::Ref<engine::Node>& panel, bool on) {
  if (panel) panel->setActive(on);
}
constexpr engine::Color kWrongPress{1, 0, 0, 1};

}  // namespace

void GameManager::reflect(engine::TypeBuilder<GameManager>& t) {
  t.field("Gameover", &GameManager::Gameover)
      .field("Onboarding", &GameManager::Onboarding)
      .field("touchedbyarrow", &GameManager::touchedbyarrow, engine::hidden())
      .field("ISbonusLevevll", &GameManager::ISbonusLevevll)
      .field("playerSpeed", &GameManager::playerSpeed)
      .field("chancesForEachEnemy", &GameManager::chancesForEachEnemy)
      .field("tapChancesCount", &GameManager::tapChancesCount)
      .field("indicatorStartSize", &GameManager::indicatorStartSize)
      .field("indicatorRegularSize", &GameManager::indicatorRegularSize)
      .field("indicatorMinSize", &GameManager::indicatorMinSize)
      .field("indicatorDecreaseSpeed", &GameManager::indicatorDecreaseSpeed)
      .field("xboxIndicatorGo", &GameManager::xboxIndicatorGo)
      .field("xBoxSprites", &GameManager::xBoxSprites)
      .field("xBoxIndieDely", &GameManager::xBoxIndieDely)
      .field("xBoxIndieTimer", &GameManager::xBoxIndieTimer, engine::privateField())
      .field("xboxIndiButtonPrefab", &GameManager::xboxIndiButtonPrefab)
      .field("winGo", &GameManager::winGo)
      .field("loseGo", &GameManager::loseGo)
      .field("win", &GameManager::win)
      .field("lose", &GameManager::lose)
      .field("xboxClickCount", &GameManager::xboxClickCount, engine::privateField())
      .field("d_tapChancesCount", &GameManager::d_tapChancesCount, engine::privateField())
      .field("playerTr", &GameManager::playerTr, engine::hidden())
      .field("playerCtrl", &GameManager::playerCtrl, engine::hidden())
      .field("xBoxCurrentButton", &GameManager::xBoxCurrentButton, engine::privateField())
      .field("indiTimerOn", &GameManager::indiTimerOn)
      .method("Lose", &GameManager::Lose)
      .method("Win", &GameManager::Win)
      .method("MainTap", &GameManager::MainTap)
      .method("xboxA", &GameManager::xboxA)
      .method("xboxB", &GameManager::xboxB)
      .method("xboxX", &GameManager::xboxX)
      .method("xboxY", &GameManager::xboxY)
      .method("UpdateChances", &GameManager::UpdateChances);
}

void GameManager::awake() {
  time().setTargetFrameRate(kFrameRateCap);
  // promptTap can leave the scale at 2, so each level sets it back to normal.
  time().setTimeScale(1);
  instnce = this;
  playerTr = engine().findWithTag("Player");
  // Without a node tagged Player, both references end up null and awake itself still completes.
  playerCtrl = playerTr ? playerTr->getComponent<PlayerController>() : nullptr;
  // Keeps the configured number of taps, since tapChancesCount is counted down during play and
  // UpdateChances needs the start value.
  d_tapChancesCount = tapChancesCount;
}

void GameManager::start() {
  engine().system<engine::GeneralAnalytics>().initialise();
  auto& progress = engine().system<engine::LevelProgressAnalytics>();
  progress.gameStart();
  progress.levelStart(reportedLevel(), kAttempt);
}

void GameManager::update() {
  if (!indiTimerOn || !xBoxCurrentButton) return;
  xBoxIndieTimer -= time().deltaTime();
  // The fill is the share of time left: with a delay of 2 and 0.5 remaining it is 0.25. The delay
  // must not be zero.
  xBoxCurrentButton->setFillAmount(xBoxIndieTimer / xBoxIndieDely);
  if (xBoxIndieTimer < 0) {
    // Lose also clears indiTimerOn, so the next update returns early and the timeout is handled
    // once.
    Lose();
    playerCtrl->currentOpponent->requireComponent<EnemyController>().Attack();
  }
}

// Called by EnemyController::ShowIndicator with the first button of its row; the countdown begins
// with the full delay.
void GameManager::IndicatorShowUp(engine::Ref<engine::Image> xboxFirstIndie) {
  xBoxCurrentButton = xboxFirstIndie;
  indiTimerOn = true;
  xBoxIndieTimer = xBoxIndieDely;
}

void GameManager::UpdateChances() {
  // Refills the taps only when chances count per enemy. Otherwise one supply is used up across all
  // of them.
  if (chancesForEachEnemy) tapChancesCount = d_tapChancesCount;
}

// Both ends are excluded. With a minimum of 0.5 and a regular size of 1, a ring at 0.7 is a hit,
// while 0.5 and 1 are misses.
bool GameManager::insideTapWindow(float scale) const {
  return scale > indicatorMinSize && scale < indicatorRegularSize;
}

void GameManager::MainTap() {
  PlayerController& runner = *playerCtrl;
  if (!(runner.playing || runner.die) || win || lose) return;
  // The order is a priority: a fight comes before a dodge and a dodge before a jump, so one tap
  // reaches at most one handler.
  if (runner.fighting)
    ringFightTap();
  else if (runner.aboutToDodge)
    promptTap(true);
  else if (runner.aboutToJump)
    promptTap(false);
}

void GameManager::ringFightTap() {
  PlayerController& runner = *playerCtrl;
  const std::string opponentName = runner.currentOpponent->name();
  // Leaves before the count goes down, so tapping during a button fight costs no chance.
  if (runner.xBoxFight) return;
  --tapChancesCount;
  IndicatorController& ring = *runner.indiCtrl;
  if (insideTapWindow(ring.indicatorTr->localScale().x)) {
    log().info(opponentName + " Should Die");
    runner.Attack();
    // attackid is read after Attack() has run, so the enemy's reaction uses the runner's number as
    // it stands after that call.
    if (ring.enemyCtrl) ring.enemyCtrl->Die(runner.attackid, false);
    return;
  }
  // With 2 chances, the first miss leaves 1 and the enemy waits; the second leaves 0 and it
  // strikes. Further misses are absorbed by the endFight check in EnemyController::Attack.
  if (tapChancesCount <= 0 && ring.enemyCtrl) ring.enemyCtrl->Attack();
  log().info(" You miss a chance to kill an enemy called ' " + opponentName + " ' ");
}

// Handles a tap on a dodge or jump prompt. A hit starts the move and returns time to normal. A
// miss that uses the last chance hides the prompt and doubles the time scale, without calling Lose
// here.
void GameManager::promptTap(bool dodge) {
  PlayerController& runner = *playerCtrl;
  --tapChancesCount;
  const IndicatorController& ring = runner.myIndicator->requireComponent<IndicatorController>();
  if (insideTapWindow(ring.indicatorTr->localScale().x)) {
    if (dodge) {
      log().info("Jaz l dodge");
      runner.Dodge();
    } else {
      runner.Jump();
    }
    time().setTimeScale(1);
    return;
  }
  // During onboarding a miss has no consequence, even with no chances left.
  if (Onboarding || tapChancesCount > 0) return;
  if (dodge) {
    time().setTimeScale(2);
    runner.myIndicator->setActive(false);
    log().info("Here onboarding");
  } else {
    log().info("Here onboarding");
    time().setTimeScale(2);
    runner.myIndicator->setActive(false);
  }
}

void GameManager::GetTargetSprite(int spriteID) {
  if (lose || win) return;
  PlayerController& runner = *playerCtrl;
  if (!runner.currentOpponent) return;  // no enemy met yet
  EnemyController& enemy = runner.currentOpponent->requireComponent<EnemyController>();
  engine::Node& row = enemy.indicatorHolder->child(0);
  // xboxClickCount is both the number of correct presses so far and the index of the button now
  // expected.
  engine::Node& pressed = row.child(xboxClickCount);
  engine::Image& pressedImage = pressed.requireComponent<engine::Image>();
  const engine::Image& icon = pressed.child(0).requireComponent<engine::Image>();
  if (icon.sprite == xBoxSprites[spriteID]) {
    // Each correct press restarts the countdown at the full delay for the next button.
    xBoxIndieTimer = xBoxIndieDely;
    ++xboxClickCount;
    // In a row of 3, the first two presses make the count 1 and 2 and pop up the next button. The
    // third makes it 3, so there is no next button and the check at the end starts the runner's
    // attack.
    if (xboxClickCount < row.childCount()) {
      engine::Node& next = row.child(xboxClickCount);
      next.requireComponent<engine::Animator>().setBool("PopUp", true);
      xBoxCurrentButton = next.requireComponent<engine::Image>();
    }
    pressed.requireComponent<engine::Animator>().setTrigger("FadeOut");
  } else {
    // Sets lose first, so any later press returns at the top of this method.
    instnce->Lose();
    enemy.Attack();
    log().info("Enemy attack from here ");
    pressedImage.color = kWrongPress;
    // Besides clearing the progress, zero keeps the completion check below from passing after a
    // wrong press.
    xboxClickCount = 0;
    setActiveIfPresent(xboxIndicatorGo, false);
  }
  if (xboxClickCount >= row.childCount()) {
    log().info("player should attack xbox enemy");
    runner.Attack();
    xboxClickCount = 0;
  }
}

// The stored level counts from 0 and the reported one from 1: a stored 4 is reported as 5, and a
// missing setting as 1.
int GameManager::reportedLevel() const { return engine().settings().getInt("level", 0) + 1; }

void GameManager::Win() {
  // A lost level stays lost: the runner's delayed win may still arrive.
  if (win || lose) return;
  const LevelManager& levels = node().requireComponent<LevelManager>();
  // Must come before the setting is written, because reportedLevel() reads it. With 2 stored, this
  // reports level 3; after the write it could report the following level.
  engine().system<engine::LevelProgressAnalytics>().levelComplete(reportedLevel(), kAttempt);
  engine().settings().setInt("level", levels.level + 1);
  win = true;
  setActiveIfPresent(winGo, true);
  indiTimerOn = false;
  setActiveIfPresent(xboxIndicatorGo, false);
  node().requireComponent<UiManager>().Win();
}

void GameManager::Lose() {
  // This flag makes a Win that arrives later return at once.
  lose = true;
  setActiveIfPresent(loseGo, true);
  indiTimerOn = false;
  setActiveIfPresent(xboxIndicatorGo, false);
  node().requireComponent<UiManager>().Lose();
  // The stored level is left alone, so the number reported here is that of the level just lost.
  engine().system<engine::LevelProgressAnalytics>().levelRestart(reportedLevel(), kAttempt);
}

}  // namespace level_play
