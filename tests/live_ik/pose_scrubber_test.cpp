/*
 * Drives heroes playing the built-in walk through whole frames and reads the result from the
 * animator's clip time and the node's position. The first test follows one playTime1 through a
 * change of atime, some idle frames and two step requests. The second compares a switched-off hero
 * with one whose root motion on move is disabled.
 */
#include <gtest/gtest.h>

#include "engine_interface/animation/humanoid_clips.hpp"
#include "live_ik/play_time1.hpp"
#include "live_ik_test_support.hpp"

namespace live_ik {
namespace {

// The built-in walk moves its character this far forward per cycle (1 s).
constexpr float kWalkPerCycle = 1.4f;

class PoseScrubberTest : public testing::HeroesFixture {
 protected:
  // Normalized time counts clip cycles, so for this 1 s walk 0.5 means half a second in.
  float clipTime(const playTime1& p) { return p.animator->currentState(0).normalizedTime; }
  float forward(const playTime1& p) { return p.node().position().z; }
};

TEST_F(PoseScrubberTest, TheStateIsShownAtAtimeWithRootMotionOnlyAfterAChange) {
  playTime1& p = *heroesWith<playTime1>(
      1, engine::kHumanoidWalk, [](engine::Scene&, playTime1& p, int) { p.animState = "Play"; })[0];
  step();  // atime 0.5 differs from the starting lastatime 0
  EXPECT_FLOAT_EQ(clipTime(p), 0.5f);
  EXPECT_NEAR(forward(p), kWalkPerCycle / 2, 1e-4);
  EXPECT_FALSE(p.rm);
  // With atime unchanged, four more frames must neither advance the clip nor add the movement a
  // second time.
  step(4);
  EXPECT_FLOAT_EQ(clipTime(p), 0.5f);
  EXPECT_NEAR(forward(p), kWalkPerCycle / 2, 1e-4);

  // Both requests are served in one frame: 0.5 - 0.01 + 0.001 = 0.491. The character therefore
  // moves back, from 0.7 to 1.4 x 0.491 = 0.6874.
  p.bck001 = true;
  p.fwd0001 = true;
  step();
  EXPECT_FALSE(p.bck001 || p.fwd0001);
  EXPECT_FLOAT_EQ(p.atime, 0.5f - 0.01f + 0.001f);
  EXPECT_FLOAT_EQ(p.lastatime, p.atime);
  EXPECT_FLOAT_EQ(clipTime(p), p.atime);
  EXPECT_NEAR(forward(p), kWalkPerCycle * p.atime, 1e-4);
}

TEST_F(PoseScrubberTest, SwitchedOffOrWithoutRootMotionOnMoveTheCharacterStaysInPlace) {
  const auto heroes =
      heroesWith<playTime1>(2, engine::kHumanoidWalk, [](engine::Scene&, playTime1& p, int k) {
        p.animState = "Play";
        // Hero 0 is off and hero 1 is on; both have root motion on move disabled.
        p.isOn = k == 1;
        p.addRMOnMove = false;
      });
  heroes[0]->fwd001 = true;
  heroes[1]->fwd001 = true;
  step(30);
  const playTime1& off = *heroes[0];
  EXPECT_TRUE(off.fwd001);  // nothing served
  // The switched-off hero's clip plays on freely: 30 frames at 1/60 s are half a cycle.
  EXPECT_NEAR(clipTime(off), 30.0f / 60, 1e-4);
  EXPECT_EQ(forward(off), 0);
  const playTime1& noRootMotion = *heroes[1];
  // One served step of 0.01 from the default atime of 0.5; the clip is then held there.
  EXPECT_FLOAT_EQ(clipTime(noRootMotion), 0.51f);
  EXPECT_TRUE(noRootMotion.rm);  // waits for a root motion that never comes
  EXPECT_EQ(forward(noRootMotion), 0);
}

}  // namespace
}  // namespace live_ik
