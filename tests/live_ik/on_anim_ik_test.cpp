/*
 * Tests onAnimIK, which captures an animator's IK goals and hints, rescales them in the space of a
 * reference node called man and hands them back. The work is spread over a frame: update turns the
 * previous capture into goals, the IK pass passes on those switched on and captures again, and
 * late update smooths root movement. Goals therefore lag the capture by one frame, which is why
 * many tests step twice. Loops over kPoints apply the same check to the eight hands, feet, knees
 * and elbows.
 */
#include "live_ik/on_anim_ik.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "live_ik_test_support.hpp"
#include "support/humanoid_fixture.hpp"

namespace live_ik {
namespace {

using engine::Animator;
using engine::AvatarIKGoal;
using engine::AvatarIKHint;
using engine::HumanBone;
using testing::constantCurve;
using testing::expectNear;
using testing::expectSameRotation;
using ANM = onAnimIK::ANM;
using LOC = onAnimIK::LOC;
using IK = onAnimIK::IK;

// Every goal and hint: where the component keeps its capture and its local
// copy, and how the animator reads it.
struct Point {
  const char* name;
  Vec3 ANM::*world;
  Vec3 LOC::*local;
  // Returns a reference into the component, so goalP is read live after each step.
  onAnimIK::GoalPoint& (*record)(IK&);
  Vec3 (*read)(Animator&);
  float (*weight)(Animator&);
};

// The order matters: the expected values and switch lists in the tests below are matched to this
// table by index. Feet come first, then knees, hands and elbows, left before right.
const std::array<Point, 8> kPoints = {{
    {"left foot", &ANM::lFootP, &LOC::footL,
     [](IK& ik) -> onAnimIK::GoalPoint& { return ik.lFoot; },
     [](Animator& a) { return a.ikPosition(AvatarIKGoal::LeftFoot); },
     [](Animator& a) { return a.ikPositionWeight(AvatarIKGoal::LeftFoot); }},
    {"right foot", &ANM::rFootP, &LOC::footR,
     [](IK& ik) -> onAnimIK::GoalPoint& { return ik.rFoot; },
     [](Animator& a) { return a.ikPosition(AvatarIKGoal::RightFoot); },
     [](Animator& a) { return a.ikPositionWeight(AvatarIKGoal::RightFoot); }},
    {"left knee", &ANM::lKneeP, &LOC::kneeL,
     [](IK& ik) -> onAnimIK::GoalPoint& { return ik.lKnee; },
     [](Animator& a) { return a.ikHintPosition(AvatarIKHint::LeftKnee); },
     [](Animator& a) { return a.ikHintPositionWeight(AvatarIKHint::LeftKnee); }},
    {"right knee", &ANM::rKneeP, &LOC::kneeR,
     [](IK& ik) -> onAnimIK::GoalPoint& { return ik.rKnee; },
     [](Animator& a) { return a.ikHintPosition(AvatarIKHint::RightKnee); },
     [](Animator& a) { return a.ikHintPositionWeight(AvatarIKHint::RightKnee); }},
    {"left hand", &ANM::lHandP, &LOC::handL,
     [](IK& ik) -> onAnimIK::GoalPoint& { return ik.lHand; },
     [](Animator& a) { return a.ikPosition(AvatarIKGoal::LeftHand); },
     [](Animator& a) { return a.ikPositionWeight(AvatarIKGoal::LeftHand); }},
    {"right hand", &ANM::rHandP, &LOC::handR,
     [](IK& ik) -> onAnimIK::GoalPoint& { return ik.rHand; },
     [](Animator& a) { return a.ikPosition(AvatarIKGoal::RightHand); },
     [](Animator& a) { return a.ikPositionWeight(AvatarIKGoal::RightHand); }},
    {"left elbow", &ANM::lElboP, &LOC::elboL,
     [](IK& ik) -> onAnimIK::GoalPoint& { return ik.lElbo; },
     [](Animator& a) { return a.ikHintPosition(AvatarIKHint::LeftElbow); },
     [](Animator& a) { return a.ikHintPositionWeight(AvatarIKHint::LeftElbow); }},
    {"right elbow", &ANM::rElboP, &LOC::elboR,
     [](IK& ik) -> onAnimIK::GoalPoint& { return ik.rElbo; },
     [](Animator& a) { return a.ikHintPosition(AvatarIKHint::RightElbow); },
     [](Animator& a) { return a.ikHintPositionWeight(AvatarIKHint::RightElbow); }},
}};

// The hero idles; the driver sits on it with `man`, a turned and shifted
// reference node, and leaves the hero's position alone unless a test says so.
class OnAnimIKTest : public engine::testing::HumanoidFixture {
 protected:
  // configure runs after the defaults are set and before the first frame, so a test can replace
  // any of them, even man.
  onAnimIK& start(const std::function<void(engine::Scene&, onAnimIK&)>& configure = {},
                  const std::string& entry = "Idle") {
    startHumanoid({{}, true, entry}, [&](Node& hero) {
      engine::Scene& s = hero.scene();
      man = &s.createNode("Man");
      // Shifted and turned, so that world and local coordinates differ and a mix-up between them
      // fails a test.
      man->setPosition({0.5f, 0.2f, -1});
      man->setRotation(engine::euler(0, 90, 0));
      driver = &hero.addComponent<onAnimIK>();
      driver->animator = hero.getComponent<Animator>();
      driver->man = man;
      // Root smoothing would change the hero's position in late update, so tests that need it
      // switch it back on.
      driver->move.rootP.isOn = false;
      if (configure) configure(s, *driver);
    });
    return *driver;
  }
  Vec3 bonePosition(HumanBone b) { return animator->bone(b)->position(); }

  Node* man = nullptr;
  onAnimIK* driver = nullptr;
};

TEST_F(OnAnimIKTest, TheIkPassCapturesEveryGoalAndHintInWorldAndInMansSpace) {
  onAnimIK& d = start();
  step(3);
  for (const Point& p : kPoints) {
    SCOPED_TRACE(p.name);
    // With the goals switched off the animator still holds the animated values, so they must match
    // the capture exactly.
    const Vec3 captured = p.read(*animator);  // untouched: no goal is switched on
    EXPECT_EQ(d.body.anm.*p.world, captured);
    expectNear(d.body.loc.*p.local, man->inverseTransformPoint(captured));
  }
}

TEST_F(OnAnimIKTest, TheNextUpdateRescalesTheCaptureAndBlendsHandsAndFeetWithTheirBones) {
  onAnimIK& d = start([](engine::Scene& s, onAnimIK& d) {
    // Each limb has a scale per axis, a curve and a last number that applies to the knee or elbow
    // alone. For the left leg the foot is scaled by (1, 0.5, 2) * 2 = (2, 1, 4), and the knee by
    // half of that, (1, 0.5, 2).
    d.multi.legL = {{{1, 0.5f, 2}, &constantCurve(s, "Two", 2)}, 0.5f};
    d.multi.legR = {{{1, 1, 1}, &constantCurve(s, "One", 1)}, 1.5f};
    d.multi.armL = {{{2, 1, 1}, nullptr}, 3};  // no curve: reads 0
    // Looks up the curve made for the right leg two lines above, so that line has to run first.
    d.multi.armR = {{{0.5f, 0.5f, 0.5f}, s.findAsset<engine::Curve>("One")}, 2};
    d.ik.lHand.pweight = 1;
    d.ik.rHand.pweight = 0.25f;
    d.ik.lFoot.pweight = 0;
    d.ik.rFoot.pweight = 3;
  });
  struct Expected {
    Vec3 co;
    float k;
    float c;
    std::optional<HumanBone> bone;  // hands and feet
    float pweight;
  };
  const std::array<Expected, 8> expected = {{
      {{1, 0.5f, 2}, 1, 2, HumanBone::LeftFoot, 0},
      {{1, 1, 1}, 1, 1, HumanBone::RightFoot, 1},
      {{1, 0.5f, 2}, 0.5f, 2, std::nullopt, 0},
      {{1, 1, 1}, 1.5f, 1, std::nullopt, 0},
      {{2, 1, 1}, 1, 0, HumanBone::LeftHand, 1},
      {{0.5f, 0.5f, 0.5f}, 1, 1, HumanBone::RightHand, 0.25f},
      {{2, 1, 1}, 3, 0, std::nullopt, 0},
      {{0.5f, 0.5f, 0.5f}, 2, 1, std::nullopt, 0},
  }};
  step();
  // The next step overwrites the capture and moves the bones, so both are copied now, as the next
  // update will see them.
  const LOC captured = d.body.loc;
  std::array<Vec3, 8> bones{};
  for (std::size_t k = 0; k < 8; ++k)
    if (expected[k].bone) bones[k] = bonePosition(*expected[k].bone);
  step();
  for (std::size_t k = 0; k < 8; ++k) {
    SCOPED_TRACE(kPoints[k].name);
    const Expected& e = expected[k];
    // The left arm has no curve, so its factor is 0 and the scaled point is zero. That puts its
    // goals at man's origin.
    const Vec3 scaled = engine::scaleBy(captured.*kPoints[k].local, e.co * e.k * e.c);
    Vec3 goal = man->transformPoint(scaled);
    // The weight runs from the bone to the goal: 0 leaves the left foot at its bone, and 0.25
    // moves the right hand a quarter of the way.
    if (e.bone) goal = bones[k] + (goal - bones[k]) * e.pweight;
    expectNear(kPoints[k].record(d.ik).goalP, goal);
  }
}

TEST_F(OnAnimIKTest, InTheFirstFrameSwitchedOnGoalsLieAtMansOrigin) {
  onAnimIK& d = start([](engine::Scene& s, onAnimIK& d) {
    // With all factors at 1, a goal at man's origin can come only from the capture, which is still
    // zero in the first frame.
    d.multi.armL = {{{1, 1, 1}, &constantCurve(s, "One", 1)}, 1};
    d.ik.lHand.isOn = true;
    d.ik.lHand.pweight = 0.5f;
    d.ik.lElbo.isOn = true;
  });
  const Vec3 hand = bonePosition(HumanBone::LeftHand);
  step();
  // At weight 0.5 the hand's goal lies halfway between its bone, read before the step, and man.
  // The elbow is not blended and lands on man.
  expectNear(d.ik.lHand.goalP, hand + (man->position() - hand) * 0.5f);
  expectNear(d.ik.lElbo.goalP, man->position());
  expectNear(animator->ikPosition(AvatarIKGoal::LeftHand), d.ik.lHand.goalP);
  expectNear(animator->ikHintPosition(AvatarIKHint::LeftElbow), man->position());
}

TEST_F(OnAnimIKTest, TheIkPassHandsOverTheGoalsOfTheSwitchesThatAreOn) {
  const engine::Quat footTurn = engine::euler(10, 20, 0);
  const engine::Quat handTurn = engine::euler(0, 0, 90);
  onAnimIK& d = start([&](engine::Scene&, onAnimIK& d) {
    d.ik.lFoot.isOn = true;
    d.ik.rFoot.R = true;  // rotation only
    d.ik.rFoot.targetR = footTurn;
    d.ik.lHand.R = true;  // rotation without position: weight, but no goal
    d.ik.lHand.targetR = handTurn;
    d.ik.rHand.isOn = true;
    d.ik.rHand.R = true;
    d.ik.rHand.targetR = handTurn;
    d.ik.lKnee.isOn = true;
    d.ik.rElbo.isOn = true;
  });
  step(2);
  // In kPoints order: left foot, left knee, right hand and right elbow. The right foot and left
  // hand have just R set, which must not give them a position weight.
  const bool on[] = {true, false, true, false, false, true, false, true};
  for (std::size_t k = 0; k < 8; ++k) {
    SCOPED_TRACE(kPoints[k].name);
    EXPECT_EQ(kPoints[k].weight(*animator), on[k] ? 1 : 0);
    if (on[k]) {
      EXPECT_EQ(kPoints[k].read(*animator), kPoints[k].record(d.ik).goalP);
    }
  }
  EXPECT_EQ(animator->ikRotationWeight(AvatarIKGoal::LeftFoot), 0);
  EXPECT_EQ(animator->ikRotationWeight(AvatarIKGoal::RightFoot), 1);
  expectSameRotation(animator->ikRotation(AvatarIKGoal::RightFoot), footTurn);
  EXPECT_EQ(animator->ikRotationWeight(AvatarIKGoal::LeftHand), 1);
  // Feet and hands differ here. R alone hands over a foot's rotation, while a hand needs isOn as
  // well before its targetR reaches the animator.
  EXPECT_FALSE(engine::approxEqual(animator->ikRotation(AvatarIKGoal::LeftHand), handTurn));
  EXPECT_EQ(animator->ikRotationWeight(AvatarIKGoal::RightHand), 1);
  expectSameRotation(animator->ikRotation(AvatarIKGoal::RightHand), handTurn);
}

TEST_F(OnAnimIKTest, TargetsOverrideTheGoalsOfSwitchedOnHandsAndElbows) {
  Node *handTarget = nullptr, *elbowTarget = nullptr;
  onAnimIK& d = start([&](engine::Scene& s, onAnimIK& d) {
    handTarget = &s.createNode("HandTarget");
    handTarget->setPosition({0.3f, 1.2f, 0.4f});
    handTarget->setRotation(engine::euler(0, 45, 0));
    elbowTarget = &s.createNode("ElbowTarget");
    elbowTarget->setPosition({0.4f, 1.0f, -0.3f});
    d.ik.rHand.isOn = true;
    d.ik.rHand.R = true;
    d.ik.rHand.target = handTarget;
    d.ik.lHand.target = handTarget;  // switched off: no override
    d.ik.lElbo.isOn = true;
    d.ik.lElbo.target = elbowTarget;
  });
  step(2);
  EXPECT_EQ(animator->ikPosition(AvatarIKGoal::RightHand), handTarget->position());
  expectSameRotation(animator->ikRotation(AvatarIKGoal::RightHand), handTarget->rotation());
  // The target replaces what the animator receives, not the record, so goalP keeps the value
  // computed from the capture.
  EXPECT_NE(d.ik.rHand.goalP, handTarget->position());  // still computed
  EXPECT_EQ(animator->ikPositionWeight(AvatarIKGoal::LeftHand), 0);
  EXPECT_NE(animator->ikPosition(AvatarIKGoal::LeftHand), handTarget->position());
  EXPECT_EQ(animator->ikHintPosition(AvatarIKHint::LeftElbow), elbowTarget->position());
}

TEST_F(OnAnimIKTest, ARotationWeightBelowOneMovesTheTargetTowardTheLiveBoneAndKeepsIt) {
  const engine::Quat turn = engine::euler(0, 90, 0);
  onAnimIK& d = start([&](engine::Scene&, onAnimIK& d) {
    d.ik.lFoot.R = true;
    d.ik.lFoot.targetR = turn;
    d.ik.lFoot.rweight = 0.5f;
  });
  // Read before the step, because update blends from the bone as it stands before the animation
  // moves it.
  const engine::Quat foot = animator->bone(HumanBone::LeftFoot)->rotation();
  step();
  // The blend is written back into targetR, so it would build up. With a bone staying at 0 degrees
  // and a target of 90, a weight of 0.5 gives 45 after one update and 22.5 after two.
  const engine::Quat half = engine::slerp(foot, turn, 0.5f);
  expectSameRotation(d.ik.lFoot.targetR, half);
  // A weight of 1 keeps the target as it is, so the half turn must still be there two frames
  // later.
  d.ik.lFoot.rweight = 1;
  step(2);
  expectSameRotation(d.ik.lFoot.targetR, half);
}

TEST_F(OnAnimIKTest, EveryUpdateWritesThePlaybackSpeedAndReadsTheClipTime) {
  onAnimIK& d = start([](engine::Scene&, onAnimIK& d) { d.aSpeed = 3; }, "Walk");
  step(40);
  EXPECT_EQ(animator->speed, 3);
  EXPECT_EQ(d.animStateInfo.name, "Walk");
  // At three times the speed, 40 frames of 1/60 s play about 2 s of the clip, so the raw time
  // passes 1 while NTime keeps just the fraction.
  EXPECT_GT(d.NTimex, 1);
  EXPECT_EQ(d.NTime, engine::truncRemainder(d.NTimex));
  EXPECT_FLOAT_EQ(d.delta, 1.0f / 60);
}

TEST_F(OnAnimIKTest, TheDriftStopsForGoodAtStopTUnlessTheClipLoops) {
  // Drivers on plain nodes, timed by the hero's clip (Walk, 1 s).
  onAnimIK* drifting[2] = {};
  start(
      [&](engine::Scene& s, onAnimIK& hero) {
        hero.move.body.isOn = false;
        engine::Curve& one = constantCurve(s, "One", 1);
        for (int k = 0; k < 2; ++k) {
          onAnimIK& d = s.createNode("Walker" + std::to_string(k)).addComponent<onAnimIK>();
          d.animator = hero.animator;
          d.man = man;
          d.move.rootP.isOn = false;
          // Drifts along x at curve value 1, which is one unit per second. The second driver has
          // the loop flag set, and 0.95 is the clip time at which the drift stops.
          d.move.body = {true, {1, 0, 0}, &one, k == 1, 0.95f};
          drifting[k] = &d;
        }
      },
      "Walk");
  // Longer frames make the distances easy to count: each moving frame adds 0.1.
  setFrameLength(0.1f);
  step(20);
  EXPECT_TRUE(drifting[0]->movstop);
  // Ten moves of 0.1 come before the stop. The second pass of the clip starts below 0.95 again,
  // but the latch holds. The looping driver makes all twenty moves and reaches 2.
  EXPECT_NEAR(drifting[0]->node().position().x, 1.0f, 1e-4);
  EXPECT_FALSE(drifting[1]->movstop);
  EXPECT_NEAR(drifting[1]->node().position().x, 2.0f, 1e-4);
}

TEST_F(OnAnimIKTest, SmoothingKeepsRootPCoefOfEachMoveSinceTheLastLateUpdate) {
  struct Case {
    const char* what;
    float coef;
    bool useCurve;  // a curve of 2 doubles each move back
    Vec3 expected;  // from (2, 0, 4), rootPLast zero
  };
  // The start counts as one move from zero to (2, 0, 4). A coefficient of 0.5 keeps (1, 0, 2), and
  // the curve raises it to 0.5 * 2 = 1, which keeps the whole move.
  const Case cases[] = {
      {"default", 0.5f, false, {1, 0, 2}},
      {"a quarter", 0.25f, false, {0.5f, 0, 1}},
      {"curve", 0.5f, true, {2, 0, 4}},
  };
  std::vector<onAnimIK*> smoothers;
  start(
      [&](engine::Scene& s, onAnimIK& hero) {
        hero.move.rootP.isOn = true;
        engine::Curve& two = constantCurve(s, "Two", 2);
        for (const Case& c : cases) {
          Node& n = s.createNode(c.what);
          n.setPosition({2, 0, 4});
          onAnimIK& d = n.addComponent<onAnimIK>();
          d.animator = hero.animator;
          d.man = man;
          d.move.rootP.rootPCoef = c.coef;
          d.move.rootP.useCurve = c.useCurve;
          // Set in all three cases, so useCurve alone decides whether the curve counts.
          d.move.rootP.mCurve = &two;
          smoothers.push_back(&d);
        }
      },
      "Walk");
  // Nothing else moves these nodes, so after the first late update the move is zero. Sixty frames
  // show that the position is not scaled down again and again.
  step(60);
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].what);
    expectNear(smoothers[k]->node().position(), cases[k].expected);
  }
  // The walking hero covers half of what its root motion moves it.
  EXPECT_NEAR(hero().position().z, 0.7f, 1e-3);
}

TEST_F(OnAnimIKTest, ALimbWhoseBoneIsMissingKeepsItsAnimatedGoalAndHint) {
  onAnimIK& d = start([](engine::Scene&, onAnimIK& d) {
    d.ik.lHand.isOn = d.ik.lElbo.isOn = d.ik.rHand.isOn = d.ik.rElbo.isOn = true;
  });
  step();
  // Cleared after a complete frame, so a capture already exists and the missing bone is the one
  // thing that changes.
  d.bones.LeftHand = nullptr;
  step(2);
  const auto errors = logs.lines(engine::LogLevel::Error);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0], "Fault in onAnimIK.update on \"Hero\": no bone bound for LeftHand");
  // The arm is dropped as a whole: the elbow hint is withheld too, although its own bone is still
  // bound.
  EXPECT_EQ(animator->ikPositionWeight(AvatarIKGoal::LeftHand), 0);
  EXPECT_EQ(animator->ikHintPositionWeight(AvatarIKHint::LeftElbow), 0);
  // The fault in the left arm must not stop the right one, which still gets its weight and goals
  // in the same frames.
  EXPECT_EQ(animator->ikPositionWeight(AvatarIKGoal::RightHand), 1);
  EXPECT_EQ(animator->ikPosition(AvatarIKGoal::RightHand), d.ik.rHand.goalP);
  EXPECT_EQ(animator->ikHintPosition(AvatarIKHint::RightElbow), d.ik.rElbo.goalP);
}

TEST_F(OnAnimIKTest, WithoutManEachCallbackFaultsUntilItIsSet) {
  onAnimIK& d = start([](engine::Scene&, onAnimIK& d) {
    d.man = nullptr;
    d.ik.lHand.isOn = true;
  });
  step(2);
  const auto errors = logs.lines(engine::LogLevel::Error);
  // Two frames with two faulting callbacks each, update first and then the IK pass. A fault does
  // not switch the component off.
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0].rfind("Fault in onAnimIK.update on \"Hero\"", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1].rfind("Fault in onAnimIK.onIkPass on \"Hero\"", 0), 0u) << errors[1];
  // Old errors are removed so that the check below sees just the frame that runs with man set.
  logs.clear();
  d.man = man;
  step();
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace live_ik
