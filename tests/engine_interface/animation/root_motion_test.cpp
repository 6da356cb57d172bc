/*
 * Checks how a walking clip moves a character: by the animator's own root motion, by a component
 * that takes the root-motion step over, and by a match that pulls the root to a target. Each test
 * starts a humanoid through the fixture, fixes the frame length and steps whole frames, so that
 * distances follow from the frame count. The component tests tell the handler how often to ask for
 * the built-in motion and read the outcome from the hero's position.
 */
#include <gtest/gtest.h>

#include "engine_interface/animation/animator.hpp"
#include "support/humanoid_fixture.hpp"
#include "support/vector_expect.hpp"

namespace engine {
namespace {

using testing::HumanoidFixture;

using engine::testing::expectNear;

// Yaw is in degrees about +Y. In the case with yaw 90 and scale 2, forward turns from +Z to +X and
// the 1.4 units walked in a second double to 2.8.
struct WalkCase {
  bool rootMotion;
  float yaw;
  float scale;
  Vec3 afterOneSecond;
};

class WalkTest : public HumanoidFixture, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkTest, WalkCycleMovesTheCharacterAlongItsForwardScaledOnlyWithRootMotionOn) {
  const WalkCase& c = GetParam();
  Animator& a = startHumanoid({});
  a.applyRootMotion = c.rootMotion;
  hero().setRotation(angleAxis(c.yaw, {0, 1, 0}));
  hero().setLocalScale(Vec3(c.scale));
  setFrameLength(1.0f / 60);
  // 60 frames of 1/60 s make up the one second that the expected position stands for.
  step(60);
  expectNear(hero().position(), c.afterOneSecond, 1e-3f);
  EXPECT_TRUE(approxEqual(hero().rotation(), angleAxis(c.yaw, {0, 1, 0})));
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkTest,
                         ::testing::Values(WalkCase{true, 0, 1, {0, 0, 1.4f}},
                                           WalkCase{false, 0, 1, {0, 0, 0}},
                                           WalkCase{true, 90, 2, {2.8f, 0, 0}}));

// Takes over the root-motion step, asking for the built-in root motion
// `asks` times.
class RootMotionHandler : public Component {
 public:
  int asks = 0;
  static void reflect(TypeBuilder<RootMotionHandler>&) {}
  bool handlesRootMotion() const override { return true; }
  void onRootMotion() override {
    for (int i = 0; i < asks; ++i) node().getComponent<Animator>()->applyBuiltinRootMotion();
  }
};

class RootMotionHandlerTest : public HumanoidFixture {};

TEST_F(RootMotionHandlerTest, HandlerThatDoesNotAskHoldsTheCharacter) {
  startHumanoid({}, [](Node& n) { n.addComponent<RootMotionHandler>(); });
  ASSERT_TRUE(animator->applyRootMotion);
  setFrameLength(1.0f / 60);
  step(60);
  expectNear(hero().position(), {0, 0, 0}, 1e-6f);
}

TEST_F(RootMotionHandlerTest, AskingAppliesTheFramesRootMotionOnceEvenWithTheSwitchOff) {
  // Three asks in a frame must count as one: 60 frames give 1.4, where adding up each ask would
  // give 4.2.
  startHumanoid({}, [](Node& n) { n.addComponent<RootMotionHandler>().asks = 3; });
  animator->applyRootMotion = false;
  setFrameLength(1.0f / 60);
  step(60);
  expectNear(hero().position(), {0, 0, 1.4f}, 1e-3f);
}

TEST_F(RootMotionHandlerTest, AskingOutsideTheStepWarnsAndMovesNothing) {
  // This character has no handler, so the call below comes from plain test code between two
  // frames.
  startHumanoid({});
  step();
  const Vec3 before = hero().position();
  animator->applyBuiltinRootMotion();
  EXPECT_EQ(hero().position(), before);
  EXPECT_EQ(logs.lines(LogLevel::Warning).size(), 1u);
}

class TargetMatchTest : public HumanoidFixture {};

TEST_F(TargetMatchTest, RootReachesTheMaskedTargetByTheWindowsEndAndTheRequestIsKept) {
  startHumanoid({});
  setFrameLength(1.0f / 32);
  MatchTargetRequest request;
  // The mask has 0 for y, so the height of 7 must be ignored; the final check expects the root at
  // y = 0.
  request.position = {0.5f, 7, 2};
  request.part = AvatarTarget::Root;
  request.mask = {{1, 0, 1}, 0};
  request.startNormalizedTime = 0.2f;
  request.endNormalizedTime = 0.6f;
  animator->matchTarget(request);
  step(8);  // inside the window: on the way
  EXPECT_TRUE(animator->isMatchingTarget());
  EXPECT_GT(hero().position().x, 0.0f);
  EXPECT_LT(hero().position().x, 0.5f);
  int frames = 8;
  // Frames last 1/32 s. With a walk cycle of one second, frame 8 is at 0.25, frame 19 at 0.594 and
  // frame 20 at 0.625, the first past 0.6. The bound of 40 ends the loop if the match never does.
  while (animator->isMatchingTarget() && frames < 40) {
    step();
    ++frames;
  }
  EXPECT_EQ(frames, 20);  // the first frame at or past normalized time 0.6
  expectNear(hero().position(), {0.5f, 0, 2}, 1e-4f);
  ASSERT_TRUE(animator->lastMatchTarget());
  EXPECT_EQ(animator->lastMatchTarget()->endNormalizedTime, 0.6f);
  step();  // after the window only the clip moves it, forward
  EXPECT_NEAR(hero().position().x, 0.5f, 1e-4f);
  EXPECT_GT(hero().position().z, 2.0f);
}

}  // namespace
}  // namespace engine
