/*
 * Checks the two kinds of enemy, one with a row of buttons and one with a ring prompt, each driven
 * directly through ShowIndicator, Attack and Die. An attack ends the fight and starts the
 * animation at once, while the blow to the runner lands some frames later, so the tests step until
 * the runner is dead. Results are read from animator parameters, log lines and the count of times
 * the runner was shattered. Random draws are fixed so that the icons are predictable.
 */
#include "engine_interface/services/effects.hpp"
#include "game_scene.hpp"

namespace level_play::testing {
namespace {

class EnemyTest : public GameSceneTest {
 protected:
  // Level 0 holds a button enemy whose row has one authored button, and a
  // ring enemy whose ring carries an image.
  void SetUp() override {
    engine.random().setSource([] { return 0; });  // every draw takes its low bound
    GameSceneOptions options;
    options.extras = [](engine::Scene& s) {
      engine::Node& level = *s.find("Levels/Level0");
      EnemyController& rowEnemy = addButtonEnemy(s, &level, "Row", 90, 2);
      // Adds the authored button to the row, the first child of the holder. With the two clones
      // asked for above, the row must end up with three.
      s.engine().instantiate(*s.find("Templates/Button"), &rowEnemy.indicatorHolder->child(0));
      addRingEnemy(s, &level, "Ring", 95);
      s.find("Levels/Level0/Ring/Holder/RingPrompt/Ring")->addComponent<engine::Image>();
    };
    startGame(options);
    step();
  }
  EnemyController& enemy(const std::string& name) {
    return component<EnemyController>("Levels/Level0/" + name);
  }
  engine::Animator& anim(const std::string& name) {
    return component<engine::Animator>("Levels/Level0/" + name);
  }
};

TEST_F(EnemyTest, TheRowGetsItsClonesAndAnIconForEveryButton) {
  engine::Node& row = node("Levels/Level0/Row/Holder/Row");
  ASSERT_EQ(row.childCount(), 3);
  // With each draw at its low bound every button gets sprite 0, the authored one included. An icon
  // left unassigned would differ.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(icon("Levels/Level0/Row", i), game().xBoxSprites[0]);
  EXPECT_FALSE(node("Levels/Level0/Row/Holder").activeSelf());
}

TEST_F(EnemyTest, ARingEnemyShowsItsRingAndStartsTheCountdownWithoutTheSequencePanel) {
  // The enemy does not register itself; the test stands in for the runner's trigger by naming the
  // opponent first.
  runner().currentOpponent = &node("Levels/Level0/Ring");
  enemy("Ring").ShowIndicator();
  EXPECT_TRUE(node("Levels/Level0/Ring/Holder").activeSelf());
  EXPECT_FALSE(node("UI/Sequence").activeSelf());
  EXPECT_EQ(engine.time().timeScale(), 2);
  EXPECT_TRUE(anim("Ring/Holder/RingPrompt/Ring").getBool("PopUp"));
  EXPECT_TRUE(game().indiTimerOn);
  // The countdown shows on the ring's image, so after a few frames its fill must have dropped
  // below full.
  step(3);
  EXPECT_LT(component<engine::Image>("Levels/Level0/Ring/Holder/RingPrompt/Ring").fillAmount(), 1);
}

TEST_F(EnemyTest, AnEnemyStrikesOnceAndTheRunnerDiesAndShattersLater) {
  enemy("Row").Attack();
  // The first strike sets endFight, and the second call finds the fight over: one log line, and
  // one blow in the end.
  enemy("Row").Attack();
  EXPECT_EQ(count("an Enemy Called ' Row ' Killed The Player"), 1);
  EXPECT_TRUE(enemy("Row").endFight);
  EXPECT_FALSE(node("Levels/Level0/Row/Holder").activeSelf());
  EXPECT_TRUE(anim("Row").getBool("Attack"));
  ASSERT_TRUE(stepUntil([&] { return runner().die; }, 20));
  EXPECT_EQ(component<engine::MeshDestruction>("Runner").timesSetOff(), 1);
  // A second enemy's strike shatters the dead runner again.
  enemy("Ring").Attack();
  // The runner is already dead, so stepUntil on die would return at once; a fixed number of frames
  // lets the second blow land.
  step(20);
  EXPECT_EQ(component<engine::MeshDestruction>("Runner").timesSetOff(), 2);
}

TEST_F(EnemyTest, ADeadEnemyNeverStrikes) {
  enemy("Row").Die(1, false);
  enemy("Row").Attack();
  EXPECT_FALSE(enemy("Row").endFight);
  // No delayed call may be pending either, or the blow would still land after the enemy's death.
  EXPECT_FALSE(enemy("Row").isInvoking());
}

TEST_F(EnemyTest, ARegularKillPlaysItsHitAnimationAndABonusKillOnlyDies) {
  enemy("Row").Die(2, false);
  EXPECT_EQ(anim("Row").getInt("AttackID"), 2);
  EXPECT_TRUE(anim("Row").getBool("Attacked"));
  EXPECT_TRUE(anim("Row").getBool("Die"));
  EXPECT_TRUE(anim("Row").applyRootMotion);
  // Cleared first, so that the check below can tell that a bonus kill leaves root motion alone,
  // where a regular kill turns it on.
  anim("Ring").applyRootMotion = false;
  enemy("Ring").Die(2, true);
  // The 2 passed to Die is ignored for a bonus kill and the parameter keeps its 0.
  EXPECT_EQ(anim("Ring").getInt("AttackID"), 0);
  EXPECT_FALSE(anim("Ring").getBool("Attacked"));
  EXPECT_TRUE(anim("Ring").getBool("Die"));
  EXPECT_FALSE(anim("Ring").applyRootMotion);
}

}  // namespace
}  // namespace level_play::testing
