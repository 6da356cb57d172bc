/*
 * Plays encounters on the track from start to end: a test places enemies or trigger volumes in a
 * level, starts the run with the main button, steps frames until a condition holds and then checks
 * the runner, the game state, the log and the stored level. Durations are measured on the engine's
 * clock with a tolerance of 1/30 second. Time scale runs through most of these tests as a sign of
 * state: 2 while running, 0.5 while a dodge or jump is on offer, and 1 after a successful tap or
 * in a button fight. The last two tests skip the run and call the runner's methods directly.
 */
#include "engine_interface/physics/path_follower.hpp"
#include "engine_interface/physics/physics.hpp"
#include "engine_interface/services/effects.hpp"
#include "engine_interface/services/haptics.hpp"
#include "engine_interface/services/virtual_camera.hpp"
#include "game_scene.hpp"
#include "level_play/kestrim_dispenser.hpp"
#include "level_play/sensor.hpp"

namespace level_play::testing {
namespace {

using engine::Scene;

// Level 0 starts at z = 41 on the track; the runner covers 5 units per scaled
// second.
class RunnerTest : public GameSceneTest {
 protected:
  // Builds the scene with `content` added and runs one frame. The node handed to `content` is
  // Levels/Level0 whatever `storedLevel` is, so a test that plays another level must look that
  // level up itself.
  void play(std::function<void(Scene&, engine::Node& level)> content, int storedLevel = 0) {
    GameSceneOptions options;
    options.extras = [content](Scene& s) { content(s, *s.find("Levels/Level0")); };
    startGame(options, storedLevel);
    step();
  }
  void run() { click("UI/Main"); }
  // Clicks the main button before stepping, so it belongs at the start of a test: after a win the
  // same button loads the scene again instead of starting a run. Returns false if `done` does not
  // come true within stepUntil's limit.
  bool runUntil(const std::function<bool()>& done) {
    run();
    return stepUntil(done);
  }
  engine::PathFollower& follower() { return component<engine::PathFollower>("Runner"); }
  int haptics() { return engine.system<engine::Haptics>().mediumImpactCount(); }
  // Counts exact log lines for the first attempt at `level`, which is numbered from 1 as in the
  // analytics, not from 0 as in the settings.
  int restarts(int level = 1) {
    return count("Analytics: level restart, level " + std::to_string(level) + ", attempt 1");
  }
  double clock() { return engine.time().clock(); }
  // Holds the ring inside or outside the tap window and taps.
  void tap(bool hit) {
    // With a window of 0.3 to 0.6, 0.45 is a hit and 0.9 is still too large. Setting the scale
    // directly spares the test from waiting for the ring to shrink.
    node("UI/Prompt/Ring").setLocalScale(engine::Vec3(hit ? 0.45f : 0.9f));
    click("UI/Tap");
  }
  // Frames from now until `done`, with the clock when it came.
  double clockWhen(const std::function<bool()>& done) {
    // A timeout is recorded as a failure here but does not stop the test, so the caller's
    // comparison then works with the clock at the time of giving up.
    EXPECT_TRUE(stepUntil(done));
    return clock();
  }
};

TEST_F(RunnerTest, ACompleteRowWinsTheLevelTwoPointFourSecondsAfterTheOrderToAttack) {
  play([](Scene& s, engine::Node& level) { addButtonEnemy(s, &level, "Enemy", 50, 3); });
  ASSERT_TRUE(runUntil([&] { return node("UI/Sequence").activeSelf(); }));
  EXPECT_EQ(runner().currentOpponent.get(), &node("Levels/Level0/Enemy"));
  // The collider goes off as the encounter opens, so the same enemy cannot trigger it again.
  EXPECT_FALSE(component<engine::SphereCollider>("Levels/Level0/Enemy").enabled());
  EXPECT_EQ(engine.time().timeScale(), 1);
  const std::string enemy = "Levels/Level0/Enemy";
  for (int i = 0; i < 3; ++i) {
    pressMatching(icon(enemy, i));
    step();
  }
  // The loop steps once after the last press, so one frame is taken off the clock to get back to
  // the moment of the order.
  const double ordered = clock() - engine.time().deltaTime();  // the last press
  const double attackStep = clockWhen([&] { return logs.contains("Attack Aniamtion"); });
  EXPECT_NEAR(attackStep - ordered, 0.4, 1.0 / 30);
  auto& enemyAnim = component<engine::Animator>(enemy);
  EXPECT_TRUE(enemyAnim.getBool("Attacked"));
  EXPECT_TRUE(enemyAnim.getBool("Die"));
  EXPECT_EQ(enemyAnim.getInt("AttackID"), runner().attackid);
  EXPECT_TRUE(runnerAnim().getBool("Attack"));
  EXPECT_FALSE(node("UI/Sequence").activeSelf());
  const double won = clockWhen([&] { return game().win; });
  // Measured from the order, not from the attack step: 0.4 seconds to the attack and about 2 more
  // to the win.
  EXPECT_NEAR(won - ordered, 2.4, 1.0 / 30);
  EXPECT_TRUE(logs.contains("Analytics: level complete, level 1, attempt 1"));
  // The setting holds the zero-based index of the level to play next, so finishing the level
  // reported as 1 stores 1, and the next start is reported as level 2.
  EXPECT_EQ(engine.settings().getInt("level", 0), 1);
  EXPECT_EQ(mainText(), "NEXT");
  EXPECT_EQ(restarts(), 0);
  // The main button now starts the next level.
  click("UI/Main");
  // Lets the reloaded scene run a frame before its active level is checked.
  step();
  EXPECT_TRUE(node("Levels/Level1").activeSelf());
  EXPECT_TRUE(logs.contains("Analytics: level start, level 2, attempt 1"));
}

TEST_F(RunnerTest, AWrongPressMakesTheEnemyStrikeAndTheRunnerDiesWithASecondRestart) {
  play([](Scene& s, engine::Node& level) { addButtonEnemy(s, &level, "Enemy", 50, 2); });
  ASSERT_TRUE(runUntil([&] { return node("UI/Sequence").activeSelf(); }));
  pressMatching(icon("Levels/Level0/Enemy", 0), false);
  const double pressed = clock();
  // The first report comes with the wrong press itself; the second follows when the strike kills
  // the runner 0.4 seconds later. Checking the count at both moments pins which event sends which
  // report.
  EXPECT_EQ(restarts(), 1);
  EXPECT_TRUE(component<engine::Animator>("Levels/Level0/Enemy").getBool("Attack"));
  const double died = clockWhen([&] { return runner().die; });
  EXPECT_NEAR(died - pressed, 0.4, 1.0 / 30);
  EXPECT_EQ(restarts(), 2);
  EXPECT_TRUE(game().Gameover);
  EXPECT_FALSE(follower().follow);
  EXPECT_TRUE(component<engine::Rigidbody>("Runner").isKinematic());
  EXPECT_FALSE(component<engine::VirtualCamera>("CameraRig/MainCamera").enabled());
  EXPECT_EQ(component<engine::MeshDestruction>("Runner").timesSetOff(), 1);
  EXPECT_EQ(mainText(), "REPLAY");
}

TEST_F(RunnerTest, AnExpiredCountdownLosesAndTheStrikeKillsTheRunner) {
  play([](Scene& s, engine::Node& level) { addButtonEnemy(s, &level, "Enemy", 50, 2); });
  ASSERT_TRUE(runUntil([&] { return node("UI/Sequence").activeSelf(); }));
  const double shown = clock();
  const double lost = clockWhen([&] { return game().lose; });
  // The time allowed for the row is 2 seconds from the moment the sequence appears, and nothing is
  // pressed meanwhile.
  EXPECT_NEAR(lost - shown, 2, 1.0 / 30);
  EXPECT_EQ(count("an Enemy Called ' Enemy ' Killed The Player"), 1);
  ASSERT_TRUE(stepUntil([&] { return runner().die; }));
  // One report for the loss and one for the death, as after a wrong press.
  EXPECT_EQ(restarts(), 2);
}

TEST_F(RunnerTest, APingPongObstacleOpensAForwardDodgeThatMovesTheRunnerAtOnce) {
  play([](Scene& s, engine::Node& level) {
    engine::Node& obstacle = addTrigger(s, &level, "PingPong", "PingPongObstacle", 50, 4);
    engine::Node& part = s.createNode("Part", &obstacle);
    auto& partAnim = part.addComponent<engine::Animator>();
    partAnim.controller = s.findAsset<engine::AnimatorController>("part");
    obstacle.addComponent<Sensor>().targetAnim = &partAnim;
  });
  ASSERT_TRUE(runUntil([&] { return runner().aboutToDodge; }));
  EXPECT_TRUE(logs.contains("dkhal men pingpong"));
  EXPECT_TRUE(runner().forwardDodge);
  EXPECT_TRUE(component<engine::Animator>("Levels/Level0/PingPong/Part").getBool("On"));
  EXPECT_EQ(engine.time().timeScale(), 0.5f);
  EXPECT_TRUE(node("UI/Prompt").activeSelf());
  const double before = follower().distanceTravelled();
  tap(true);
  EXPECT_TRUE(logs.contains("Jaz l dodge"));
  // Read right after the tap with no step in between, so the 2 units must come from the dodge
  // itself and not from running on.
  EXPECT_NEAR(follower().distanceTravelled() - before, 2, 0.1);
  EXPECT_EQ(runnerAnim().getInt("DodgeId"), 2);
  EXPECT_TRUE(component<engine::TrailEffect>("Runner").emitting);
  // A forward dodge moves along the path and leaves the sideways offset alone, so there is nothing
  // to bring back to the centre. A side dodge does schedule a return.
  EXPECT_FALSE(runner().isInvoking("returntocenter"));
  EXPECT_EQ(engine.time().timeScale(), 1);
  EXPECT_EQ(haptics(), 1);
  ASSERT_TRUE(stepUntil([&] { return logs.contains("Khraj men pingpong"); }));
  // Leaving the obstacle restores the running speed. The whole passage therefore goes from 0.5
  // inside, to 1 after the tap, to 2 on the way out.
  EXPECT_EQ(engine.time().timeScale(), 2);
  EXPECT_FALSE(node("UI/Prompt").activeSelf());
  EXPECT_FALSE(component<engine::TrailEffect>("Runner").emitting);
}

TEST_F(RunnerTest, ASideDodgeAtAnArrowTrapStepsAsideAndReturnsOneSecondLater) {
  play([](Scene& s, engine::Node& level) {
    engine::Node& trap = addTrigger(s, &level, "Trap", "Untagged", 50, 6);
    trap.addComponent<engine::Animator>();
    s.createNode("Arrows", &trap);
    auto& dispenser = trap.addComponent<KESTRIM_Dispenser>();
    dispenser.arrowPrefab = s.find("Templates/Arrow");
    dispenser.shootingSpeed = 1;
  });
  ASSERT_TRUE(runUntil([&] { return runner().aboutToDodge; }));
  EXPECT_FALSE(runner().forwardDodge);
  tap(true);
  const double dodged = clock();
  EXPECT_EQ(follower().motionOffset, engine::Vec2(1.5f, 0));
  EXPECT_EQ(runnerAnim().getInt("DodgeId"), 0);
  // A second side dodge within the second adds to the first.
  runner().aboutToDodge = true;
  // The second chance is opened by hand instead of with another trap, so that both dodges surely
  // fall within the same second.
  node("UI/Prompt").setActive(true);
  tap(true);
  EXPECT_EQ(follower().motionOffset, engine::Vec2(3, 0));
  // The return set by the first dodge still fires on time and clears the whole offset: 1.5 + 1.5 =
  // 3 goes to 0 one second after the first tap, not after the second.
  const double back = clockWhen([&] { return follower().motionOffset == engine::Vec2(0, 0); });
  EXPECT_NEAR(back - dodged, 1, 1.0 / 30);
  EXPECT_EQ(runnerAnim().getInt("DodgeId"), 1);
}

TEST_F(RunnerTest, AJumpAtAJumpObstacleLiftsTheRunnerAndLeavingRestoresTheRunningSpeed) {
  play([](Scene& s, engine::Node& level) {
    addTrigger(s, &level, "Hurdle", "JumpObstacle", 50, 3);
  });
  ASSERT_TRUE(runUntil([&] { return runner().aboutToJump; }));
  EXPECT_EQ(engine.time().timeScale(), 0.5f);
  EXPECT_TRUE(node("UI/Prompt").activeSelf());
  step(10);  // the ring shrinks in slow motion
  // At the running scale of 2 the ring would stand still, so this also shows that the slowdown is
  // in effect.
  EXPECT_LT(node("UI/Prompt/Ring").localScale().x, 1);
  tap(true);
  EXPECT_FALSE(runner().aboutToJump);
  EXPECT_EQ(engine.time().timeScale(), 1);
  EXPECT_TRUE(runnerAnim().getBool("Jump"));
  step(3);
  EXPECT_GT(follower().heightAbovePath(), 0);
  // The scale stays at 1 after the tap until the runner is out of the trigger, so a return to 2
  // marks the exit.
  ASSERT_TRUE(stepUntil([&] { return engine.time().timeScale() == 2; }));
  EXPECT_FALSE(runner().die);
}

TEST_F(RunnerTest, FireSwitchesTheFollowerOffAndKillsTheRunnerOnce) {
  play([](Scene& s, engine::Node& level) { addTrigger(s, &level, "Fire", "Fire", 50); });
  ASSERT_TRUE(runUntil([&] { return runner().die; }));
  EXPECT_FALSE(follower().enabled());
  EXPECT_TRUE(game().Gameover);
  EXPECT_TRUE(runnerAnim().getBool("Die"));
  // Fire gives one restart report, unlike an enemy's strike or an arrow, which give two.
  EXPECT_EQ(restarts(), 1);
  EXPECT_EQ(engine.time().timeScale(), 1);
  // Die must have no effect on a runner that is already dead, or a late strike would report the
  // same loss again.
  runner().Die();  // a later strike changes nothing
  EXPECT_EQ(restarts(), 1);
}

TEST_F(RunnerTest, AnArrowSticksToTheHipsAndLosesTwice) {
  play([](Scene& s, engine::Node& level) {
    engine::Node& arrow = s.createNode("Arrow", &level);
    arrow.setTag("Arrow");
    arrow.setLocalPosition({0, 1, 50});
    arrow.addComponent<engine::SphereCollider>().isTrigger = true;
  });
  ASSERT_TRUE(runUntil([&] { return runner().die; }));
  // Finding the arrow at this path shows that it was moved from the level to the hips. The equal
  // positions show that it keeps no offset there, so it follows the hips from then on.
  engine::Node& arrow = node("Runner/Hips/Arrow");
  EXPECT_EQ(arrow.position(), node("Runner/Hips").position());
  EXPECT_FALSE(runner().playing);
  EXPECT_TRUE(game().touchedbyarrow);
  // Being hit reports the level restart twice for a single death, so the count here is 2 and not
  // 1.
  EXPECT_EQ(restarts(), 2);
}

TEST_F(RunnerTest, OnceTheGameIsOverNoTriggerCounts) {
  play([](Scene& s, engine::Node& level) {
    addTrigger(s, &level, "Hurdle", "JumpObstacle", 50, 3);
    addButtonEnemy(s, &level, "Enemy", 55, 2);
  });
  run();
  // The flag is set directly, not through a loss, so the time scale stays at the running 2. Had
  // the hurdle still counted, the scale would have dropped to 0.5.
  game().Gameover = true;
  step(150);
  EXPECT_FALSE(runner().aboutToJump);
  EXPECT_FALSE(runner().currentOpponent);
  EXPECT_EQ(engine.time().timeScale(), 2);
}

TEST_F(RunnerTest, EachEnemyTriggerStartsItsEncounterOnce) {
  play([](Scene& s, engine::Node& level) {
    addRingEnemy(s, &level, "First", 50);
    addRingEnemy(s, &level, "Second", 54);
  });
  // The second enemy stands 4 units behind the first, and the runner reaches it without any tap,
  // so currentOpponent has to move on to the newer encounter.
  ASSERT_TRUE(
      runUntil([&] { return runner().currentOpponent.get() == &node("Levels/Level0/Second"); }));
  for (const char* name : {"First", "Second"})
    EXPECT_FALSE(component<engine::SphereCollider>(std::string("Levels/Level0/") + name).enabled());
}

TEST_F(RunnerTest, TheLastEnemysAttackTurnsTheCameraRig) {
  play([](Scene& s, engine::Node& level) {
    // addButtonEnemy returns the enemy's controller by reference, which lets the flag be set while
    // the scene is being built.
    addButtonEnemy(s, &level, "Enemy", 50, 1).lastOne = true;
  });
  ASSERT_TRUE(runUntil([&] { return node("UI/Sequence").activeSelf(); }));
  pressMatching(icon("Levels/Level0/Enemy", 0));
  // Checked straight after the single press that completes the row: the rig turns with the order
  // to attack, before the attack step 0.4 seconds later.
  EXPECT_TRUE(logs.contains("Rotate camera from here"));
  EXPECT_EQ(node("CameraRig").localEulerAngles(), engine::Vec3(0, 90, 0));
  EXPECT_EQ(node("CameraRig").localPosition(), engine::Vec3(-3, 0, 1));
}

TEST_F(RunnerTest, TheBonusLevelSlicesItsEnemyWithoutAHitAnimation) {
  play(
      [](Scene& s, engine::Node&) {
        // The level passed in is Level0, which is not the one played here, so the enemy goes under
        // Level4 by lookup.
        engine::Node* bonus = s.find("Levels/Level4");
        addButtonEnemy(s, bonus, "Enemy", 90, 1);
      },
      4);
  EXPECT_TRUE(game().ISbonusLevevll);
  ASSERT_TRUE(runUntil([&] { return node("UI/Sequence").activeSelf(); }));
  pressMatching(icon("Levels/Level4/Enemy", 0));
  ASSERT_TRUE(stepUntil([&] { return logs.contains("Attack Aniamtion"); }));
  // The slicer is found switched off once the attack step has run.
  EXPECT_FALSE(component<engine::CharacterSlicer>("Runner").enabled());
  EXPECT_TRUE(runnerAnim().getBool("Sliceit"));
  EXPECT_FALSE(runnerAnim().getBool("Attack"));
  auto& enemyAnim = component<engine::Animator>("Levels/Level4/Enemy");
  EXPECT_TRUE(enemyAnim.getBool("Die"));
  // The enemy gets Die without Attacked, whereas in an ordinary level it gets both.
  EXPECT_FALSE(enemyAnim.getBool("Attacked"));
  ASSERT_TRUE(stepUntil([&] { return game().win; }));
  EXPECT_EQ(engine.settings().getInt("level", 0), 5);
}

TEST_F(RunnerTest, TheModelsAnimationEventsDriveTheAttacksEffects) {
  play([](Scene& s, engine::Node& level) { addButtonEnemy(s, &level, "Enemy", 90, 1); });
  // The enemy at 90 is not reached because the run is not started, so the opponent is assigned by
  // hand for the calls below that act on it.
  runner().currentOpponent = &node("Levels/Level0/Enemy");
  runner().pauseaanimation(0.99f);
  EXPECT_EQ(engine.time().timeScale(), 0.99f);
  // The argument becomes the time scale, but the haptic pulse comes at exactly 1: a call with 0.99
  // slows time silently.
  EXPECT_EQ(haptics(), 0);
  runner().pauseaanimation(1);
  EXPECT_EQ(haptics(), 1);
  runner().activateSword();
  EXPECT_EQ(node("Runner/Sword").localPosition(), engine::Vec3(0.022f, 0.056f, -0.029f));
  EXPECT_EQ(node("Runner/Sword").localEulerAngles(), engine::Vec3(199.464f, 296.719f, -113.198f));
  EXPECT_TRUE(component<engine::MaterialEffect>("Runner").enabled());
  EXPECT_TRUE(component<engine::Rigidbody>("Runner").isKinematic());
  EXPECT_FALSE(node("Runner/Fire").activeSelf());
  const double sword = clock();
  // The fire is still off just after activateSword and comes on 0.4 seconds later; the trail and
  // the red material are checked once it has.
  const double glow = clockWhen([&] { return node("Runner/Fire").activeSelf(); });
  EXPECT_NEAR(glow - sword, 0.4, 1.0 / 30);
  EXPECT_TRUE(component<engine::TrailEffect>("Runner/Sword").emitting);
  EXPECT_EQ(component<engine::MeshRenderer>("Runner/Sword").material(), runner().redsword.get());
  runner().slasheffect();
  EXPECT_EQ(component<engine::ParticleSystem>("Runner/Slash").burstCount(), 1);
  // The counter is cumulative: one pulse from pauseaanimation(1) and one from the slash.
  EXPECT_EQ(haptics(), 2);
  runner().Demolishoponent();
  EXPECT_EQ(component<engine::MeshDestruction>("Levels/Level0/Enemy/Model").timesSetOff(), 1);
  runner().finishendlevel();
  EXPECT_FALSE(runnerAnim().getBool("Run"));
  runner().fighting = true;
  runner().ReRun();
  EXPECT_FALSE(runner().fighting);
}

TEST_F(RunnerTest, OnTheBonusLevelTheSwordTakesItsOwnPose) {
  // No extras are needed, since the pose depends on the stored level being the bonus one.
  play([](Scene&, engine::Node&) {}, 4);
  runner().activateSword();
  EXPECT_EQ(node("Runner/Sword").localPosition(), engine::Vec3(0.049f, 0.154f, -0.029f));
  EXPECT_EQ(node("Runner/Sword").localEulerAngles(), engine::Vec3(-0.187f, 541.521f, 55.756f));
}

}  // namespace
}  // namespace level_play::testing
