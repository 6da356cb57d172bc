/*
 * Plays a ready-made take on the variant recorder and compares the animator's IK goals, the
 * character's node and its bones with known samples. Edited samples lie apart from the recorded
 * ones, so a matching value also tells which take was read. Tests that press a key run a whole
 * engine step, while the others set the index, mode and step clock by hand and call the IK pass or
 * the late update directly. The index i is shared by both passes.
 */
#include <gtest/gtest.h>

#include "engine_interface/ui/widgets.hpp"
#include "ik_recorder_fixture.hpp"

namespace motion_recorder::testing {
namespace {

using engine::AvatarIKGoal;
using engine::KeyCode;
using Mode = ikRecordNPlay::pm;

// A filled take of 20 samples in the play phase, limb solvers not in use.
class IkRecordNPlayPlaybackTest : public IkRecorderFixture {
 protected:
  void SetUp() override {
    startVariant([](ikRecordNPlay& r) {
      r.display.playmode = &r.node().scene().createNode("mode").addComponent<engine::Text>();
    });
    // This step comes before the take is filled because the recorder's own set-up sizes the range
    // and arrays from the animation time, and would otherwise undo the 20 samples.
    step();
    fillTake(*var, 20);
    var->createCurves();
    // Recording was cut short by switching to the play phase, so the flag that a finished
    // recording sets is raised by hand.
    var->curve.points.isSet = true;
    var->exe = ikRecordNPlay::iz::play;
  }
};

TEST_F(IkRecordNPlayPlaybackTest, ThePlayModeKeyCyclesAllThreeModes) {
  // The default mode is time, so the first press leads to normalized time. Labels are compared
  // exactly, including the leading space in " time".
  const std::pair<Mode, const char*> expected[] = {
      {Mode::ntime, "Ntime"}, {Mode::point, "point"}, {Mode::time, " time"}};
  for (const auto& [mode, text] : expected) {
    press(KeyCode::LeftAlt);
    EXPECT_EQ(var->playMeth, mode);
    EXPECT_EQ(var->display.playmode->text, text);
  }
  // With a selector beyond the three modes, the key changes neither the selector nor the mode.
  var->keys.pmSelected = 5;
  press(KeyCode::LeftAlt);
  EXPECT_EQ(var->playMeth, Mode::time);
  EXPECT_EQ(var->keys.pmSelected, 5);
}

TEST_F(IkRecordNPlayPlaybackTest, ThePlayKeyStartsTheTakeWithoutSettingUpTheSolvers) {
  // A start other than 0 shows that i is taken from the start of the range, and raising every use
  // flag first shows that the key really clears them.
  var->iStart = 3;
  for (std::size_t k = 0; k < kLimbs.size(); ++k) variantLimb(k).use = true;
  press(KeyCode::Space);
  EXPECT_EQ(var->i, 3);
  EXPECT_TRUE(var->editing);
  EXPECT_EQ(var->playMeth, Mode::time);
  EXPECT_EQ(var->playCurve, ikRecordNPlay::pc::edited);
  EXPECT_FALSE(var->IKSolvane.use);
  for (std::size_t k = 0; k < kLimbs.size(); ++k) {
    EXPECT_FALSE(variantLimb(k).use);
    EXPECT_FALSE(variantLimb(k).SolvaneIK->isOn);
  }
}

TEST_F(IkRecordNPlayPlaybackTest, TheEditedTakePlaysSampleIUnblendedInTheIkPass) {
  var->playMeth = Mode::time;
  var->i = 4;
  var->timex.startT = clock() - 0.01f;  // half a period: a blend would move the goal
  var->onIkPass(0);
  EXPECT_EQ(var->i, 4);
  expectNear(animator->ikPosition(AvatarIKGoal::RightHand), editedPosition(BoneSlot::RightHand, 4));
  // A full period of 0.02 s has now passed, so this pass moves i from 4 to 5 before it reads a
  // sample.
  var->timex.startT = clock() - 0.02f;
  var->onIkPass(0);
  EXPECT_EQ(var->i, 5);  // the step comes before the sample
  expectNear(animator->ikPosition(AvatarIKGoal::RightHand), editedPosition(BoneSlot::RightHand, 5));
}

TEST_F(IkRecordNPlayPlaybackTest, PlayPositionsPastTheEditedTakeApplyNothing) {
  struct Case {
    Mode mode;
    float NTime;
  };
  // The take holds indices 0 to 19, so 20 is the first one outside it, and normalized times of 1
  // and 3 land at its end or beyond. The goal (9, 9, 9) matches no sample, because samples have z
  // = 1; any write would therefore show.
  for (const Case& c : {Case{Mode::time, 0}, Case{Mode::ntime, 1}, Case{Mode::ntime, 3}}) {
    var->playMeth = c.mode;
    var->NTime = c.NTime;
    var->i = 20;
    animator->setIkPosition(AvatarIKGoal::LeftFoot, Vec3(9, 9, 9));
    var->onIkPass(0);
    var->lateUpdate();
    expectNear(animator->ikPosition(AvatarIKGoal::LeftFoot), Vec3(9, 9, 9));
  }
}

TEST_F(IkRecordNPlayPlaybackTest, AnUnfilledEditedSampleAtTheRangeEndIsNotPlayed) {
  var->samples = 12;  // trimmed by the key; sample 12 was never committed
  unfillEdited(*var, 12);
  var->recordin.recTypeIK.Hips = false;  // the hips posed in the late update
  var->playMeth = Mode::time;
  var->i = 12;  // time mode keeps playing sample `samples`
  animator->setIkPosition(AvatarIKGoal::LeftFoot, Vec3(9, 9, 9));
  const Vec3 root = animator->rootPosition();
  const Quat spine = variantBone(BoneSlot::Spine).rotation();
  var->onIkPass(0);
  expectNear(animator->ikPosition(AvatarIKGoal::LeftFoot), Vec3(9, 9, 9));
  expectNear(animator->rootPosition(), root);
  var->playMeth = Mode::point;  // the late update plays sample i in point mode
  // Raising the range to 13 puts i = 12 inside it, so the range no longer accounts for an
  // untouched pose: the unfilled sample itself has to be skipped.
  var->samples = 13;
  const Vec3 hips = variantBone(BoneSlot::Hips).position();
  var->lateUpdate();
  expectNear(variantBone(BoneSlot::Hips).position(), hips);
  EXPECT_TRUE(engine::approxEqual(variantBone(BoneSlot::Spine).rotation(), spine));
}

TEST_F(IkRecordNPlayPlaybackTest, TheLateUpdateTurnsTheTrunkByWorldRotationAndLeavesTheHead) {
  var->playMeth = Mode::point;
  var->i = 6;
  // The samples have no turn about z, so 33 degrees can only come from the curve point and not
  // from the edited arrays.
  var->curve.points.Spine[6]->setRotation(engine::euler(0, 0, 33));
  const Quat neck = variantBone(BoneSlot::Neck).localRotation();
  const Quat head = variantBone(BoneSlot::Head).localRotation();
  var->lateUpdate();
  // Turning a parent carries its children's world rotations along, so the spine and chest can both
  // match only if the spine is written first.
  EXPECT_TRUE(
      engine::approxEqual(variantBone(BoneSlot::Spine).rotation(), engine::euler(0, 0, 33)));
  EXPECT_TRUE(engine::approxEqual(variantBone(BoneSlot::Chest).rotation(),
                                  var->curve.points.Chest[6]->rotation()));
  EXPECT_TRUE(engine::approxEqual(variantBone(BoneSlot::Neck).localRotation(), neck));
  EXPECT_TRUE(engine::approxEqual(variantBone(BoneSlot::Head).localRotation(), head));
  EXPECT_TRUE(engine::approxEqual(variantBone(BoneSlot::LeftUpperArm).rotation(),
                                  editedRotation(BoneSlot::LeftUpperArm, 6)));
}

TEST_F(IkRecordNPlayPlaybackTest, TrunkSamplesWithoutACurvePointKeepTheAnimatedPose) {
  var->playMeth = Mode::point;
  // Three points end at index 2, so sample 6 has none for the spine, and the bone must keep its
  // pose.
  var->curve.points.Spine = engine::Array<engine::Ref<Node>>(3);
  var->i = 6;
  const Quat spine = variantBone(BoneSlot::Spine).rotation();
  var->lateUpdate();
  EXPECT_TRUE(engine::approxEqual(variantBone(BoneSlot::Spine).rotation(), spine));
}

TEST_F(IkRecordNPlayPlaybackTest, PointModeArrowsMoveBothPasses) {
  var->playMeth = Mode::point;
  var->i = 2;
  // One frame covers the key, the IK pass and the late update. The goal and the root both show
  // sample 3, so the index has to move before either pass reads it.
  press(KeyCode::UpArrow);
  EXPECT_EQ(var->i, 3);
  expectNear(animator->ikPosition(AvatarIKGoal::LeftHand), editedPosition(BoneSlot::LeftHand, 3));
  expectNear(var->node().position(), editedPosition(BoneSlot::Root, 3));
}

}  // namespace
}  // namespace motion_recorder::testing
