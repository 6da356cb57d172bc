/*
 * Checks how the three screen buttons and the Timemanager act on a running game. The main button
 * starts the run when idle, is ignored during it, and loads the scene again once the game has
 * ended; Replay reloads in any state. A reload builds new objects, so tests compare the
 * GameManager's instance id before and after, and then check that the static pointers follow the
 * new scene.
 */
#include "engine_interface/physics/path_follower.hpp"
#include "game_scene.hpp"
#include "level_play/timemanager.hpp"

namespace level_play::testing {
namespace {

class UiManagerTest : public GameSceneTest {
 protected:
  void SetUp() override {
    startGame();
    step();
  }
  // The game's singletons all point into the scene now running.
  void expectStaticsInScene() {
    EXPECT_EQ(GameManager::instnce.get(), &game());
    EXPECT_EQ(UiManager::Uimanagerscript.get(), &ui());
    EXPECT_EQ(Timemanager::timemangerScript.get(), &component<Timemanager>("Game"));
  }
};

TEST_F(UiManagerTest, TheMainButtonStartsTheRunOnceAndDoesNothingDuringIt) {
  expectStaticsInScene();
  click("UI/Main");
  const auto& follower = component<engine::PathFollower>("Runner");
  EXPECT_TRUE(runner().playing);
  EXPECT_TRUE(follower.follow);
  EXPECT_EQ(follower.speed, 5);
  EXPECT_TRUE(runnerAnim().getBool("Run"));
  EXPECT_TRUE(component<engine::Animator>("UI/Main").getBool("Out"));
  const auto before = game().instanceId();
  click("UI/Main");
  step();
  EXPECT_EQ(game().instanceId(), before);  // no reload
  EXPECT_EQ(engine.time().timeScale(), 2);
}

TEST_F(UiManagerTest, AfterAWinOrALossTheMainButtonLoadsTheGameSceneAgain) {
  // The order matters: the win moves progress from level 0 to 1 and the loss leaves it there,
  // which is what the checks after the loop rely on.
  for (void (GameManager::*end)() : {&GameManager::Win, &GameManager::Lose}) {
    click("UI/Main");
    (game().*end)();
    // The id is taken before the click, because the old manager is gone once the load has
    // happened.
    const auto ended = game().instanceId();
    click("UI/Main");  // the load takes effect at the end of this frame
    EXPECT_NE(game().instanceId(), ended);
    EXPECT_EQ(scene().buildIndex(), 0);
    expectStaticsInScene();
    EXPECT_FALSE(runner().playing);
    step();
  }
  // The win stored the next level, which the reloaded scene plays.
  EXPECT_TRUE(node("Levels/Level1").activeSelf());
  EXPECT_EQ(component<engine::Text>("UI/LevelLabel").text, "Level 2");
}

TEST_F(UiManagerTest, ReplayReloadsTheActiveSceneWhateverTheState) {
  click("UI/Main");
  const auto running = game().instanceId();
  click("UI/Replay");
  EXPECT_NE(game().instanceId(), running);
  EXPECT_FALSE(runner().playing);
  expectStaticsInScene();
}

TEST_F(UiManagerTest, TheTapAreaReachesTheGameManager) {
  // The runner's state is set by hand, so the tap is accepted without a run or an obstacle.
  runner().playing = true;
  runner().aboutToJump = true;
  node("UI/Prompt").setActive(true);
  click("UI/Tap");
  EXPECT_EQ(game().tapChancesCount, 2);
}

TEST_F(UiManagerTest, TimemodifierSetsTheScaleAtOnceAndItsSecondStepLeavesIt) {
  Timemanager::timemangerScript->timemodifier(0.5f);
  EXPECT_EQ(engine.time().timeScale(), 0.5f);
  // Without this change a routine that wrote the scale again on its second step would go
  // unnoticed, as 0.5 would simply be replaced by 0.5.
  engine.time().setTimeScale(2);  // set by someone else before the routine's next step
  step();
  EXPECT_EQ(engine.time().timeScale(), 2);
  Timemanager::timemangerScript->timemodifier(0.5f);
  step(3);
  EXPECT_EQ(engine.time().timeScale(), 0.5f);
}

}  // namespace
}  // namespace level_play::testing
