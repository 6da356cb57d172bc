// The segment blend driver.
#include "pose_correction/fix2_blend_x.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pose_fixture.hpp"

namespace pose_correction {
namespace {

using engine::approxEqual;
using engine::euler;
using testing::distinctOffsets;

// Indices into kBoneTable, to be kept in step with its order; finger rows begin at 23, right after
// the body rows.
constexpr std::size_t kLeftHand = 10, kLeftThumb = 23;  // rows of the bone table

class Fix2BlendXTest : public testing::PoseFixture {
 protected:
  // Segment k runs from boundaries[k] to boundaries[k + 1] and blends set k into set k + 1, so n
  // boundaries make n - 1 segments. Each set gets different offsets, which makes a mix-up of sets
  // visible in the result.
  fix2BLENDX& startSegments(engine::Array<float> boundaries, const Setup& setup = {}) {
    fix2BLENDX& driver = startDriver<fix2BLENDX>(4, setup);
    for (int k = 0; k < 4; ++k) fixer->rPlus[k] = distinctOffsets(k);
    driver.timed.timex = std::move(boundaries);
    return driver;
  }
  void setBlend(float w) { setField("Hero:fix2BLENDX.blend", w); }
  // The expected blend of set a with its successor, so a may be at most 2 with the four sets made
  // here. With 10 in set a, 30 in set a + 1 and w = 0.3 the result is 10 + 20 * 0.3 = 16.
  Vec3 blendOf(int a, std::size_t row, float w) const {
    const Vec3 from = fixer->rPlus[a].offset(kBoneTable[row]);
    return from + (fixer->rPlus[a + 1].offset(kBoneTable[row]) - from) * w;
  }
  // Adds the curve as an asset of the scene; the tests keep only its address in the driver. The
  // value runs in a straight line from (t0, v0) to (t1, v1).
  engine::Curve& curve(const std::string& name, float t0, float v0, float t1, float v1) {
    auto& c = scene().addAsset<engine::Curve>(name);
    c.keys = engine::Curve::linear(t0, v0, t1, v1);
    return c;
  }
};

TEST_F(Fix2BlendXTest, TheClipTimeSelectsTheSegmentAndItsPosition) {
  fix2BLENDX& driver = startSegments({0.2f, 0.5f, 0.8f});
  // The position is (time - start) / (end - start) and is not limited to 0 to 1. In segment 0, 0.1
  // gives (0.1 - 0.2) / 0.3 = -1/3; in segment 1, 0.9 gives (0.9 - 0.5) / 0.3 = 4/3. The order of
  // the frames matters: 0.9 matches no segment and keeps the 1 left by 0.65, and the final 0.2
  // shows that the index can go back.
  struct Frame {
    float clipTime;
    int ix;
    float seqTime;
  };
  // 0.1 matches nothing yet; 0.5 lies on an inner boundary; 0.9 is past the end.
  for (const Frame& f : {Frame{0.1f, 0, -1 / 3.0f}, Frame{0.35f, 0, 0.5f}, Frame{0.5f, 1, 0},
                         Frame{0.65f, 1, 0.5f}, Frame{0.9f, 1, 4 / 3.0f}, Frame{0.2f, 0, 0}}) {
    SCOPED_TRACE(f.clipTime);
    showClipAt(f.clipTime);
    step();
    EXPECT_EQ(driver.ix, f.ix);
    EXPECT_EQ(driver.timed.xpre, f.ix);
    EXPECT_EQ(driver.timed.xnow, f.ix + 1);
    // The driver also writes the segment index to the fixer's own `i`, and clears addR so that the
    // fixer does not apply that set as well.
    EXPECT_EQ(fixer->i, f.ix);
    EXPECT_NEAR(driver.seqTime, f.seqTime, 1e-6);
    EXPECT_FALSE(fixer->addR);
  }
}

// With frames of 0.1 the clock reads 0.1 in the first step, inside segment 0, then 0.2 in segment
// 1, then 0.3 and 0.4, both beyond the last boundary 0.25.
TEST_F(Fix2BlendXTest, OnTheClockThePassedSegmentStaysAndTheBonesKeepBeingCorrected) {
  setFrameLength(0.1f);
  fix2BLENDX& driver = startSegments({0.05f, 0.15f, 0.25f});
  driver.timeCtrl = fix2BLENDX::t::time;
  step();
  EXPECT_EQ(driver.ix, 0);
  for (int frame = 0; frame < 3; ++frame) {  // the last boundary is passed in the second
    step();
    EXPECT_EQ(driver.ix, 1) << driver.timeNow;
    // No weight was set, so the driver's initial 0.5 applies, between sets 1 and 2. The product
    // starts from the animated rotation of the frame, so corrections do not pile up.
    EXPECT_TRUE(approxEqual(fixer->body.lArm.Hand->localRotation(),
                            animated(kLeftHand) * euler(blendOf(1, kLeftHand, 0.5f))));
  }
  EXPECT_EQ(driver.seqTime, 0) << "not computed on the clock";
  driver.timeCtrl = fix2BLENDX::t::ntime;
  const float clock = driver.timeNow;
  step();
  EXPECT_EQ(driver.timeNow, clock) << "the clock is read in time mode only";
}

// At clip time 0.75 the segment is 1 and its position (0.75 - 0.5) / 0.5 = 0.5, where "Second"
// reads 1 + 2 * 0.5 = 2. The weight keeps that 2, but the blend uses 1 and so gives set 2.
TEST_F(Fix2BlendXTest, TheWeightComesFromTheSegmentsCurveOnlyInClipTime) {
  fix2BLENDX& driver = startSegments({0, 0.5f, 1});
  driver.blendCtrl = fix2BLENDX::c::curve;
  driver.seqCurves = true;
  driver.aBlend = &curve("Clock", 0, 0, 10, 1);
  driver.aBlends = {&curve("First", 0, 0, 1, 0.5f), &curve("Second", 0, 1, 1, 3)};
  showClipAt(0.75f);
  step();
  EXPECT_FLOAT_EQ(driver.weight, 2) << "Second at 0.5";
  EXPECT_EQ(driver.rPlus.lArm.Hand, blendOf(1, kLeftHand, 1)) << "applied as 1";

  setFrameLength(0.5f);
  driver.timeCtrl = fix2BLENDX::t::time;
  // With no curves per segment left, the absence of a fault shows that on the clock the list is
  // not indexed even though seqCurves is on; the single curve aBlend is read at timeNow instead.
  driver.aBlends = {};
  step();
  EXPECT_FLOAT_EQ(driver.weight, driver.timeNow / 10);
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());
}

TEST_F(Fix2BlendXTest, FixedWeightsGiveTheSegmentsSets) {
  fix2BLENDX& driver = startSegments({0, 0.5f, 1});
  showClipAt(0.6f);
  for (float w : {0.0f, 1.0f, 0.3f}) {
    setBlend(w);
    step();
    // Only the body rows are blended; the finger rows come from the driver's own offsets and are
    // left out of the comparison.
    for (std::size_t row = 0; row < kBodyEntryCount; ++row) {
      const Vec3 got = driver.rPlus.offset(kBoneTable[row]);
      // For weight 1 the set itself is expected, because in floating point from + (to - from) need
      // not give back `to` exactly.
      const Vec3 want = w == 1 ? fixer->rPlus[2].offset(kBoneTable[row]) : blendOf(1, row, w);
      for (int axis = 0; axis < 3; ++axis) EXPECT_FLOAT_EQ(got[axis], want[axis]) << row;
    }
  }
}

TEST_F(Fix2BlendXTest, TheHipsMoveByOrArePlacedAtTheBlendedOffset) {
  fix2BLENDX& driver = startSegments({0, 1});
  showClipAt(0.5f);
  step(2);
  EXPECT_TRUE(
      approxEqual(fixer->body.root.Hips->position(), probe->hipsPosition + driver.rPlus.root.Hips));
  // In equal mode the animated hips position drops out of the sum and the blended offset alone is
  // the position.
  fixer->multiOrEqual.Root = true;
  step();
  EXPECT_TRUE(approxEqual(fixer->body.root.Hips->position(), driver.rPlus.root.Hips));
}

TEST_F(Fix2BlendXTest, FingersUseTheDriversOwnOffsetsAndTheHandFlag) {
  fix2BLENDX& driver = startSegments({0, 1});
  driver.rPlus.lFingers.Thumb1 = Vec3(0, 0, 25);
  // The joint's own flag is off, yet the thumb must still turn, because the hand flag decides for
  // the fingers.
  fixer->active.lFingers.Thumb1 = false;
  showClipAt(0.5f);
  step(2);
  EXPECT_EQ(driver.rPlus.lFingers.Thumb1, Vec3(0, 0, 25)) << "not interpolated";
  EXPECT_TRUE(approxEqual(fixer->body.lFingers.Thumb1->localRotation(),
                          animated(kLeftThumb) * euler(0, 0, 25)));
}

// The two equal boundaries give segment 0 a length of 0, so no position can be computed in it.
// Time 0.1 matches no segment, and the stored index 0 is used and faults. At 0.5 segment 1 matches
// and its position is (0.5 - 0.2) / 0.6 = 0.5.
TEST_F(Fix2BlendXTest, AStoredSegmentWithoutLengthFaultsUntilASegmentMatches) {
  fix2BLENDX& driver = startSegments({0.2f, 0.2f, 0.8f});
  driver.ix = 0;
  showClipAt(0.1f);
  step();
  EXPECT_EQ(logs.lines(engine::LogLevel::Error),
            (std::vector<std::string>{
                "Fault in fix2BLENDX.lateUpdate on \"Hero\": segment 0 has no length"}));
  showClipAt(0.5f);
  step();
  EXPECT_EQ(driver.ix, 1);
  EXPECT_FLOAT_EQ(driver.seqTime, 0.5f);
}

TEST_F(Fix2BlendXTest, BonesTheRigLacksAreSkippedAndTheRestIsCorrected) {
  engine::HumanoidRigOptions rig;
  rig.upperChest = rig.toes = rig.fingers = false;
  startSegments({0, 1}, {rig});
  // Weight 0 makes the expected rotation that of set 0 alone. The hand comes after the missing
  // upper chest in the table, so it shows that the pass goes on past a gap.
  setBlend(0);
  showClipAt(0.5f);
  step(2);
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());
  EXPECT_TRUE(approxEqual(bone(*fixer, kLeftHand).localRotation(),
                          animated(kLeftHand) * euler(fixer->rPlus[0].lArm.Hand)));
}

TEST_F(Fix2BlendXTest, SwitchedOffItChangesNothing) {
  fix2BLENDX& driver = startSegments({0, 0.5f, 1});
  driver.isOn = false;
  // If the driver were active, time 0.75 would select segment 1 and overwrite this 3, so the value
  // reveals a write.
  fixer->i = 3;
  showClipAt(0.75f);
  step(2);
  EXPECT_TRUE(fixer->addR);
  EXPECT_EQ(fixer->i, 3);
  EXPECT_EQ(driver.ix + driver.timed.xnow, 0);
  EXPECT_EQ(driver.NTime, 0);
}

}  // namespace
}  // namespace pose_correction
