/*
 * Covers the curve methods of the recorder behind var, where a build also sizes the point arrays
 * and resets the recorded tips. SetUp fills a take before calling createCurves, because the build
 * takes its lengths from the recorded arrays as well as from samples. Tests then change the range,
 * move points or empty an array, and check which indices are still reached.
 */
#include <gtest/gtest.h>

#include "engine_interface/services/rendering.hpp"
#include "ik_recorder_fixture.hpp"

namespace motion_recorder::testing {
namespace {

using engine::KeyCode;

// A filled take of `kTake` samples with its curve points built.
class IkRecordNPlayCurvesTest : public IkRecorderFixture {
 protected:
  static constexpr int kTake = 60;
  void SetUp() override {
    startVariant();
    step();
    fillTake(*var, kTake);
    var->createCurves();
  }
  void moveRightHandTo(int k, Vec3 at) { var->curve.points.RightHand[k]->setPosition(at); }
};

TEST_F(IkRecordNPlayCurvesTest, EachBuildSizesCurvePointsAndZeroesTipsByTheRange) {
  EXPECT_EQ(var->curve.points.Hips.length(), kTake);
  // A non-zero tip beforehand, so the zero read after the rebuild can't be left over from before
  // it.
  var->IKR.P2.Hips[3] = Vec3(1, 1, 1);
  var->samples = 25;
  var->IKR.P.Neck = {};  // not recorded: keeps what it holds
  var->createCurves();
  EXPECT_EQ(var->curve.points.Hips.length(), 25);
  EXPECT_EQ(var->IKR.P2.Hips.length(), 25);
  EXPECT_EQ(var->IKR.P2.Hips[3], Vec3(0, 0, 0));
  EXPECT_EQ(var->curve.points.Neck.length(), kTake);
  EXPECT_EQ(var->curve.pointsRoot.Hips->childCount(), 25);
}

TEST_F(IkRecordNPlayCurvesTest, ABuildNeverReachesPastTheRecordedArrays) {
  // The length is the smaller of samples and the slot's recorded length: 500 against 4 gives 4,
  // and 500 against 60 gives 60.
  var->samples = 500;  // raised after recording
  var->IKR.P.Hips = engine::Array<Vec3>(4, Vec3(1, 1, 1));
  var->createCurves();
  EXPECT_EQ(var->curve.points.Hips.length(), 4);
  EXPECT_EQ(var->curve.points.Chest.length(), kTake);
}

TEST_F(IkRecordNPlayCurvesTest, TrimsSearchOnlyTheRange) {
  var->samples = 30;
  for (int k = 0; k < 30; ++k) moveRightHandTo(k, Vec3(0, 0, 0));
  var->setStartToNonZero();  // the non-zero points from 30 on lie outside
  EXPECT_EQ(var->iStart, 0);

  // Sample 12 becomes the one non-zero point in the range. The start moves onto it; the end search
  // then meets the zero point at 13 and sets samples to 12, where a repeat finds nothing more to
  // cut.
  moveRightHandTo(12, Vec3(1, 0, 0));
  var->setStartToNonZero();
  EXPECT_EQ(var->iStart, 12);
  var->setEndToNonZero();  // the range start itself is fine; 13 lies at the origin
  EXPECT_EQ(var->samples, 12);
  var->setEndToNonZero();
  EXPECT_EQ(var->samples, 12);
}

TEST_F(IkRecordNPlayCurvesTest, TrimsBeforeTheFirstBuildChangeNothing) {
  var->curve.points.RightHand = {};
  var->iStart = 2;
  var->samples = 40;
  press(KeyCode::A);
  press(KeyCode::Z);
  EXPECT_EQ(var->iStart, 2);
  EXPECT_EQ(var->samples, 40);
}

// The count is samples - iStart - 1 but not below zero, with a negative start taken as 0: 10 to 50
// gives 39, and -3 to 5 gives 4.
TEST_F(IkRecordNPlayCurvesTest, RenderersGetTheRangeWithoutItsLastSample) {
  auto& renderer = var->node().scene().createNode("line").addComponent<engine::LineRenderer>();
  var->curve.lineRender.LRX.RightHand = &renderer;
  var->curve.show.RightHand = true;
  var->curve.show.LeftHand = true;  // flagged, but without a renderer
  struct Case {
    int iStart, samples, count;
  };
  for (const Case& c :
       {Case{10, 50, 39}, Case{0, 60, 59}, Case{49, 50, 0}, Case{55, 50, 0}, Case{-3, 5, 4}}) {
    SCOPED_TRACE(::testing::Message() << c.iStart << " " << c.samples);
    var->iStart = c.iStart;
    var->samples = c.samples;
    var->renderEditedCurveLines();
    ASSERT_EQ(renderer.positionCount(), c.count);
    if (c.count > 0) {
      const int first = std::max(c.iStart, 0);
      EXPECT_EQ(renderer.positions()[0], editedPosition(BoneSlot::RightHand, first));
      EXPECT_EQ(renderer.positions()[c.count - 1],
                editedPosition(BoneSlot::RightHand, first + c.count - 1));
    }
  }
}

TEST_F(IkRecordNPlayCurvesTest, EditedTipsCoverTheWholeTakeAsFarAsCurvePointsReach) {
  // The tips aren't bounded by samples: with 10 set, tip 50 is still recomputed because the build
  // left 60 points. After the rebuild to 10 points, tip 9 is written and tip 50 keeps its marker.
  var->samples = 10;
  var->saveEditedRotations();
  const Vec3 tip = editedPosition(BoneSlot::Hips, 50) +
                   var->curve.points.Hips[50]->forward() * var->curve.show.lineLength;
  EXPECT_TRUE(engine::approxEqual(var->edited.P2.Hips[50], tip));

  var->createCurves();  // 10 curve points now
  var->edited.P2.Hips[50] = Vec3(7, 7, 7);
  var->saveEditedRotations();
  EXPECT_EQ(var->edited.P2.Hips[50], Vec3(7, 7, 7));
  EXPECT_NE(var->edited.P2.Hips[9], Vec3(0, 0, 0));
}

TEST_F(IkRecordNPlayCurvesTest, TheFrameUpdateRecomputesRecordedTipsAfterARebuild) {
  var->curve.points.isSet = true;
  var->edited.isSet = true;
  var->animTime = -1;  // the recording is over
  var->samples = 20;
  // The rebuild zeroes the recorded tips, so a full-length tip at sample 5 shows that they were
  // computed again afterwards in the frame update.
  press(KeyCode::Y);
  ASSERT_EQ(var->IKR.P2.Hips.length(), 20);
  const Vec3 tip = recordedPosition(BoneSlot::Hips, 5) +
                   var->curve.points.Hips[5]->forward() * var->curve.show.lineLength;
  EXPECT_TRUE(engine::approxEqual(var->IKR.P2.Hips[5], tip));
}

TEST_F(IkRecordNPlayCurvesTest, ShowTogglesReachHoldersAndRenderers) {
  var->IKR.P.LeftHand = {};  // no holder from here on
  var->curve.pointsRoot.LeftHand = {};
  // Must set its flag even though there is no holder to activate.
  var->showLHand();
  var->showRHand();
  EXPECT_TRUE(var->curve.show.LeftHand);
  EXPECT_TRUE(var->curve.pointsRoot.RightHand->activeSelf());
  EXPECT_FALSE(var->curve.pointsRoot.Hips->activeSelf());
}

}  // namespace
}  // namespace motion_recorder::testing
