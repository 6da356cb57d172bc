/*
 * Tests the components that move, turn or limit a humanoid's hips. offsetHips shifts and turns the
 * body during the IK pass while the feet stay planted, hipBLENDX feeds it an offset from curves,
 * and limitHipR latches once the hips turn too far from a reference node. The tests build heroes
 * with one-state controllers, advance whole frames with step() and compare the resulting bones.
 * Several place heroes with different settings in one scene, so that they share the same clock and
 * clip and can be compared directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine_interface/animation/humanoid_clips.hpp"
#include "live_ik/hip_blendx.hpp"
#include "live_ik/limit_hip_r.hpp"
#include "live_ik/offset_hips.hpp"
#include "live_ik_test_support.hpp"
#include "support/engine_fixture.hpp"

namespace live_ik {
namespace {

using engine::Animator;
using engine::AvatarIKGoal;
using engine::HumanBone;
using engine::Quat;
using testing::addHero;
using testing::expectNear;
using testing::expectSameRotation;
using testing::oneStateController;

// Dereferences the bone without a check, so the rig must already be built.
Node& hipsOf(Animator& a) { return *a.bone(HumanBone::Hips); }

class OffsetHipsTest : public engine::testing::EngineFixture {};

TEST_F(OffsetHipsTest, TheBodyTurnMultipliesTheOffsetOntoTheAnimatedRotation) {
  const Quat root = engine::euler(0, 30, 0);
  const Quat tr = engine::euler(0, 10, 0);
  const Quat eul = engine::euler(0, 0, 20);
  struct Case {
    const char* what;
    bool useEul, useTR;
    Vec3 eul;
    Quat storedOffset;
    Quat expected;
  };
  // With the hero yawed 30 degrees the animated hips are at 30 too, and the offset is multiplied
  // on the right. By default that offset is the root rotation itself, giving 30 + 30 = 60 degrees.
  // The reference node takes its own 10 off again, giving 50, and a stored yaw of 5 gives 35. An
  // all-zero quaternion counts as nothing stored and leaves the hips at 30.
  const std::vector<Case> cases = {
      {"default: the body turned twice", true, false, {}, engine::quatZero(), root * root},
      {"Euler offset", true, false, {0, 0, 20}, engine::quatZero(), root * root * eul},
      {"reference node", false, true, {}, engine::quatZero(), root * root * engine::inverse(tr)},
      {"both: Euler wins", true, true, {0, 0, 20}, engine::quatZero(), root * root * eul},
      {"neither: the stored offset",
       false,
       false,
       {},
       engine::euler(0, 5, 0),
       root * engine::euler(0, 5, 0)},
      {"neither, nothing stored: no turn", false, false, {}, engine::quatZero(), root},
  };
  std::vector<Animator*> heroes;
  startScene([&](engine::Scene& s) {
    engine::AnimatorController& idle = oneStateController(s, engine::kHumanoidIdle);
    Node& reference = s.createNode("Reference");
    reference.setRotation(tr);
    for (std::size_t k = 0; k < cases.size(); ++k) {
      Animator& a = addHero(s, "Hero" + std::to_string(k), &idle);
      a.node().setRotation(root);
      offsetHips& o = a.node().addComponent<offsetHips>();
      o.useEul = cases[k].useEul;
      o.useTR = cases[k].useTR;
      o.eul = cases[k].eul;
      o.TR = reference;
      o.offsetR = cases[k].storedOffset;
      heroes.push_back(&a);
    }
  });
  step();
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(cases[k].what);
    expectSameRotation(hipsOf(*heroes[k]).rotation(), cases[k].expected);
    // The component has to remember the node's own rotation, not the turned rotation of the hips.
    expectSameRotation(heroes[k]->node().getComponent<offsetHips>()->originalrotation, root);
  }
}

TEST_F(OffsetHipsTest, TheOffsetMovesTheBodyWhileTheFeetHoldTheirAnimatedPlaces) {
  std::vector<Animator*> heroes;
  startScene([&](engine::Scene& s) {
    engine::AnimatorController& idle = oneStateController(s, engine::kHumanoidIdle);
    for (const bool feetR : {true, false}) {
      Animator& a = addHero(s, feetR ? "WithFeetR" : "WithoutFeetR", &idle);
      a.speed = 0;  // the same pose every frame
      a.node().setPosition({feetR ? 0.0f : 2.0f, 0, 0});
      offsetHips& o = a.node().addComponent<offsetHips>();
      o.useEul = false;
      // With both switches off the stored offset applies, and the identity adds no turn, so just
      // the position can change.
      o.offsetR = engine::identity();
      o.useFeetR = feetR;
      heroes.push_back(&a);
    }
  });
  // The first frame runs with a zero offset and gives the baseline. The offset is set afterwards,
  // so any difference in the second frame comes from it alone.
  step();
  std::vector<Vec3> hips, left, right;
  for (Animator* a : heroes) {
    hips.push_back(hipsOf(*a).position());
    left.push_back(a->bone(HumanBone::LeftFoot)->position());
    right.push_back(a->bone(HumanBone::RightFoot)->position());
    a->node().getComponent<offsetHips>()->hipsOffset = {0.05f, -0.12f, 0.08f};
  }
  step();
  for (std::size_t k = 0; k < heroes.size(); ++k) {
    Animator& a = *heroes[k];
    SCOPED_TRACE(a.node().name());
    expectNear(hipsOf(a).position(), hips[k] + Vec3(0.05f, -0.12f, 0.08f));
    // The feet get a wider tolerance than the hips because the leg solver has to bring them back
    // after the body has moved.
    expectNear(a.bone(HumanBone::LeftFoot)->position(), left[k], 1e-3f);
    expectNear(a.bone(HumanBone::RightFoot)->position(), right[k], 1e-3f);
    EXPECT_EQ(a.ikPositionWeight(AvatarIKGoal::LeftFoot), 1);
    // Index 0 is the hero with useFeetR. The switch decides the rotation weight, while the
    // position weight is 1 for both heroes.
    EXPECT_EQ(a.ikRotationWeight(AvatarIKGoal::RightFoot), k == 0 ? 1 : 0);
  }
}

TEST_F(OffsetHipsTest, WithTwoIkLayersTheTargetIsReadOnBothAndTheBodyMovedOnlyOnLayerZero) {
  const Quat root = engine::euler(0, 30, 0);
  Animator *plain = nullptr, *fixed = nullptr, *targeted = nullptr;
  Node* target = nullptr;
  startScene([&](engine::Scene& s) {
    engine::AnimatorController& idle = oneStateController(s, engine::kHumanoidIdle, 2);
    plain = &addHero(s, "Plain", &idle);
    fixed = &addHero(s, "Fixed", &idle);
    fixed->node().addComponent<offsetHips>().hipsOffset = {0, -0.1f, 0};
    // Both stand at the origin with the same turn and clip, so Plain shows where the hips of Fixed
    // would be without the component.
    for (Animator* a : {plain, fixed}) a->node().setRotation(root);
    targeted = &addHero(s, "Targeted", &idle);
    targeted->node().setPosition({2, 0, 0});
    target = &s.createNode("Target");
    target->setPosition({2.1f, 0.9f, 0.2f});
    offsetHips& o = targeted->node().addComponent<offsetHips>();
    o.useHTarget = true;
    o.hTarget = target;
  });
  step();
  // Moving the body on both layers would lower the hips by 0.2 instead of 0.1, and turning it on
  // both would yaw them by 90 degrees instead of 60.
  expectNear(hipsOf(*fixed).position(), hipsOf(*plain).position() + Vec3(0, -0.1f, 0));
  expectSameRotation(hipsOf(*fixed).rotation(), root * root);
  expectNear(hipsOf(*targeted).position(), target->position());
  // Read again on layer 1, after layer 0 moved the hips onto the target.
  expectNear(targeted->node().getComponent<offsetHips>()->hipsOffset, {0, 0, 0});
}

class HipBlendTest : public engine::testing::EngineFixture {};

TEST_F(HipBlendTest, CurvesDriveTheOffsetOverClipTimeOrClockAndAMissingOneKeepsItsValue) {
  hipBLENDX *byClip = nullptr, *byClock = nullptr, *unlinked = nullptr;
  offsetHips* heroOffset = nullptr;
  startScene([&](engine::Scene& s) {
    Animator& hero = addHero(s, "Hero", &oneStateController(s, engine::kHumanoidWalk));
    heroOffset = &hero.node().addComponent<offsetHips>();
    engine::Curve& rising = s.addAsset<engine::Curve>("Rising");
    // This curve returns its own time and the falling one returns -2 times it, so at 0.5 the
    // offset gets x = 0.5 and z = -1.
    rising.keys = engine::Curve::linear(0, 0, 10, 10);
    engine::Curve& falling = s.addAsset<engine::Curve>("Falling");
    falling.keys = engine::Curve::linear(0, 0, 10, -20);
    const auto add = [&](const char* name, hipBLENDX::t mode, offsetHips* target) {
      hipBLENDX& b = s.createNode(name).addComponent<hipBLENDX>();
      b.animator = hero;
      b.offsetHips = target;
      b.timeCtrl = mode;
      b.aCurveX = rising;
      b.aCurveZ = falling;
      // No curve is set for y, so its 0.7 must survive. The 0.7 in x is overwritten as soon as the
      // curve is read.
      b.x = b.y = 0.7f;
      return &b;
    };
    byClip = add("ByClip", hipBLENDX::t::ntime, heroOffset);
    // The clock-driven blend needs a target of its own, since writing to the hero's offset would
    // overwrite what ByClip puts there.
    byClock = add("ByClock", hipBLENDX::t::time, &s.createNode("Spare").addComponent<offsetHips>());
    unlinked = add("Unlinked", hipBLENDX::t::ntime, nullptr);
  });
  // Forty frames of 1/60 s are about 0.67 s, which takes the clip past its middle.
  step(40);
  EXPECT_GT(byClip->NTimex, 0.5f);
  EXPECT_EQ(byClip->NTime, engine::truncRemainder(byClip->NTimex));
  EXPECT_FLOAT_EQ(byClip->timeNow, engine.time().time());
  expectNear(byClip->hipsOffset, {byClip->NTime, 0.7f, -2 * byClip->NTime});
  EXPECT_EQ(heroOffset->hipsOffset, byClip->hipsOffset);
  expectNear(byClock->hipsOffset, {byClock->timeNow, 0.7f, -2 * byClock->timeNow});
  // Without a target the times still advance, but the curves are not applied: x keeps 0.7 and the
  // offset stays zero.
  EXPECT_FLOAT_EQ(unlinked->timeNow, engine.time().time());
  EXPECT_EQ(unlinked->NTime, byClip->NTime);
  EXPECT_EQ(unlinked->x, 0.7f);
  EXPECT_EQ(unlinked->hipsOffset, Vec3(0, 0, 0));
}

TEST(AngleOffAroundAxisTest, SignedTurnAboutTheAxisFromForward) {
  struct Case {
    Vec3 v;
    bool clockwise;
    float expected;
  };
  const Vec3 forward{0, 0, 1}, up{0, 1, 0}, right{1, 0, 0};  // right = up x forward
  // The length of v does not matter, as (3, 0, 3) gives 45, nor does its part along the axis, as
  // (-1, 5, 1) gives -45. The clockwise flag flips the sign.
  const Case cases[] = {
      {forward, false, 0},      {right, false, 90},     {right, true, -90},
      {{1, 0, -1}, false, 135}, {{3, 0, 3}, false, 45}, {{-1, 5, 1}, false, -45},
      {{1, 0, -1}, true, -135},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::formatVec3(c.v) + (c.clockwise ? " clockwise" : ""));
    EXPECT_NEAR(limitHipR::AngleOffAroundAxis(c.v, forward, up, c.clockwise), c.expected, 1e-4);
  }
}

class LimitHipRTest : public engine::testing::EngineFixture {
 protected:
  // A speed of 0 freezes the pose, which keeps the measured hip angle the same from frame to
  // frame.
  limitHipR& start(const char* builtin, float speed) {
    startScene([&](engine::Scene& s) {
      hero = &addHero(s, "Hero", &oneStateController(s, builtin));
      hero->speed = speed;
      man = &s.createNode("Man");
      limiter = &hero->node().addComponent<limitHipR>();
      limiter->animator = hero;
      limiter->man = man;
      limiter->hip = hero->bone(HumanBone::Hips);
    });
    return *limiter;
  }
  Animator* hero = nullptr;
  Node* man = nullptr;
  limitHipR* limiter = nullptr;
};

TEST_F(LimitHipRTest, ATurnPastTheLimitLatchesStopsRootMotionPinsTheFeetAndAimsTheHips) {
  limitHipR& l = start(engine::kHumanoidWalk, 1);
  step(5);
  EXPECT_EQ(l.beyond, limitHipR::iz::none);
  // The walk moves the root 1.4 units per second, so five frames of 1/60 s give about 0.117.
  EXPECT_NEAR(hero->node().position().z, 1.4f * 5 / 60, 1e-4);

  man->setRotation(engine::euler(0, -60, 0));  // the hips now turn 60 degrees off man
  const float before = hero->node().position().z;
  step();
  EXPECT_EQ(l.beyond, limitHipR::iz::over);
  // The tolerance is wide because the hips belong to a walking pose and need not point exactly
  // along the root.
  EXPECT_NEAR(l.hipRAngle, 60, 6);
  const float latched = hero->node().position().z;
  EXPECT_GT(latched, before);  // the latching frame still moves
  expectNear(l.ikP.lFoot, hero->bone(HumanBone::LeftFoot)->position(), 0.05f);
  const Vec3 lookAt = l.hipLookAtP;

  step(7);
  // Exact equality, since after the latch root motion must add nothing at all, even over seven
  // frames.
  EXPECT_EQ(hero->node().position().z, latched);
  EXPECT_EQ(hero->ikPosition(AvatarIKGoal::LeftFoot), l.ikP.lFoot);
  EXPECT_EQ(hero->ikPosition(AvatarIKGoal::RightFoot), l.ikP.rFoot);
  for (const AvatarIKGoal foot : {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot}) {
    EXPECT_EQ(hero->ikPositionWeight(foot), 1);
    EXPECT_EQ(hero->ikRotationWeight(foot), 1);
  }
  const Node& hips = hipsOf(*hero);
  expectNear(hips.forward(), engine::normalized(lookAt - hips.position()), 1e-3f);

  man->setRotation(engine::euler(0, 60, 0));  // swings past the other limit
  // Turning man from -60 to 60 puts the hips on his other side. The latch has to switch sides and
  // pick a new look-at point without letting root motion resume.
  step(2);
  EXPECT_EQ(l.beyond, limitHipR::iz::below);
  EXPECT_NE(l.hipLookAtP, lookAt);
  EXPECT_EQ(hero->node().position().z, latched);
}

TEST_F(LimitHipRTest, ATurnExactlyAtTheLimitDoesNotLatch) {
  limitHipR& l = start(engine::kHumanoidIdle, 0);
  man->setRotation(engine::euler(0, -30, 0));
  step();
  // The first step measures the angle, and that exact value becomes the limit. The pose is frozen,
  // so the next frames compare equal numbers.
  l.maxAngle = l.hipRAngle;
  step(2);
  EXPECT_EQ(l.beyond, limitHipR::iz::none);
  // The next float below the angle is the smallest possible change that puts the turn past the
  // limit, which shows that the comparison is strict.
  l.maxAngle = std::nextafter(l.hipRAngle, -std::numeric_limits<float>::infinity());
  step();
  EXPECT_EQ(l.beyond, limitHipR::iz::over);
}

}  // namespace
}  // namespace live_ik
