#include "level_play/level_manager.hpp"

#include <algorithm>

#include "engine_interface/physics/path_follower.hpp"
#include "level_play/game_manager.hpp"
#include "level_play/player_controller.hpp"
#include "level_play/ui_manager.hpp"

namespace level_play {

namespace {

constexpr int kOnboardingLevel = 1;
constexpr int kBonusLevel = 4;
// Levels below this are never drawn again once the authored ones run out.
constexpr int kFirstRedrawnLevel = 3;

// Where on the path the runner starts, as a fraction of its length.
double startFraction(int pickedLevel) {
  switch (pickedLevel) {
    case 0:
    case 1:
      return 0.41;
    case 2:
      return 0.148;
    case 3:
    case 5:
      return 0.141;
    case 4:
      return 0.866;
    default:
      return 0;
  }
}

}  // namespace

void LevelManager::reflect(engine::TypeBuilder<LevelManager>& t) {
  t.field("enemybonusnormal", &LevelManager::enemybonusnormal)
      .field("level", &LevelManager::level)
      .field("pickLevelManually", &LevelManager::pickLevelManually, engine::privateStored())
      .field("levels", &LevelManager::levels, engine::privateStored())
      .field("pickedLevel", &LevelManager::pickedLevel, engine::privateField())
      .method("SpawnLevel", &LevelManager::SpawnLevel);
}

void LevelManager::start() {
  SpawnLevel();
  time().setTimeScale(2);
}

void LevelManager::SpawnLevel() {
  // A negative progress counts as none, so no level below 0 is ever shown.
  const int stored = std::max(0, engine().settings().getInt("level", 0));
  if (!pickLevelManually) level = stored;
  level = std::max(0, level);
  pickedLevel = level;
  const int authored = levels.length();
  log().info(engine::formatInt(authored));
  if (level >= authored) {
    if (authored == 0) {
      log().error("No authored level to play");
      return;
    }
    log().info("Random Level Picked, run out of levels");
    // With fewer levels than the redrawn range needs, the last one is played.
    pickedLevel = authored > kFirstRedrawnLevel
                      ? engine().random().range(kFirstRedrawnLevel, authored - 1)
                      : authored - 1;
  }
  GameManager& game = *GameManager::instnce;
  if (pickedLevel == kOnboardingLevel && stored <= 1) game.Onboarding = true;
  if (pickedLevel == kBonusLevel) game.ISbonusLevevll = true;
  enemybonusnormal[game.ISbonusLevevll ? 0 : 1]->setActive(true);
  UiManager::Uimanagerscript->LevelLabel->text =
      pickedLevel == kBonusLevel ? "Level Bonus " : "Level " + engine::formatInt(stored + 1);
  log().info(engine::formatInt(level));
  game.playerCtrl->node().requireComponent<engine::PathFollower>().setStartPosition(
      startFraction(pickedLevel));
  levels[pickedLevel]->setActive(true);
}

}  // namespace level_play
