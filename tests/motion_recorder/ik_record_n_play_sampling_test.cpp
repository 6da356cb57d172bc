/*
 * Runs the variant recorder's record phase frame by frame and checks how many samples a take gets,
 * which arrays are allocated and which index each pass writes. The sample count is the animation
 * time divided by the sample period. Because i advances before the write, the frame length decides
 * whether sample 0 is ever filled. Some tests go on to the end of the take, where the curve points
 * are built and the take can be played.
 */
#include <gtest/gtest.h>

#include "engine_interface/core/engine.hpp"
#include "ik_recorder_fixture.hpp"

namespace motion_recorder::testing {
namespace {

class IkRecordNPlaySamplingTest : public IkRecorderFixture {};

TEST_F(IkRecordNPlaySamplingTest, DefaultsDifferFromTheMainRecorderOnlyInSamples) {
  ikRecordNPlay fresh;
  // This is only the value before set-up, which replaces it with the count worked out from the
  // animation time.
  EXPECT_EQ(fresh.samples, 100);
  EXPECT_EQ(fresh.samplesRec, 0);
  EXPECT_FLOAT_EQ(fresh.freq, 0.02f);
  EXPECT_FLOAT_EQ(fresh.animTime, 5);
  EXPECT_EQ(fresh.playCurve, ikRecordNPlay::pc::edited);
  EXPECT_EQ(fresh.playMeth, ikRecordNPlay::pm::time);
  EXPECT_EQ(fresh.rebuildCurves, engine::KeyCode::Y);
  EXPECT_TRUE(fresh.recordin.recTypeIK.RightHand);
  EXPECT_FALSE(fresh.recordin.recTypeIK.Spine);
  EXPECT_EQ(engine::typeOf<ikRecordNPlay>().name, "ikRecordNPlay");
}

TEST_F(IkRecordNPlaySamplingTest, RecordingSetUpAllocatesOnlyTheRecordedArrays) {
  startVariant([](ikRecordNPlay& r) { r.recordin.bones.Neck = false; });
  step();
  // 5 s at 0.02 s per sample gives 250.
  EXPECT_EQ(var->samplesRec, 250);
  EXPECT_EQ(var->samples, 250);
  EXPECT_FLOAT_EQ(animator->speed, 0);
  EXPECT_EQ(var->IKR.P.Hips.length(), 250);
  EXPECT_EQ(var->IKR.R.RightFoot.length(), 250);
  // Slots switched off for recording get no array, and the curve points and second position arrays
  // stay empty at this stage even for recorded slots.
  EXPECT_TRUE(var->IKR.P.Neck.empty());
  EXPECT_TRUE(var->curve.points.Hips.empty());
  EXPECT_TRUE(var->IKR.P2.Hips.empty());
  step(60);  // past the 1 s delay
  EXPECT_FLOAT_EQ(animator->speed, 1);
}

TEST_F(IkRecordNPlaySamplingTest, TheStepComesBeforeTheWriteAndEveryPassRewritesSampleI) {
  startVariant();
  step();  // 1/60 s: below a period, so sample 0 is written in place
  EXPECT_EQ(var->i, 0);
  EXPECT_NE(var->IKR.P.Hips[0], Vec3(0, 0, 0));
  step();  // 2/60 s: i moves to 1, then sample 1 is written
  EXPECT_EQ(var->i, 1);
  EXPECT_NE(var->IKR.P.Hips[1], Vec3(0, 0, 0));

  variantBone(BoneSlot::Hips).setPosition(Vec3(4, 5, 6));
  // With this flag off the sample is read from the bone, so finding the moved position in slot 1
  // proves that the second pass wrote there again.
  var->recordin.recTypeIK.Hips = false;
  var->onIkPass(1);  // a second layer's pass in the same frame
  EXPECT_EQ(var->i, 1);
  EXPECT_EQ(var->IKR.P.Hips[1], Vec3(4, 5, 6));
}

TEST_F(IkRecordNPlaySamplingTest, ATakeStartingLateKeepsAZeroFirstSample) {
  setFrameLength(0.03f);
  startVariant();
  step();
  // A frame of 0.03 s is longer than the 0.02 s period, so i moves to 1 before anything is written
  // and sample 0 keeps its allocated zeros.
  EXPECT_EQ(var->i, 1);
  EXPECT_EQ(var->IKR.P.Hips[0], Vec3(0, 0, 0));
  EXPECT_TRUE(engine::approxEqual(var->IKR.R.Hips[0], engine::quatZero()));
}

// At 0.03 s frames the first pass steps past sample 0; played from the start
// of the range, the edited take writes nothing for it.
TEST_F(IkRecordNPlaySamplingTest, ALateFirstPassIsNotPlayedFromTheEditedTake) {
  setFrameLength(0.03f);
  startVariant([](ikRecordNPlay& r) { r.animTime = 0.2f; });
  // The frame limit keeps a take that never finishes from looping forever; the assertion below
  // then reports it.
  for (int frame = 0; frame < 60 && !var->edited.isSet; ++frame) step();
  ASSERT_TRUE(var->edited.isSet);
  press(engine::KeyCode::Space);  // plays from sample 0 and commits the curve points
  ASSERT_EQ(var->i, 0);
  EXPECT_EQ(var->edited.R.Hips[0], engine::quatZero());
  EXPECT_FALSE(engine::isZero(animator->bodyPosition()));
  EXPECT_FALSE(engine::isZero(variantBone(BoneSlot::Hips).position()));
}

TEST_F(IkRecordNPlaySamplingTest, TheTrunkKeepsWorldRotations) {
  // Turning the character by 40 degrees makes local and world rotations differ, so storing local
  // ones would fail here.
  startVariant([](ikRecordNPlay& r) { r.node().setRotation(engine::euler(0, 40, 0)); });
  step();
  var->i = 3;
  var->recordBonePositions();
  for (BoneSlot s : {BoneSlot::Spine, BoneSlot::Chest, BoneSlot::UpperChest, BoneSlot::Neck,
                     BoneSlot::Head, BoneSlot::LeftUpperArm}) {
    SCOPED_TRACE(humanoid::boneSlotName(s));
    EXPECT_TRUE(engine::approxEqual(var->IKR.R[s][3], variantBone(s).rotation()));
    EXPECT_TRUE(engine::approxEqual(var->IKR.P[s][3], variantBone(s).position()));
  }
}

TEST_F(IkRecordNPlaySamplingTest, RecordingEndsAtTheLastSampleWithoutTrimming) {
  startVariant([](ikRecordNPlay& r) { r.animTime = 0.1f; });  // 5 samples
  step(40);
  // The last of 5 samples has index 4. At 1/60 s per frame a step falls due every second frame, so
  // 40 frames leave ample room to reach it.
  EXPECT_EQ(var->i, 4);
  EXPECT_EQ(var->samples, 5);
  EXPECT_NE(var->IKR.P.Hips[4], Vec3(0, 0, 0));
  EXPECT_TRUE(var->curve.points.isSet);
  EXPECT_EQ(var->curve.points.RightHand.length(), 5);
}

TEST_F(IkRecordNPlaySamplingTest, ASingleSampleTakeRecordsNothing) {
  // 0.02 s at 0.02 s per sample leaves one sample, which is both first and last, and it keeps its
  // zeros.
  startVariant([](ikRecordNPlay& r) { r.animTime = 0.02f; });
  step(3);
  EXPECT_EQ(var->i, 0);
  EXPECT_EQ(var->IKR.P.Hips[0], Vec3(0, 0, 0));
}

}  // namespace
}  // namespace motion_recorder::testing
