/*
 * Checks how bindBones fills a Bones set from the Animator of a generated humanoid rig. The
 * fixture builds the rig under Hero before adding the Animator, and the tests then bind sets that
 * start out empty, partly filled or already marked as Set. The Set flag is both result and guard:
 * binding turns it on, and a set that has it on is left as it is.
 */
#include "humanoid/bones.hpp"

#include <gtest/gtest.h>

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/animation/humanoid_rig.hpp"
#include "support/engine_fixture.hpp"

namespace humanoid {
namespace {

using engine::Animator;
using engine::HumanBone;
using engine::Node;
using engine::Ref;

class BindBonesTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    startScene();
    Node& hero = scene().createNode("Hero");
    engine::HumanoidRigOptions noUpperChest;
    noUpperChest.upperChest = false;
    engine::buildHumanoidRig(hero, noUpperChest);
    animator = &hero.addComponent<Animator>();
  }
  Ref<Animator> animator;
};

TEST_F(BindBonesTest, RigWithoutUpperChestLeavesItEmptyAndStillSetsTheFlag) {
  Bones bones;
  Node& marker = scene().createNode("Marker");
  // The rig gives no node for the foot ends, so binding must keep this hand-made one and leave
  // RightFootEnd empty.
  bones.LeftFootEnd = &marker;
  bindBones(bones, animator);
  EXPECT_TRUE(bones.Set);
  EXPECT_FALSE(bones.UpperChest);
  EXPECT_EQ(bones.LeftFootEnd.get(), &marker);
  EXPECT_FALSE(bones.RightFootEnd);
  for (BoneSlot slot : kLiveSlots) {
    // Root is not checked here, and UpperChest is empty by the rig's options. Every other live
    // slot must hold a node named after the slot.
    if (slot == BoneSlot::Root || slot == BoneSlot::UpperChest) continue;
    ASSERT_TRUE(bones[slot]) << boneSlotName(slot);
    EXPECT_EQ(bones[slot]->name(), boneSlotName(slot));
  }
  EXPECT_EQ(bones.Hips.get(), animator->bone(HumanBone::Hips).get());
}

TEST_F(BindBonesTest, SetAlreadyTrueKeepsTheHandAssignedBones) {
  Bones bones;
  bones.Set = true;
  Node& hand = scene().createNode("Hand");
  bones.LeftHand = &hand;
  bindBones(bones, animator);
  EXPECT_EQ(bones.LeftHand.get(), &hand);
  EXPECT_FALSE(bones.Hips);
}

TEST_F(BindBonesTest, AbsentAnimatorFaultsAndLeavesTheSetUnbound) {
  Bones bones;
  EXPECT_THROW(bindBones(bones, Ref<Animator>()), engine::Fault);
  // The flag stays off after the fault, so a later call with a real animator is not turned away by
  // the guard.
  EXPECT_FALSE(bones.Set);
  EXPECT_FALSE(bones.Hips);
}

}  // namespace
}  // namespace humanoid
