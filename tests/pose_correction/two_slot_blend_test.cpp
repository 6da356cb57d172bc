// The two-slot blend drivers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pose_correction/fix2_blend01.hpp"
#include "pose_correction/fix_blend01.hpp"
#include "pose_fixture.hpp"

namespace pose_correction {
namespace {

using engine::approxEqual;
using engine::euler;
using testing::distinctOffsets;

// Checks how the drivers blend the fixer's first two offset sets into their own rPlus and how the
// fixer then poses the bones from it. Each test starts the character through PoseFixture, changes
// sets or settings, steps frames, and compares rPlus with a blend worked out here and bones with
// the pose the probe recorded. Changes must come before the step meant to see them. The typed
// tests run for both drivers, the rest for fixBLEND01 alone.
constexpr std::size_t kHead = 6, kLeftHand = 10, kLeftThumb = 23;  // rows of the bone table

template <class D>
class TwoSlotBlendTest : public testing::PoseFixture {
 protected:
  // Three distinct sets; only the first two are blended.
  D& startTwoSlots() {
    D& driver = this->template startDriver<D>(3);
    for (int k = 0; k < 3; ++k) fixer->rPlus[k] = distinctOffsets(k);
    return driver;
  }
  // Callers compare the result by ==, not approxEqual, so an algebraically equal formula such as
  // from * (1 - w) + to * w could fail by rounding. For the head, x is 3.5 and 4.5 in the two
  // sets, giving 4 at w = 0.5.
  Vec3 blendOf(std::size_t row, float w) const {
    const Vec3 from = fixer->rPlus[0].offset(kBoneTable[row]);
    return from + (fixer->rPlus[1].offset(kBoneTable[row]) - from) * w;
  }
  // The pose the driver gives from the animated one with its blended set.
  void expectPosedBy(const D& driver) {
    // The hips take the offset outright as their position, with no animated part, so the rotation
    // loop starts at row 1.
    EXPECT_TRUE(approxEqual(fixer->body.root.Hips->position(), driver.rPlus.root.Hips));
    for (std::size_t row = 1; row < kBodyEntryCount; ++row)
      EXPECT_TRUE(approxEqual(bone(*fixer, row).localRotation(),
                              animated(row) * euler(driver.rPlus.offset(kBoneTable[row]))))
          << kBoneTable[row].name();
    EXPECT_EQ(bone(*fixer, kLeftThumb).localRotation(), animated(kLeftThumb));
  }
};

using TwoSlotDrivers = ::testing::Types<fix2BLEND01, fixBLEND01>;
TYPED_TEST_SUITE(TwoSlotBlendTest, TwoSlotDrivers);

TYPED_TEST(TwoSlotBlendTest, ByDefaultEveryBodyMemberIsTheMidpointOfTheFirstTwoSets) {
  TypeParam& driver = this->startTwoSlots();
  this->step(2);
  EXPECT_FALSE(this->fixer->addR);
  for (std::size_t row = 0; row < kBodyEntryCount; ++row)
    EXPECT_EQ(driver.rPlus.offset(kBoneTable[row]), this->blendOf(row, 0.5f));
  // Both sets hold nonzero finger offsets, so a blend would show: at row 23 x is 12 and 13, which
  // would give 12.5.
  for (std::size_t row = kBodyEntryCount; row < kBoneEntryCount; ++row)
    EXPECT_EQ(driver.rPlus.offset(kBoneTable[row]), Vec3(0)) << "fingers are not blended";
  this->expectPosedBy(driver);
}

TYPED_TEST(TwoSlotBlendTest, ZeroRootOffsetsPlaceTheHipsAtTheOrigin) {
  this->startTwoSlots();
  this->fixer->rPlus[0].root.Hips = this->fixer->rPlus[1].root.Hips = Vec3(0);
  this->step(2);
  EXPECT_TRUE(approxEqual(this->fixer->body.root.Hips->position(), Vec3(0)));
}

TYPED_TEST(TwoSlotBlendTest, ModeAndHandFlagsPlayNoPartAndDisabledBonesKeepTheirPose) {
  TypeParam& driver = this->startTwoSlots();
  fixerANM& fixer = *this->fixer;
  for (const BoneEntry& entry : kBoneTable) fixer.multiOrEqual.equalMode(entry) = true;
  fixer.active.lHandF = fixer.active.rHandF = false;
  fixer.active.headx.Head = false;
  this->step(2);
  EXPECT_EQ(driver.rPlus.headx.Head, this->blendOf(kHead, 0.5f)) << "still blended";
  EXPECT_EQ(fixer.body.headx.Head->localRotation(), this->animated(kHead));
  fixer.active.headx.Head = true;
  this->step();
  this->expectPosedBy(driver);
}

TYPED_TEST(TwoSlotBlendTest, CurveWeightsAreClampedForTheBlendAndKeptAsRead) {
  TypeParam& driver = this->startTwoSlots();
  auto& curve = this->scene().template addAsset<engine::Curve>("Weight");
  driver.aBlend = &curve;
  driver.blendCtrl = TypeParam::c::curve;
  for (float read : {1.7f, -0.2f}) {
    // A single key gives the same reading at any time. At 1.7 the left hand's x must stop at 6.5,
    // the second set's value; unclamped it would reach 5.5 + 1.7 = 7.2.
    curve.keys = {{0, read, 0, 0}};
    this->step();
    EXPECT_EQ(driver.weight, read);
    EXPECT_EQ(driver.rPlus.lArm.Hand, this->blendOf(kLeftHand, read > 1 ? 1.0f : 0.0f));
  }
}

TYPED_TEST(TwoSlotBlendTest, ALimitThatDoesNotHoldFaultsBeforeTheFixerIsTouched) {
  TypeParam& driver = this->startTwoSlots();
  const std::string type = engine::typeOf<TypeParam>().name;
  this->fixer->rPlus = engine::Array<RPlus>(1);
  this->step();
  driver.blendCtrl = TypeParam::c::curve;
  // Two sets let this step get past the count check to the missing curve. Each step logs one
  // fault, so an extra step would break the exact list below.
  this->fixer->rPlus = engine::Array<RPlus>(2);
  this->step();
  EXPECT_TRUE(this->fixer->addR);
  EXPECT_EQ(this->logs.lines(engine::LogLevel::Error),
            (std::vector<std::string>{
                "Fault in " + type +
                    ".lateUpdate on \"Hero\": the fixer has 1 offset sets; two "
                    "are blended",
                "Fault in " + type + ".lateUpdate on \"Hero\": aBlend is not set"}));
}

TYPED_TEST(TwoSlotBlendTest, SwitchedOffTheFixerKeepsApplyingItsOwnSet) {
  TypeParam& driver = this->startTwoSlots();
  driver.isOn = false;
  // Set 2 lies outside the blended pair, so the hand matches it only if the fixer applied its own
  // choice.
  this->fixer->i = 2;
  this->step(2);
  EXPECT_TRUE(this->fixer->addR);
  EXPECT_EQ(driver.timeNow, 0);
  EXPECT_TRUE(approxEqual(this->fixer->body.lArm.Hand->localRotation(),
                          this->animated(kLeftHand) * euler(this->fixer->rPlus[2].lArm.Hand)));
}

class FixBlend01Test : public testing::PoseFixture {};

TEST_F(FixBlend01Test, TheCurveIsReadAtClipTimeWhateverTheTimeBase) {
  fixBLEND01& driver = startDriver<fixBLEND01>(2);
  auto& curve = scene().addAsset<engine::Curve>("Ramp");
  curve.keys = engine::Curve::linear(0, 0, 1, 1);
  driver.aBlend = &curve;
  driver.blendCtrl = fixBLEND01::c::curve;
  driver.timeCtrl = fixBLEND01::t::time;
  // Three such frames add 1.5 s of scene time while the clip stays at 0.25, so on this ramp the
  // weight tells which time was read.
  setFrameLength(0.5f);
  showClipAt(0.25f);
  step(3);
  EXPECT_FLOAT_EQ(driver.weight, 0.25f);
}

TEST_F(FixBlend01Test, TheCueStepperPassesOneCueAFrameAndStopsAtTheEndOfItsTables) {
  fixBLEND01& driver = startDriver<fixBLEND01>(2);
  driver.timed.time = {0.25f, 0.5f};
  // Holds one entry more than time: x[0] counts before the first cue, x[k + 1] once time[k] is
  // passed. At 0.3 the 0.25 cue is behind, so ix is 1, xpre 0 and xnow 1.
  driver.timed.x = {0, 1, 2};
  struct Frame {
    float clipTime;
    int xpre, ix, xnow;
  };
  for (const Frame& f : {Frame{0.1f, 0, 0, 0}, Frame{0.3f, 0, 1, 1}, Frame{0.6f, 1, 2, 2},
                         Frame{1.3f, 1, 2, 2}, Frame{1.7f, 1, 2, 2}}) {
    showClipAt(f.clipTime);
    step();
    EXPECT_EQ(driver.timed.xpre, f.xpre) << f.clipTime;
    EXPECT_EQ(driver.timed.ix, f.ix) << f.clipTime;
    EXPECT_EQ(driver.timed.xnow, f.xnow) << f.clipTime;
  }
  // The clip is still held at 1.7, past the 0.5 cue, but moving on to ix 2 would need x[2], which
  // the shortened table lacks.
  driver.timed.ix = 1;
  driver.timed.x = {0, 1};
  step();
  EXPECT_EQ(driver.timed.ix, 1) << "no set number for the next cue";
  EXPECT_EQ(driver.rPlus.lArm.Hand, Vec3(0)) << "the cues never choose the sets";
}

}  // namespace
}  // namespace pose_correction
