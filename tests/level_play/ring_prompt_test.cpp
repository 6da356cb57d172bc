/*
 * Checks the shrinking ring prompts by stepping a started game and reading the ring's local scale
 * after each change. Two prompts are covered: the runner's own under UI/Prompt, which the tests
 * open and close with setActive, and the one carried by an enemy, which meetEnemy opens. The run
 * itself is not started, so the encounter is set up by hand and the enemy at 90 is not met on the
 * track. Time scale is the main input, as it decides how fast a ring shrinks and whether it
 * shrinks at all.
 */
#include "game_scene.hpp"

namespace level_play::testing {
namespace {

// The runner's own prompt and one ring enemy, with the sizes of the game's
// reference case: start 1, window 0.3 to 0.6, decrease speed 1, player speed 10.
class RingPromptTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneOptions options;
    options.playerSpeed = 10;
    options.extras = [](engine::Scene& s) {
      addRingEnemy(s, s.find("Levels/Level0"), "Enemy", 90);
    };
    startGame(options);
    step();
  }
  float ring() { return node("UI/Prompt/Ring").localScale().x; }
  engine::Node& enemyRing() { return node(kEnemy + "/Holder/RingPrompt/Ring"); }
  EnemyController& enemy() { return component<EnemyController>(kEnemy); }
  void meetEnemy() {
    runner().currentOpponent = &node(kEnemy);
    enemy().ShowIndicator();
  }

  const std::string kEnemy = "Levels/Level0/Enemy";
};

TEST_F(RingPromptTest, TheRingShrinksFasterTheSlowerTimeRuns) {
  struct Case {
    float timeScale;
    float frameLength;  // unscaled
    float drop;         // per frame
  };
  // Per scaled second the rows drop by 2.25, 1.5 and 0: the first is 0.0225 / (0.02 * 0.5) = 2.25.
  // At scale 2 the ring holds still.
  for (const Case& c : {Case{0.5f, 0.02f, 0.0225f}, Case{1, 0.01f, 0.015f}, Case{2, 0.01f, 0}}) {
    SCOPED_TRACE(c.timeScale);
    useFrameLength(c.frameLength);
    node("UI/Prompt").setActive(true);
    EXPECT_EQ(ring(), 1);
    EXPECT_TRUE(component<engine::Animator>("UI/Prompt").getBool("FadeIn"));
    engine.time().setTimeScale(c.timeScale);
    for (int frame = 1; frame <= 3; ++frame) {
      step();
      EXPECT_NEAR(ring(), 1 - frame * c.drop, 1e-5f);
    }
    // Closing the prompt lets the next row open it again at size 1.
    node("UI/Prompt").setActive(false);
  }
}

TEST_F(RingPromptTest, OnlyOnboardingShowsTheHintOnceTheRingIsInsideTheWindow) {
  for (const bool onboarding : {false, true}) {
    SCOPED_TRACE(onboarding);
    game().Onboarding = onboarding;
    engine.time().setTimeScale(0.5f);
    node("UI/Prompt").setActive(true);
    ASSERT_TRUE(stepUntil([&] { return ring() < 0.6f; }));
    EXPECT_EQ(node("UI/Prompt/Hint").activeSelf(), onboarding);
    step(100);  // closed, it stays at its last size
    EXPECT_LE(ring(), 0.3f);
    EXPECT_EQ(node("UI/Prompt/Hint").activeSelf(), onboarding);
    node("UI/Prompt").setActive(false);
  }
}

TEST_F(RingPromptTest, AClosedRingOfAnEnemyMakesItStrikeOnce) {
  meetEnemy();
  EXPECT_EQ(component<IndicatorController>(kEnemy + "/Holder/RingPrompt").enemyCtrl.get(),
            &enemy());
  EXPECT_FALSE(prompt().enemyCtrl);
  engine.time().setTimeScale(1);
  ASSERT_TRUE(stepUntil([&] { return enemy().endFight; }));
  // Further frames after the strike, so that a second one would show up in the count.
  step(30);
  EXPECT_EQ(count("an Enemy Called ' Enemy ' Killed The Player"), 1);
  EXPECT_TRUE(runner().die);
}

TEST_F(RingPromptTest, ARingExactlyAtItsMinimumNeitherShrinksNorStrikes) {
  meetEnemy();
  engine.time().setTimeScale(1);
  // Puts the ring on the limit itself. At time scale 1 a larger ring would keep shrinking, so this
  // pins the boundary: 0.3 is already closed for shrinking but not yet closed for a strike.
  enemyRing().setLocalScale(engine::Vec3(0.3f));
  step(5);
  EXPECT_EQ(enemyRing().localScale().x, 0.3f);
  EXPECT_FALSE(enemy().endFight);
}

TEST_F(RingPromptTest, ADeadEnemysClosingRingDoesNotStrike) {
  meetEnemy();
  enemy().Die(0, false);
  engine.time().setTimeScale(1);
  step(200);
  // The ring did pass its minimum, so it is the enemy's death that holds back the strike, not a
  // ring that stayed open.
  EXPECT_LT(enemyRing().localScale().x, 0.3f);
  EXPECT_FALSE(enemy().endFight);
  EXPECT_FALSE(runner().die);
}

TEST_F(RingPromptTest, ARingShownAgainStartsOverAtItsStartSize) {
  engine.time().setTimeScale(0.5f);
  node("UI/Prompt").setActive(true);
  step(10);
  EXPECT_LT(ring(), 1);
  node("UI/Prompt").setActive(false);
  node("UI/Prompt").setActive(true);
  EXPECT_EQ(ring(), 1);
}

}  // namespace
}  // namespace level_play::testing
