// The cue-list blend driver.
#include "pose_correction/fix_blend_x.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pose_fixture.hpp"

namespace pose_correction {
namespace {

using engine::approxEqual;
using engine::euler;
using testing::distinctOffsets;

// Indices into kBoneTable, to be kept in step with its order. Head and left thumb are the two rows
// that startBlending puts in equal mode; the hand stays in multiply mode.
constexpr std::size_t kHead = 6, kLeftHand = 10, kLeftThumb = 23;  // rows of the bone table

class FixBlendXTest : public testing::PoseFixture {
 protected:
  // Six distinct sets; the Head and the left thumb in equal mode.
  fixBLENDX& startBlending(const Setup& setup = {}) {
    fixBLENDX& driver = startDriver<fixBLENDX>(6, setup);
    for (int k = 0; k < 6; ++k) fixer->rPlus[k] = distinctOffsets(k);
    fixer->multiOrEqual.headx.Head = fixer->multiOrEqual.lFingers.Thumb1 = true;
    return driver;
  }
  // Holds a chosen pair still. The single cue lies at 1000 on the clock, which these tests do not
  // reach in their few steps, so it does not fire and the pair written here is not replaced. Time
  // mode is part of this, as it makes the cue compare with the clock.
  void pairInForce(fixBLENDX& driver, int xpre, int xnow) {
    driver.timed.timex = {1000};
    driver.timed.x = {fixBLENDX::X{}};
    driver.timed.xpre = xpre;
    driver.timed.xnow = xnow;
    driver.timeCtrl = fixBLENDX::t::time;
  }
  void setBlend(float w) { setField("Hero:fixBLENDX.blend", w); }
  // Expected offset between any two sets, component by component and without limiting w; a caller
  // testing weights outside 0 to 1 has to pass the bound itself.
  Vec3 blendOf(int a, int b, std::size_t row, float w) const {
    const Vec3 from = fixer->rPlus[a].offset(kBoneTable[row]);
    return from + (fixer->rPlus[b].offset(kBoneTable[row]) - from) * w;
  }
  bool posed(std::size_t row, engine::Quat expected) {
    return approxEqual(bone(*fixer, row).localRotation(), expected);
  }
};

// The fixer must work as if the driver were absent: addR stays on and the hand carries the fixer's
// set 0 once, not twice.
TEST_F(FixBlendXTest, SwitchedOffItLeavesTheDriverAndTheFixerAlone) {
  fixBLENDX& driver = startBlending();
  driver.isOn = false;
  step(3);
  EXPECT_TRUE(fixer->addR);
  EXPECT_EQ(driver.timeNow + driver.weight + driver.NTime, 0);
  EXPECT_TRUE(posed(kLeftHand, animated(kLeftHand) * euler(fixer->rPlus[0].lArm.Hand)))
      << "the fixer applies its own set";
}

// When the pair starts from set 0, a bone in equal mode is turned from its animated rotation
// towards the offset by the weight, here a quarter of the way. The hand, in multiply mode, takes
// its whole offset, so the weight is not applied to it a second time.
TEST_F(FixBlendXTest, FromSetZeroEqualModeBonesAreEasedFromTheAnimatedPose) {
  fixBLENDX& driver = startBlending();
  fixer->multiOrEqual.Root = true;
  pairInForce(driver, 0, 0);
  setBlend(0.25f);
  // The fixer may still apply its own set in the driver's first frame, so the pose is checked
  // after the second.
  step(2);
  EXPECT_FALSE(fixer->addR);
  EXPECT_EQ(driver.rPlus.lArm.Hand, fixer->rPlus[0].lArm.Hand) << "the pair (0, 0) is set 0";
  EXPECT_TRUE(posed(kLeftHand, animated(kLeftHand) * euler(fixer->rPlus[0].lArm.Hand)));
  EXPECT_TRUE(
      posed(kHead, engine::slerp(animated(kHead), euler(fixer->rPlus[0].headx.Head), 0.25f)));
  // With Root in equal mode the hips stand at the full offset although the weight is only 0.25.
  EXPECT_TRUE(approxEqual(fixer->body.root.Hips->position(), fixer->rPlus[0].root.Hips))
      << "the weight eases rotations only";
}

TEST_F(FixBlendXTest, AwayFromSetZeroEqualModeBonesTakeTheBlendOutright) {
  struct Case {
    int xpre, xnow;
    float w;
  };
  fixBLENDX& driver = startBlending();
  // The two cases with weight 0 are the contrast: from set 3 the head is placed outright at the
  // angles of set 3, while from set 0 a weight of 0 leaves it in the animated pose.
  for (const Case& c : {Case{3, 5, 0.25f}, Case{3, 5, 0}, Case{0, 5, 0}}) {
    SCOPED_TRACE(std::to_string(c.xpre) + " to " + std::to_string(c.xnow));
    pairInForce(driver, c.xpre, c.xnow);
    setBlend(c.w);
    step(2);
    for (std::size_t row = 0; row < kBodyEntryCount; ++row)
      EXPECT_EQ(driver.rPlus.offset(kBoneTable[row]), blendOf(c.xpre, c.xnow, row, c.w));
    const engine::Quat blendedHead = euler(blendOf(c.xpre, c.xnow, kHead, c.w));
    // For a pair from set 0 the expected head is simply the animated one, because the only such
    // case has weight 0; a case with another weight would need the slerp.
    EXPECT_TRUE(posed(kHead, c.xpre == 0 ? animated(kHead) : blendedHead));
    EXPECT_TRUE(
        posed(kLeftHand, animated(kLeftHand) * euler(blendOf(c.xpre, c.xnow, kLeftHand, c.w))));
  }
}

// The field `weight` shows what the curve gave, 1.7 or -0.2, while both the blend of the sets and
// the easing of the head use 1 or 0.
TEST_F(FixBlendXTest, WeightsOutsideZeroToOneActAsTheirBoundAndAreKeptAsRead) {
  fixBLENDX& driver = startBlending();
  auto& curve = scene().addAsset<engine::Curve>("Weight");
  driver.aBlend = &curve;
  driver.blendCtrl = fixBLENDX::c::curve;
  for (float read : {1.7f, -0.2f}) {
    // A single key makes the curve read the same at whatever time it is sampled, so the clock has
    // no influence on the weight.
    curve.keys = {{0, read, 0, 0}};
    pairInForce(driver, 0, 4);
    step(2);
    const float w = read > 1 ? 1 : 0;
    EXPECT_EQ(driver.weight, read);
    EXPECT_EQ(driver.rPlus.lArm.Hand, blendOf(0, 4, kLeftHand, w));
    // The pair starts from set 0, so the bounded weight also eases the head: at 1 it reaches the
    // offset of set 4, at 0 it stays animated.
    EXPECT_TRUE(posed(kHead, engine::slerp(animated(kHead), euler(driver.rPlus.headx.Head), w)));
  }
}

// Halfway from 350 to 10 is (350 + 10) / 2 = 180, not the 0 of the shorter way round. The weight
// is the driver's initial 0.5.
TEST_F(FixBlendXTest, AnglesBlendAsPlainNumbers) {
  fixBLENDX& driver = startBlending();
  fixer->rPlus[1].headx.Neck = Vec3(350, 0, 0);
  fixer->rPlus[2].headx.Neck = Vec3(10, 0, 0);
  pairInForce(driver, 1, 2);
  step();
  EXPECT_EQ(driver.rPlus.headx.Neck, Vec3(180, 0, 0));
}

// With frames of 0.1 the clock reads 0.2 in the second step, when the cues at 0.15 and 0.2 are
// both due, yet only the first fires; the second follows at 0.3. At 0.4 nothing is due, and from
// 0.5 on the last cue fires.
TEST_F(FixBlendXTest, CuesFireOneAFrameAndTheLastKeepsFiring) {
  setFrameLength(0.1f);
  fixBLENDX& driver = startBlending();
  driver.timeCtrl = fixBLENDX::t::time;
  driver.timed.timex = {0.15f, 0.2f, 0.45f};
  driver.timed.x = {{1, 2}, {3, 4}, {5, 0}};
  struct Expected {
    int ix, xpre, xnow;
  };
  // After a cue has fired the index moves to the next one, but it stops at 2, the last, which is
  // why the index no longer shows whether that cue has fired.
  const Expected frames[] = {{0, 0, 0}, {1, 1, 2}, {2, 3, 4}, {2, 3, 4}, {2, 5, 0}, {2, 5, 0}};
  for (const Expected& e : frames) {
    step();
    SCOPED_TRACE("clock " + engine::formatFloat(driver.timeNow));
    EXPECT_EQ(driver.timed.ix, e.ix);
    EXPECT_EQ(driver.timed.xpre, e.xpre);
    EXPECT_EQ(driver.timed.xnow, e.xnow);
  }
  // Changing the pair of the last cue while the clock is past it takes effect on the next frame;
  // for an earlier cue, already passed, it would not.
  driver.timed.x[2] = {2, 3};
  step();
  EXPECT_EQ(driver.timed.xpre, 2) << "the last cue fires again while the time is past it";
}

// The cue index does not return to 0 when the clip loops. At 1.1 the clip time 0.1 is before the
// second cue and the pair stays; 1.6 gives 0.6 and fires it; 2.3 gives 0.3, past the first cue's
// 0.25, but the index is already 1 and the pair remains 2.
TEST_F(FixBlendXTest, InClipTimeEarlierCuesDoNotFireInLaterLoops) {
  fixBLENDX& driver = startBlending();
  driver.timed.timex = {0.25f, 0.5f};
  driver.timed.x = {{1, 1}, {2, 2}};
  const std::pair<float, int> frames[] = {{0.3f, 1}, {1.1f, 1}, {1.6f, 2}, {2.3f, 2}};
  for (const auto& [normalizedTime, pair] : frames) {
    showClipAt(normalizedTime);
    step();
    EXPECT_EQ(driver.timed.xpre, pair) << normalizedTime;
  }
  EXPECT_EQ(driver.timed.ix, 1);
}

// The whole loops are cut off towards zero, so -1.25 becomes -0.25 and not 0.75. The state's raw
// value is kept unchanged next to it.
TEST_F(FixBlendXTest, ClipTimeKeepsTheSignOfTheStatesNormalizedTime) {
  fixBLENDX& driver = startBlending();
  for (const auto& [raw, clipTime] : {std::pair{-1.25f, -0.25f}, {3.0f, 0.0f}, {2.75f, 0.75f}}) {
    showClipAt(raw);
    step();
    EXPECT_FLOAT_EQ(driver.animStateInfo.normalizedTime, raw);
    EXPECT_FLOAT_EQ(driver.NTime, clipTime);
  }
}

// The window reaches from the first cue time to the last, 0.2 to 0.6, both included. Outside it
// the hand is left animated, but the pair still follows the cues, as the 3 at clip time 0.7 shows.
TEST_F(FixBlendXTest, TheWindowLimitsTheEffectButNotTheCues) {
  fixBLENDX& driver = startBlending();
  driver.noEffectExcept = true;
  driver.timed.timex = {0.2f, 0.6f};
  driver.timed.x = {{1, 2}, {3, 4}};
  struct Frame {
    float clipTime;
    bool applied;
    int xpre;
  };
  showClipAt(0.1f);
  step();  // the fixer may still apply its own set in the driver's first frame
  for (const Frame& f : {Frame{0.1f, false, 0}, Frame{0.2f, true, 1}, Frame{0.4f, true, 1},
                         Frame{0.6f, true, 3}, Frame{0.7f, false, 3}}) {
    SCOPED_TRACE(f.clipTime);
    showClipAt(f.clipTime);
    step();
    EXPECT_EQ(driver.exTime, !f.applied);
    EXPECT_EQ(driver.timed.xpre, f.xpre);
    // Comparing two truth values covers both directions: outside the window the hand must equal
    // the animated pose, inside it must differ, which works because the sets hold distinct
    // offsets.
    EXPECT_EQ(posed(kLeftHand, animated(kLeftHand)), !f.applied);
  }
  // The frame before was at 0.7, so exTime is true. Switching the window off stops its update, and
  // at 0.4, inside the window, the old value still blocks the effect.
  driver.noEffectExcept = false;
  showClipAt(0.4f);
  step();
  EXPECT_TRUE(posed(kLeftHand, animated(kLeftHand))) << "exTime keeps its last value";
}

TEST_F(FixBlendXTest, FingersTakeTheDriversOwnOffsets) {
  fixBLENDX& driver = startBlending();
  // Starting from set 1 keeps the thumb in equal mode from being eased, so a zero offset gives the
  // identity rotation at once.
  pairInForce(driver, 1, 2);
  step(2);
  EXPECT_TRUE(posed(kLeftThumb, engine::identity())) << "equal mode, own offset zero";
  EXPECT_TRUE(posed(kLeftThumb + 1, animated(kLeftThumb + 1))) << "multiply mode, own offset zero";
  // Written to the driver, not to a set of the fixer, and still there after the step, since the
  // blend does not overwrite the finger offsets.
  driver.rPlus.lFingers.Thumb2 = Vec3(0, 0, 30);
  step();
  EXPECT_TRUE(posed(kLeftThumb + 1, animated(kLeftThumb + 1) * euler(0, 0, 30)));
}

TEST_F(FixBlendXTest, ABoneTheRigLacksIsSkippedAndTheRowsAfterItAreCorrected) {
  engine::HumanoidRigOptions rig;
  rig.upperChest = false;
  fixBLENDX& driver = startBlending({rig});
  // Both ends of the pair are set 1, so the expected offsets do not depend on the weight.
  pairInForce(driver, 1, 1);
  step(2);
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());
  // Row 2 lies before the missing upper chest at row 4 and the hand at row 10 after it.
  EXPECT_TRUE(posed(2, animated(2) * euler(fixer->rPlus[1].upbody.Spine))) << "before it";
  EXPECT_TRUE(posed(kLeftHand, animated(kLeftHand) * euler(fixer->rPlus[1].lArm.Hand)))
      << "after it";
}

// The check comes first in lateUpdate: the clock has not advanced and addR is still on, so the
// fixer goes on applying its own set while the driver faults.
TEST_F(FixBlendXTest, WithoutAFixerItFaultsBeforeWritingAnything) {
  fixBLENDX& driver = startBlending();
  driver.fixerANM = nullptr;
  step();
  EXPECT_TRUE(fixer->addR);
  EXPECT_EQ(driver.timeNow, 0);
  EXPECT_EQ(
      logs.lines(engine::LogLevel::Error),
      (std::vector<std::string>{"Fault in fixBLENDX.lateUpdate on \"Hero\": fixerANM is not set"}));
}

}  // namespace
}  // namespace pose_correction
