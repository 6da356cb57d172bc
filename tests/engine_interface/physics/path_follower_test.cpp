// Moving a node along an authored path.
#include "engine_interface/physics/path_follower.hpp"

#include "engine_interface/core/engine.hpp"
#include "support/engine_fixture.hpp"
#include "support/vector_expect.hpp"

namespace engine {
namespace {

using engine::testing::expectNear;

// An L-shaped path of length 20: 10 units along +X, then 10 along +Z.
class PathFollowerTest : public testing::EngineFixture {
 protected:
  PathFollowerTest() {
    startScene([this](Scene& s) {
      auto& path = s.createNode("Path").addComponent<Path>();
      path.points = {Vec3(0, 0, 0), Vec3(10, 0, 0), Vec3(10, 0, 10)};
      follower = &s.createNode("Runner").addComponent<PathFollower>();
      follower->path = &path;
    });
  }
  Node& runner() { return follower->node(); }
  PathFollower* follower = nullptr;
};

TEST_F(PathFollowerTest, StartsAtAFractionOfThePathLengthFacingAlongIt) {
  follower->setStartPosition(0.75);
  expectNear(runner().position(), {10, 0, 5});
  expectNear(runner().forward(), {0, 0, 1});
  step();  // the follower's own start keeps the position set before it
  expectNear(runner().position(), {10, 0, 5});
  follower->setStartPosition(0.25);
  expectNear(runner().position(), {5, 0, 0});
  expectNear(runner().forward(), {1, 0, 0});
  follower->setStartPosition(2);
  expectNear(runner().position(), {10, 0, 10});
}

TEST_F(PathFollowerTest, FollowsAtItsSpeedInScaledTimeOnlyWhileOnAndEnabled) {
  setFrameLength(0.1f);
  engine.time().setTimeScale(0.5f);
  follower->speed = 4;
  step(3);
  EXPECT_EQ(follower->distanceTravelled(), 0);
  follower->follow = true;
  step(5);  // 5 frames x 0.05 scaled s x 4 units/s
  EXPECT_NEAR(follower->distanceTravelled(), 1, 1e-5);
  expectNear(runner().position(), {1, 0, 0});
  follower->setEnabled(false);
  step(5);
  expectNear(runner().position(), {1, 0, 0});
  follower->setEnabled(true);
  step(100);
  expectNear(runner().position(), {10, 0, 10});  // holds at the end
}

TEST_F(PathFollowerTest, MovesForwardAtOnceAndOffsetsToTheRightHandSide) {
  step();
  follower->moveForward(2);
  expectNear(runner().position(), {2, 0, 0});
  follower->motionOffset = {1.5f, 0};
  step();
  // Heading +X, the right-hand side is -Z.
  expectNear(runner().position(), {2, 0, -1.5f});
  follower->moveForward(10);
  step();
  // Heading +Z, the right-hand side is +X.
  expectNear(runner().position(), {11.5f, 0, 2});
  follower->motionOffset = {0, 0.5f};
  follower->moveForward(-4);
  step();
  expectNear(runner().position(), {8, 0.5f, 0});
  follower->moveForward(-100);
  expectNear(runner().position(), {0, 0.5f, 0});
}

}  // namespace
}  // namespace engine
