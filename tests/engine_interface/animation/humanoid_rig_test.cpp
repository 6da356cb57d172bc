/*
 * Checks the humanoid skeleton built in two ways: directly under a node by a function call, and by
 * a component when its node wakes. The first two tests start the scene, then use a fixture helper
 * that makes the node, builds the bones and adds the animator through which they are looked up.
 * The last test puts animator and rig on one node and then clones the result.
 */
#include "engine_interface/animation/humanoid_rig.hpp"

#include <gtest/gtest.h>

#include "engine_interface/animation/animator.hpp"
#include "support/engine_fixture.hpp"

namespace engine {
namespace {

class HumanoidRigTest : public testing::EngineFixture {
 protected:
  Animator& character(const HumanoidRigOptions& options) {
    Node& n = scene().createNode("Character");
    // The bones are made before the Animator is added. The component test below covers the
    // opposite order.
    buildHumanoidRig(n, options);
    return n.addComponent<Animator>();
  }
  static int boneCount(Animator& a) {
    int count = 0;
    // Bone ids run from 0 without gaps, so casting each number visits the whole enum; a bone that
    // was left out reads as empty.
    for (int id = 0; id < kHumanBoneCount; ++id)
      count += a.bone(static_cast<HumanBone>(id)) ? 1 : 0;
    return count;
  }
};

TEST_F(HumanoidRigTest, OptionsLeaveOutTheirBonesAndKeepTheRestWhereItWas) {
  startScene();
  Animator& full = character({});
  Animator& lean = character({false, false, false});
  EXPECT_EQ(boneCount(full), 55);
  // This leaves 22 bones: 55 less one upper chest, two toes and 30 finger bones, which are three
  // joints on five fingers of two hands.
  EXPECT_EQ(boneCount(lean), 55 - 1 - 2 - 30);
  EXPECT_FALSE(lean.bone(HumanBone::UpperChest));
  EXPECT_FALSE(lean.bone(HumanBone::LeftToes));
  EXPECT_FALSE(lean.bone(HumanBone::RightLittleDistal));
  // Without an upper chest the neck hangs from the chest instead, and the loop below expects its
  // position to stay the same.
  EXPECT_EQ(lean.bone(HumanBone::Neck)->parent(), lean.bone(HumanBone::Chest).get());
  for (HumanBone b : {HumanBone::Neck, HumanBone::Head, HumanBone::LeftHand, HumanBone::RightFoot})
    EXPECT_EQ(full.bone(b)->position(), lean.bone(b)->position()) << humanBoneName(b);
}

TEST_F(HumanoidRigTest, ProportionsStandOnTheOriginWithHipsOneUnitUp) {
  startScene();
  Animator& a = character({});
  EXPECT_EQ(a.bodyPosition(), Vec3(0, 1, 0));
  EXPECT_NEAR(a.bone(HumanBone::LeftToes)->position().y, 0.02f, 1e-6f);
  EXPECT_LT(a.bone(HumanBone::LeftFoot)->position().x, 0.0f);  // left is -X
  EXPECT_GT(a.bone(HumanBone::Head)->position().y, 1.5f);
  EXPECT_NEAR(a.bone(HumanBone::LeftHand)->position().y, a.bone(HumanBone::RightHand)->position().y,
              1e-6f);
}

TEST_F(HumanoidRigTest, RigComponentBuildsOnWakingOnceAndBindsTheAnimatorBeside) {
  Animator* animator = nullptr;
  startScene([&](Scene& s) {
    Node& n = s.createNode("Hero");
    animator = &n.addComponent<Animator>();
    n.addComponent<HumanoidRig>().fingers = false;
  });
  EXPECT_TRUE(animator->isHuman());
  EXPECT_FALSE(animator->bone(HumanBone::LeftThumbProximal));
  Node& clone = engine.instantiate(animator->node());
  EXPECT_EQ(clone.childCount(), 1);  // the cloned bones, not a second rig
  EXPECT_TRUE(clone.getComponent<Animator>()->isHuman());
}

}  // namespace
}  // namespace engine
