/*
 * Tests the Animator's IK pass on a humanoid. A component on the character forwards the pass to a
 * function supplied by the test, which reads the animated pose and writes goals, hints, weights or
 * the body position. After the step the test reads the bones to see what those writes did. Values
 * captured inside the pass are kept in locals of the test, so they can be compared with the final
 * pose.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine_interface/animation/animator.hpp"
#include "support/humanoid_fixture.hpp"
#include "support/vector_expect.hpp"

namespace engine {
namespace {

using testing::HumanoidFixture;

// Runs the test's handler in every IK pass.
class IkHandler : public Component {
 public:
  // Empty until a test assigns it, and an empty function is skipped in `onIkPass`.
  std::function<void(Animator&, int)> pass;
  static void reflect(TypeBuilder<IkHandler>&) {}
  void onIkPass(int layer) override {
    // The handler must sit on the same node as the Animator, as the result of the lookup is
    // dereferenced.
    if (pass) pass(*node().getComponent<Animator>(), layer);
  }
};

using engine::testing::expectNear;

// One row joins a goal and its hint to the three bones of the limb. The offsets are relative to
// the upper joint, so a row does not depend on where the character stands.
struct LimbTable {
  AvatarIKGoal goal;
  AvatarIKHint hint;
  HumanBone upper, middle, end;
  Vec3 reach;  // goal from the upper joint, in the character's axes (unscaled)
  Vec3 pole;   // hint from the upper joint
};

// In these rows the hint does not lie on the line from the upper joint to the goal. Otherwise the
// bending plane would be undefined and the cross product in the limb test would vanish.
const LimbTable kLimbs[] = {
    {AvatarIKGoal::LeftFoot,
     AvatarIKHint::LeftKnee,
     HumanBone::LeftUpperLeg,
     HumanBone::LeftLowerLeg,
     HumanBone::LeftFoot,
     {-0.1f, -0.6f, 0.3f},
     {0, -0.4f, 0.6f}},
    {AvatarIKGoal::RightFoot,
     AvatarIKHint::RightKnee,
     HumanBone::RightUpperLeg,
     HumanBone::RightLowerLeg,
     HumanBone::RightFoot,
     {0.1f, -0.7f, -0.2f},
     {0.3f, -0.4f, 0.4f}},
    {AvatarIKGoal::LeftHand,
     AvatarIKHint::LeftElbow,
     HumanBone::LeftUpperArm,
     HumanBone::LeftLowerArm,
     HumanBone::LeftHand,
     {0.1f, -0.3f, 0.2f},
     {-0.3f, -0.2f, -0.4f}},
    {AvatarIKGoal::RightHand,
     AvatarIKHint::RightElbow,
     HumanBone::RightUpperArm,
     HumanBone::RightLowerArm,
     HumanBone::RightHand,
     {0.05f, -0.2f, 0.35f},
     {0.4f, 0, -0.2f}},
};

class AnimatorIkTest : public HumanoidFixture {};

TEST_F(AnimatorIkTest, GoalsReadTheAnimatedPoseAndWeightsStartAtZeroEveryFrame) {
  std::vector<float> weightsAtStart;
  bool posesMatched = true;
  startHumanoid({}, [&](Node& n) {
    n.addComponent<IkHandler>().pass = [&](Animator& a, int layer) {
      EXPECT_EQ(layer, 0);
      for (const LimbTable& limb : kLimbs) {
        // In the pass the bones still hold the animated pose, and a goal or hint not yet written
        // reads as the position of its own bone.
        posesMatched = posesMatched && a.ikPosition(limb.goal) == a.bone(limb.end)->position() &&
                       a.ikRotation(limb.goal) == a.bone(limb.end)->rotation() &&
                       a.ikHintPosition(limb.hint) == a.bone(limb.middle)->position();
        weightsAtStart.push_back(a.ikPositionWeight(limb.goal) + a.ikRotationWeight(limb.goal) +
                                 a.ikHintPositionWeight(limb.hint));
        a.setIkPositionWeight(limb.goal, 1);
        // Moves the goal away with full weight, so a pose or weight carried over from this frame
        // would show in the next pass.
        a.setIkPosition(limb.goal, a.ikPosition(limb.goal) + Vec3(0, 0.01f, 0));
        EXPECT_EQ(a.ikPositionWeight(limb.goal), 1.0f);  // reads see earlier writes
      }
    };
  });
  hero().setPosition({1, 0, 2});
  step(3);
  EXPECT_TRUE(posesMatched);
  // Three frames with four limbs give twelve sums, and all are zero although the earlier passes
  // set the position weight to 1.
  EXPECT_EQ(weightsAtStart, std::vector<float>(12, 0.0f));
}

TEST_F(AnimatorIkTest, LimbsReachTheirGoalsUnderATurnedScaledCharacterBendingTowardTheirHints) {
  const Quat turn = angleAxis(130, {0, 1, 0}) * angleAxis(10, {1, 0, 0});
  const float scale = 1.5f;
  const Quat handRotation = euler(20, 40, -30);
  struct Aim {
    Vec3 goal, hint;
  };
  // Overwritten in each pass, so after the steps it holds the aims of the last frame, the ones the
  // final pose must meet.
  std::vector<Aim> aims(4);
  startHumanoid({}, [&](Node& n) {
    n.addComponent<IkHandler>().pass = [&](Animator& a, int) {
      for (std::size_t i = 0; i < 4; ++i) {
        const LimbTable& limb = kLimbs[i];
        const Vec3 upper = a.bone(limb.upper)->position();
        // The offsets go from the character's axes to world axes, so the same table serves a
        // turned and scaled character.
        aims[i] = {upper + a.node().transformVector(limb.reach),
                   upper + a.node().transformVector(limb.pole)};
        a.setIkPosition(limb.goal, aims[i].goal);
        // The limbs share one world rotation for their end bones, whatever the character's own
        // turn.
        a.setIkRotation(limb.goal, handRotation);
        a.setIkPositionWeight(limb.goal, 1);
        a.setIkRotationWeight(limb.goal, 1);
        a.setIkHintPosition(limb.hint, aims[i].hint);
        a.setIkHintPositionWeight(limb.hint, 1);
      }
    };
  });
  hero().setPosition({3, 0.5f, -2});
  hero().setRotation(turn);
  hero().setLocalScale(Vec3(scale));
  step(7);
  for (std::size_t i = 0; i < 4; ++i) {
    const LimbTable& limb = kLimbs[i];
    const Vec3 a = animator->bone(limb.upper)->position();
    const Vec3 b = animator->bone(limb.middle)->position();
    const Node& end = *animator->bone(limb.end);
    SCOPED_TRACE(std::string(humanBoneName(limb.end)));
    expectNear(end.position(), aims[i].goal, 1e-4f);
    EXPECT_TRUE(approxEqual(end.rotation(), handRotation));
    // The middle joint lies in the plane of the chain and the hint, on the hint's side.
    const Vec3 axis = normalized(aims[i].goal - a);
    // Takes away the part of the hint offset that runs along the axis. With an axis of (0, -1, 0),
    // the offset (0, -0.4, 0.6) leaves (0, 0, 0.6).
    const Vec3 towardHint = aims[i].hint - a - axis * dot(aims[i].hint - a, axis);
    const Vec3 towardJoint = b - a - axis * dot(b - a, axis);
    // The cross product is the normal of the plane through chain and hint, so a joint in that
    // plane has no part along it.
    EXPECT_NEAR(dot(normalized(cross(axis, towardHint)), b - a), 0.0f, 1e-4f);
    // The plane alone would also allow the joint to bend away from the hint. A positive product
    // rules that out.
    EXPECT_GT(dot(towardJoint, towardHint), 0.0f);
  }
}

TEST_F(AnimatorIkTest, BodyWriteMovesTheHipsWhileWeightedFeetHoldTheirAnimatedGoals) {
  Vec3 leftFoot, rightFoot, bodyBefore;
  startHumanoid({}, [&](Node& n) {
    n.addComponent<IkHandler>().pass = [&](Animator& a, int) {
      // The feet are read but never given a goal position, so the weights below hold them where
      // the animation put them.
      leftFoot = a.ikPosition(AvatarIKGoal::LeftFoot);
      rightFoot = a.ikPosition(AvatarIKGoal::RightFoot);
      bodyBefore = a.bodyPosition();
      // Relative to this frame's animated body, so the shift does not add up over the five frames.
      // Lowering the hips makes the legs bend to keep the feet in place.
      a.setBodyPosition(a.bodyPosition() + Vec3(0.05f, -0.1f, 0));
      a.setIkPositionWeight(AvatarIKGoal::LeftFoot, 1);
      a.setIkPositionWeight(AvatarIKGoal::RightFoot, 1);
    };
  });
  step(5);
  // After the step, `bodyPosition` reports the shifted body and not the animated one.
  expectNear(animator->bodyPosition(), bodyBefore + Vec3(0.05f, -0.1f, 0), 1e-5f);
  expectNear(animator->bone(HumanBone::LeftFoot)->position(), leftFoot, 1e-4f);
  expectNear(animator->bone(HumanBone::RightFoot)->position(), rightFoot, 1e-4f);
}

TEST_F(AnimatorIkTest, IkPassRunsOnlyForLayersWithItsSwitchOn) {
  int passes = 0;
  Setup noIkPass;
  // With the switch off, the handler is not called at all, rather than called without effect.
  noIkPass.ikPass = false;
  startHumanoid(noIkPass, [&](Node& n) {
    n.addComponent<IkHandler>().pass = [&](Animator&, int) { ++passes; };
  });
  step(3);
  EXPECT_EQ(passes, 0);
}

}  // namespace
}  // namespace engine
