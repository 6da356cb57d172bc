/*
 * Checks the arrow dispenser from start-up through creating, shooting and destroying arrows to the
 * runner's passage through its trigger zone. The flight tests skip the running game and drive the
 * trap by hand: shootOne creates and releases an arrow, and physicsSteps calls the trap's
 * fixedUpdate directly, so distances can be counted exactly. The encounter tests press the main
 * button and step whole frames until the runner enters or leaves the zone. Private state such as
 * the target and the list of flying arrows is read by path.
 */
#include "engine_interface/physics/physics.hpp"
#include "game_scene.hpp"
#include "level_play/kestrim_dispenser.hpp"

namespace level_play::testing {
namespace {

// A trap at z = 60 whose arrows fly 10 units back along the track, toward the
// runner; player speed 10 and arrow speed 1 make 2.5 units per physics step.
class ArrowTrapTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneOptions options;
    options.playerSpeed = 10;
    options.extras = [](engine::Scene& s) {
      engine::Node& trap = s.createNode("Trap", s.find("Levels/Level0"));
      trap.setLocalPosition({0, 0, 60});
      // The half turn points the trap's local z axis toward lower z, so the zone, centred at local
      // z 8, lies 8 units before the trap on the runner's way.
      trap.setLocalEulerAngles({0, 180, 0});
      auto& zone = trap.addComponent<engine::BoxCollider>();
      zone.isTrigger = true;
      zone.center = {0, 1, 8};
      zone.size = {2, 2, 4};
      trap.addComponent<engine::Animator>();
      s.createNode("Launcher", &trap).setLocalPosition({0, 1, 0});
      auto& dispenser = trap.addComponent<KESTRIM_Dispenser>();
      dispenser.arrowPrefab = s.find("Templates/Arrow");
      dispenser.arrowSpeed = 1;
      dispenser.shootingDistance = 10;
      dispenser.shootingSpeed = 1.5f;
    };
    startGame(options);
    // The tests read values the trap works out at start-up, such as its scaled speed and its
    // target, so a frame has to pass first.
    step();
  }
  KESTRIM_Dispenser& trap() { return component<KESTRIM_Dispenser>(kTrap); }
  engine::Node& launcher() { return node(kTrap + "/Launcher"); }
  engine::Vec3 target() { return privateVector(kTrap + ":KESTRIM_Dispenser.targetPosition"); }
  engine::Vec3 privateVector(const std::string& path) {
    const engine::Json v = privateValue(path);
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  }
  // Counts the arrows the trap is still moving. One that was created but not shot is not among
  // them.
  int flying() {
    return static_cast<int>(privateValue(kTrap + ":KESTRIM_Dispenser.arrows").size());
  }
  engine::Node& shootOne() {
    trap().CreateArrow();
    // Taken before Shoot, so the returned arrow does not depend on what currentArrow holds
    // afterwards.
    engine::Node& arrow = *trap().currentArrow;
    trap().Shoot();
    return arrow;
  }
  // Runs physics steps only, no frame updates in between.
  void physicsSteps(int n) {
    for (int i = 0; i < n; ++i) trap().fixedUpdate();
  }

  const std::string kTrap = "Levels/Level0/Trap";
};

TEST_F(ArrowTrapTest, StartUpScalesTheSpeedAndAimsAtTheLaunchersHeight) {
  EXPECT_EQ(trap().arrowSpeed, 2.5f);
  const engine::Vec3 aim = target();
  EXPECT_NEAR(aim.x, 0, 1e-5f);
  EXPECT_NEAR(aim.y, 1, 1e-5f);
  // The trap's 60 plus the shooting distance of 10. The height of 1 comes from the launcher, since
  // the trap itself stands at 0.
  EXPECT_NEAR(aim.z, 70, 1e-4f);
  EXPECT_EQ(component<engine::Animator>(kTrap).speed, 1.5f);
}

TEST_F(ArrowTrapTest, AnArrowFliesAtItsSpeedAndIsDestroyedWithinATenthOfTheTarget) {
  engine::Node& arrow = shootOne();
  EXPECT_EQ(arrow.parent(), nullptr);
  // The plain reference must not be used once the node is gone, whereas this handle can still be
  // asked whether it is present.
  const engine::Ref<engine::Node> handle = arrow;
  const std::vector<float> distances = {7.5f, 5, 2.5f, 0};  // left to fly after each step
  for (float left : distances) {
    physicsSteps(1);
    EXPECT_NEAR(engine::distance(arrow.position(), target()), left, 1e-4f);
  }
  EXPECT_EQ(flying(), 1);  // at the target, removed only by the next step, before moving
  physicsSteps(1);
  EXPECT_EQ(flying(), 0);
  // Leaving the list only requests the destruction; the node itself goes during a frame, and
  // physicsSteps runs none.
  step();
  EXPECT_FALSE(handle.present());
}

TEST_F(ArrowTrapTest, AnArrowCreatedButNotShotStaysWithTheLauncher) {
  trap().CreateArrow();
  physicsSteps(3);
  EXPECT_EQ(trap().currentArrow->parent(), &launcher());
  EXPECT_EQ(trap().currentArrow->position(), launcher().position());
  EXPECT_EQ(flying(), 0);
}

TEST_F(ArrowTrapTest, OnceAnArrowHasHitArrowsStopButThoseAtTheTargetStillGo) {
  engine::Node& early = shootOne();
  // Four steps of 2.5 bring the first arrow to its target without removing it. The single step
  // after the second shot starts by removing it, and moves the late arrow to 7.5 units from the
  // target.
  physicsSteps(4);
  engine::Node& late = shootOne();
  physicsSteps(1);
  const engine::Vec3 hanging = late.position();
  game().touchedbyarrow = true;
  physicsSteps(3);
  EXPECT_EQ(late.position(), hanging);
  // No frame has run since, so the node still exists and can be asked. Only the late arrow,
  // hanging in mid-air, is left in the list.
  EXPECT_TRUE(early.destroyRequested());
  EXPECT_EQ(flying(), 1);
}

TEST_F(ArrowTrapTest, ShootingTheSameArrowAgainDoesNotSpeedItUp) {
  trap().manual = true;
  engine::Node& arrow = shootOne();
  // Were the arrow listed once per shot, one physics step would move it three times and leave 2.5
  // units instead of 7.5.
  trap().Shoot();
  trap().Shoot();
  EXPECT_EQ(flying(), 1);
  physicsSteps(1);
  EXPECT_NEAR(engine::distance(arrow.position(), target()), 7.5f, 1e-4f);
}

TEST_F(ArrowTrapTest, AManualTrapWaitsForTheRunnerAndCreatesNoArrowOnItsEntry) {
  trap().manual = true;
  trap().PauseAnimation();
  EXPECT_EQ(component<engine::Animator>(kTrap).speed, 0);
  click("UI/Main");
  ASSERT_TRUE(stepUntil([&] { return runner().aboutToDodge; }));
  EXPECT_EQ(component<engine::Animator>(kTrap).speed, 1.5f);
  EXPECT_FALSE(trap().currentArrow);
  trap().PauseAnimation();  // the runner is inside: it keeps playing
  EXPECT_EQ(component<engine::Animator>(kTrap).speed, 1.5f);
  trap().CreateArrow();
  // With the runner inside, even a direct CreateArrow makes none. In the test above, a manual trap
  // does create one while the runner has not set off.
  EXPECT_FALSE(trap().currentArrow);
}

TEST_F(ArrowTrapTest, TheRunnersEntrySlowsTimeAndOpensASideDodgeAndLeavingRestoresTheSpeed) {
  click("UI/Main");
  ASSERT_TRUE(stepUntil([&] { return runner().aboutToDodge; }));
  EXPECT_EQ(engine.time().timeScale(), 0.5f);
  EXPECT_TRUE(node("UI/Prompt").activeSelf());
  EXPECT_FALSE(runner().forwardDodge);
  EXPECT_EQ(trap().currentArrow->parent(), &launcher());
  // Switched on by hand, so that finding it off later proves that leaving the zone did it.
  component<engine::TrailEffect>("Runner").emitting = true;
  ASSERT_TRUE(stepUntil([&] { return engine.time().timeScale() == 2; }));
  EXPECT_FALSE(component<engine::TrailEffect>("Runner").emitting);
  EXPECT_TRUE(runner().aboutToDodge);  // leaving does not close the prompt
}

TEST_F(ArrowTrapTest, AForwardTrapOpensAForwardDodgeAndATrapWithABodyFallsAndGoes) {
  trap().forward = true;
  node(kTrap).addComponent<engine::Rigidbody>().setKinematic(true);
  click("UI/Main");
  ASSERT_TRUE(stepUntil([&] { return runner().aboutToDodge; }));
  EXPECT_TRUE(runner().forwardDodge);
  // A time scale of 2 marks the moment the runner has left. Only then is the body released from
  // its kinematic state and the delayed "desactive" call pending, which later switches the trap
  // off.
  ASSERT_TRUE(stepUntil([&] { return engine.time().timeScale() == 2; }));
  EXPECT_FALSE(component<engine::Rigidbody>(kTrap).isKinematic());
  EXPECT_TRUE(trap().isInvoking("desactive"));
  ASSERT_TRUE(stepUntil([&] { return !node(kTrap).activeSelf(); }, 40));
}

}  // namespace
}  // namespace level_play::testing
