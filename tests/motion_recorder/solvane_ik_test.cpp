/*
 * Poses a small arm with the limb solver and checks where its nodes end up after a step. Each test
 * calls build, moves the target, the pole or the joints, and steps. The first capture of bone
 * lengths and start rotations comes from the straight arm, and a test that needs another rest pose
 * calls awake again. Results are read from the nodes themselves and from lastPassCount, which
 * tells a solve that iterated from one that did not have to.
 */
#include "motion_recorder/solvane_ik.hpp"

#include <array>

#include "support/engine_fixture.hpp"
#include "support/vector_expect.hpp"

namespace motion_recorder {
namespace {

using engine::Vec3;

using engine::testing::expectNear;

// An arm along +X: shoulder at the origin, elbow at 1, hand at 2, and a target
// and a pole node; the solver sits on the shoulder.
class SolvaneIKTest : public engine::testing::EngineFixture {
 protected:
  // Sets the node pointers as well, so it must run before a test uses any of them. The flags leave
  // the target or the pole unlinked, for tests that link later or want no pole.
  void build(int joints = 3, bool linkTarget = true, bool withPole = true) {
    startScene([&](engine::Scene& s) {
      shoulder = &s.createNode("shoulder");
      elbow = &s.createNode("elbow", shoulder);
      elbow->setLocalPosition({1, 0, 0});
      hand = &s.createNode("hand", elbow);
      hand->setLocalPosition({1, 0, 0});
      target = &s.createNode("target");
      target->setPosition({2, 0, 0});
      pole = &s.createNode("pole");
      pole->setPosition({1, 0, 1});
      solver = &shoulder->addComponent<SolvaneIK>();
      solver->numberOfJoints = joints;
      if (linkTarget) solver->ikTarget = target;
      if (withPole) solver->poleTarget = pole;
    });
  }
  engine::Node *shoulder, *elbow, *hand, *target, *pole;
  SolvaneIK* solver;
};

// The chain is 2 long and the target 5 away, so the nodes are laid along its direction at 1 and 2
// without any pass.
TEST_F(SolvaneIKTest, TargetOutOfReachLaysTheChainStraightFromTheUnmovedFirstNode) {
  build();
  target->setPosition({0, 5, 0});
  step();
  expectNear(shoulder->position(), {0, 0, 0});
  expectNear(elbow->position(), {0, 1, 0});
  expectNear(hand->position(), {0, 2, 0});
  EXPECT_EQ(solver->lastPassCount(), 0);
}

TEST_F(SolvaneIKTest, InReachRunsIterationsPlusOnePairsAndBendsTowardThePole) {
  build();
  // The elbow's distance from the shoulder is the root of 0.64 + 0.36, which is 1. The bend is
  // needed because a straight chain gives the pole nothing to turn.
  elbow->setLocalPosition({0.8f, -0.6f, 0});  // a bend away from the pole, upper arm still 1
  solver->awake();                            // capture the bent rest pose
  const Vec3 targets[] = {{1.0f, 0.3f, 0}, {1.4f, -0.2f, 0}, {1.2f, 0, 0}};
  for (int i = 0; i < 3; ++i) {
    const int iterations = std::array{0, 3, 10}[static_cast<std::size_t>(i)];
    solver->iterations = iterations;
    // The target moves in each round, since a hand already within tolerance would need no pass.
    // All three targets lie nearer than the reach of 2. The counts are 1, 4 and 11.
    target->setPosition(targets[i]);
    step();
    EXPECT_EQ(solver->lastPassCount(), iterations + 1) << iterations;
  }
  // Bone lengths are kept and the elbow bends to the pole's side (+Z).
  EXPECT_NEAR(engine::distance(shoulder->position(), elbow->position()), 1, 1e-3);
  EXPECT_NEAR(engine::distance(elbow->position(), hand->position()), 1, 1e-3);
  // With the target 1.2 away and both bones 1 long, the elbow sits 0.8 off the axis (the root of 1
  // - 0.36). A z above 0.5 therefore means that most of the bend points to the pole.
  EXPECT_GT(elbow->position().z, 0.5f);
  EXPECT_LT(engine::distance(hand->position(), target->position()), 0.05f);
}

TEST_F(SolvaneIKTest, WithinToleranceRunsNoPassesButStillRewritesRotations) {
  build(3, true, false);
  target->setPosition({2.01f, 0, 0});
  // The target was linked and unturned at start-up, so the hand receives the whole 90 degrees.
  target->setRotation(engine::euler(0, 0, 90));
  step();
  EXPECT_EQ(solver->lastPassCount(), 0);
  expectNear(hand->position(), {2, 0, 0});
  EXPECT_TRUE(engine::approxEqual(hand->rotation(), engine::euler(0, 0, 90)));
}

TEST_F(SolvaneIKTest, LastNodeRotationKeepsTheProductOrder) {
  build(3, false, false);
  hand->setRotation(engine::euler(0, 90, 0));    // lastJointStartRot
  target->setRotation(engine::euler(90, 0, 0));  // ikTargetStartRot
  solver->awake();
  // Linked only after awake, so the hand's start rotation is captured there and the target's at
  // the next solve. That solve must come before the target is turned to r.
  solver->ikTarget = target;
  target->setPosition({2, 0, 0});
  step();  // the target's start rotation is taken at the first solve
  const engine::Quat r = engine::euler(0, 0, 45);
  target->setRotation(r);
  step();
  const engine::Quat expected =
      r * engine::euler(0, 90, 0) * engine::inverse(engine::euler(90, 0, 0));
  const engine::Quat otherOrder =
      r * engine::inverse(engine::euler(90, 0, 0)) * engine::euler(0, 90, 0);
  // If both orders gave the same rotation, the check below could not tell them apart.
  ASSERT_FALSE(engine::approxEqual(expected, otherOrder));
  EXPECT_TRUE(engine::approxEqual(hand->rotation(), expected));
}

TEST_F(SolvaneIKTest, StraightChainOrPoleOnTheAxisLeavesTheMiddleNode) {
  build();
  pole->setPosition({3, 0, 0});  // on the limb axis
  target->setPosition({2.02f, 0, 0});
  step();
  expectNear(elbow->position(), {1, 0, 0}, 1e-3f);
  pole->setPosition({1, 0, 1});
  target->setPosition({1.5f, 0, 0});
  // The nearer target calls for a bend, but with every joint on the X axis there is no side for
  // the pole to choose.
  elbow->setPosition({1, 0, 0});  // middle node on the axis of a shortened chain
  step();
  expectNear(elbow->position(), {1, 0, 0}, 1e-3f);  // not turned toward the pole
}

TEST_F(SolvaneIKTest, PoleOppositeTheBendTurnsAboutTheLimbAxisKeepingLengths) {
  build();
  // The elbow is placed before the hand because the hand is its child and would be carried along.
  // The upper arm is now about 1.118 long, and the solver must bring it back to the captured
  // length of 1.
  elbow->setPosition({1, 0, -0.5f});
  hand->setPosition({2, 0, 0});
  target->setPosition({1.5f, 0, 0});
  pole->setPosition({1, 0, 1});
  solver->iterations = 0;
  step();
  EXPECT_GT(elbow->position().z, 0);
  EXPECT_NEAR(engine::distance(shoulder->position(), elbow->position()), 1, 1e-3);
}

TEST_F(SolvaneIKTest, IncompleteChainOrNoJointsIsInert) {
  // Asks for four joints where the arm has three nodes. The target is within reach, so a solver
  // that ran anyway would move the hand.
  build(4);
  target->setPosition({0, 1, 0});
  step(2);
  expectNear(hand->position(), {2, 0, 0});
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());
  solver->numberOfJoints = 0;
  solver->awake();
  step();
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());
}

TEST_F(SolvaneIKTest, SwitchedOffKeepsThePose) {
  build();
  solver->isOn = false;
  target->setPosition({0, 1, 0});
  step();
  expectNear(hand->position(), {2, 0, 0});
}

TEST_F(SolvaneIKTest, TwoNodeChainIgnoresThePole) {
  // Two nodes leave no middle one to turn, and the reach is a single bone of length 1.
  build(2);
  target->setPosition({0, 3, 0});
  step();
  expectNear(elbow->position(), {0, 1, 0});
}

}  // namespace
}  // namespace motion_recorder
